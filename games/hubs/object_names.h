#pragma once
// Names of the objects the hub screens' code finds while it runs; object_names.cpp lists each
// with its scene for the content check.

namespace bramblet::hub_names {

inline constexpr const char* kNext = "Next";                 // "menu": a page's next-page arrow
inline constexpr const char* kMusicButton = "MusicButton";   // "menu"
inline constexpr const char* kGarageDoor = "GarageDoor";     // "MainScene"
inline constexpr const char* kProgressBar = "ProgressBar";   // "Splash"

}  // namespace bramblet::hub_names
