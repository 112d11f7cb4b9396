#pragma once
// ContentSizeFitter: sizes its own RectTransform to what it holds, along the axes asked for:
// the preferred size of a layout group on the same object, or the drawn size of a Text there.
// Fitters run before the layout groups each layout pass, innermost first, so a scroll view's
// content that holds a row of pages grows with the number of pages.

#include "engine/core/component.h"
#include "engine/reflect/enum_names.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

template <> struct EnumNames<FitMode> {
  static constexpr std::pair<FitMode, const char*> values[] = {{FitMode::Unconstrained, "Unconstrained"},
                                                               {FitMode::PreferredSize, "PreferredSize"}};
};

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Resizes the object now.
  void SetLayout();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
