/*
 * Start builds the whole sequence once and leaves it to the tween engine, so no per-frame code is
 * needed here. Callbacks placed ahead of the tweens call Show, which stores the step's name and
 * passes it to the caption as that step begins.
 */
#include "showcase/tween_showcase.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bramblet::gallery {

using engine::Ease;
using engine::Tween;

void TweenShowcase::Start() {
  engine::RectTransform* rt = gameObject()->rectTransform();
  engine::Image* image = GetComponent<engine::Image>();
  if (!rt || !image) {
    engine::Log::Warning("Gallery.TweenShowcase on '", name(), "' needs a RectTransform and an Image");
    return;
  }
  // Start position and step length are read once, so later changes to the fields leave the running
  // sequence as it is.
  const engine::Vector2 home = rt->anchoredPosition;
  const float s = stepSeconds;
  sequence_ = Tween::Sequence(gameObject());
  // The callbacks hold a bare `this`, so the sequence must not outlive the component. At 0.8 s a
  // step, one pass lasts 0.8 + 0.8 + 0.96 + 0.48 + 0.48 + 0.8 + 0.4 = 4.72 s; the joined scale
  // shares the move home's time.
  sequence_.AppendCallback([this] { Show("Move \xc2\xb7 OutBack"); })
      .Append(Tween::MoveAnchored(rt, home + travel, s).SetEase(Ease::OutBack))
      .AppendCallback([this] { Show("Scale \xc2\xb7 OutElastic"); })
      .Append(Tween::Scale(rt, {1.5f, 1.5f, 1}, s).SetEase(Ease::OutElastic))
      .AppendCallback([this] { Show("Rotate \xc2\xb7 InOutCubic"); })
      .Append(Tween::RotateLocal(rt, -360, s * 1.2f, engine::RotateMode::Full).SetEase(Ease::InOutCubic))
      .AppendCallback([this] { Show("Fade \xc2\xb7 InOutSine"); })
      .Append(Tween::Fade(image, 0.1f, s * 0.6f).SetEase(Ease::InOutSine))
      .Append(Tween::Fade(image, 1.0f, s * 0.6f).SetEase(Ease::InOutSine))
      .AppendCallback([this] { Show("Home \xc2\xb7 InOutQuad"); })
      .Append(Tween::MoveAnchored(rt, home, s).SetEase(Ease::InOutQuad))
      .Join(Tween::Scale(rt, {1, 1, 1}, s).SetEase(Ease::InOutQuad))
      .AppendInterval(0.4f)
      .SetLoops(-1);
}

void TweenShowcase::Show(const char* stepName) {
  // Stored before the caption is looked up, so step() is right even with no text attached.
  step_ = stepName;
  if (engine::Text* t = caption.Get()) t->SetText(step_);
}

BRAMBLET_REGISTER(TweenShowcase, "Gallery.TweenShowcase", engine::Component) {
  t.Field("travel", &TweenShowcase::travel);
  t.Field("stepSeconds", &TweenShowcase::stepSeconds);
  t.Field("caption", &TweenShowcase::caption);
}

}  // namespace bramblet::gallery
