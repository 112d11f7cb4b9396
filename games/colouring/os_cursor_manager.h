#pragma once
// Tintwell.OSCursorManager: shows or hides the system's pointer every frame, so the colouring
// screen's drawn brush cursor replaces it (DISABLED) and other screens keep it (ENABLED).

#include "engine/core/component.h"
#include "engine/reflect/enum_names.h"

namespace Tintwell {

enum class CursorStatus { ENABLED = 0, DISABLED = 1 };

class OSCursorManager : public engine::Component {
 public:
  CursorStatus status = CursorStatus::ENABLED;

  void Update() override;
  void OnDestroy() override;  // the system pointer comes back with the screen's end
};

}  // namespace Tintwell

template <> struct engine::EnumNames<Tintwell::CursorStatus> {
  static constexpr std::pair<Tintwell::CursorStatus, const char*> values[] = {
      {Tintwell::CursorStatus::ENABLED, "ENABLED"},
      {Tintwell::CursorStatus::DISABLED, "DISABLED"},
  };
};
