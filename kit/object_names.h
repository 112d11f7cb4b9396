#pragma once
// Names of the objects the shared pieces find while they run; object_names.cpp lists each with
// the scenes and prefabs that carry it for the content check.

namespace bramblet::kit_names {

// The pop-up manager's object, which the back key asks to close a pop-up: every scene with the
// back-key service that opens pop-ups.
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kPopUpRate = "PopUpRate";  // the rate pop-up (prefab and home hub)

}  // namespace bramblet::kit_names
