/*
 * Turns elapsed time into a star rating and shows it through the bar's length, the bar's colour
 * and the star images. SetProgress reads the limits from the game manager's current shape on each
 * call, so a change of shape takes effect at the next call. With no manager or shape it returns
 * early and the last rating stays.
 */
#include "games/tracing/progress.h"

#include "engine/render/sprite.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "games/tracing/game_manager.h"
#include "games/tracing/shape.h"

namespace Letterwood {

namespace {
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
}  // namespace

void Progress::Awake() {
  if (!progressImage) progressImage = GetComponent<engine::Image>();
}

StarsNumber Progress::StarsFor(float time, int threeStars, int twoStars) {
  // Both limits are inclusive: with 10 and 20, a time of 10 earns three stars, 20 earns two and
  // 20.5 earns one.
  if (time >= 0 && time <= static_cast<float>(threeStars)) return StarsNumber::THREE;
  if (time <= static_cast<float>(twoStars)) return StarsNumber::TWO;
  return StarsNumber::ONE;
}

void Progress::ShowStars(int on) {
  for (std::size_t i = 0; i < levelStars.size(); ++i)
    if (engine::Image* star = levelStars[i].Get()) {
      const auto& sprite = static_cast<int>(i) < on ? starOn : starOff;
      // An unset sprite leaves the star's present image alone, and an unchanged one is not
      // assigned again.
      if (sprite && star->sprite != sprite) star->sprite = sprite;
    }
}

void Progress::SetProgress(float time) {
  GameManager* manager = gameManager.Get();
  const Shape* shape = manager ? manager->shape.Get() : nullptr;
  if (!shape) return;
  engine::Image* bar = progressImage.Get();
  // The extra second keeps the divisor above zero for a limit of 0. With a limit of 20 the bar
  // still shows 1/21 at 20 seconds and reaches 0 at 21.
  if (bar) bar->SetFillAmount(1 - time / static_cast<float>(shape->twoStarsTimePeriod + 1));
  starsNumber = StarsFor(time, shape->threeStarsTimePeriod, shape->twoStarsTimePeriod);
  switch (starsNumber) {
    case StarsNumber::THREE:
      ShowStars(3);
      if (bar) bar->color = kGreen;
      break;
    case StarsNumber::TWO:
      ShowStars(2);
      if (bar) bar->color = kYellow;
      break;
    case StarsNumber::ONE:
      ShowStars(1);
      if (bar) bar->color = kRed;
      break;
  }
}

BRAMBLET_REGISTER(Progress, "Letterwood.Progress", engine::Component) {
  t.Field("starOff", &Progress::starOff);
  t.Field("starOn", &Progress::starOn);
  t.Field("levelStars", &Progress::levelStars);
  t.Field("gameManager", &Progress::gameManager);
  t.Field("progressImage", &Progress::progressImage);
}

}  // namespace Letterwood
