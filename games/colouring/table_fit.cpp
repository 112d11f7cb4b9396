/*
 * Fits a card and the objects lying on it into the room left by two arrow buttons, a top band and
 * a bottom margin. LateUpdate compares the screen size with the one placed last and calls Place
 * only when they differ or nothing has been recorded yet. The first successful Place records the
 * authored offsets and scales, and each later one computes from that record, so repeated size
 * changes do not add up.
 */
#include "games/colouring/table_fit.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace Tintwell {

void TableFit::LateUpdate() {
  const engine::Engine& e = engine::Engine::Current();
  if (!recorded_ || e.screenWidth() != placedWidth_ || e.screenHeight() != placedHeight_) Place();
}

void TableFit::Place() {
  engine::Engine& e = engine::Engine::Current();
  // The size is noted before the checks below. Until a card has been recorded LateUpdate tries
  // again every frame; after that, a size that leaves no room is not tried again until the screen
  // changes.
  placedWidth_ = e.screenWidth();
  placedHeight_ = e.screenHeight();
  engine::GameObject* cardObject = card.Get();
  engine::RectTransform* cardRect = cardObject ? cardObject->rectTransform() : nullptr;
  if (!cardRect || placedWidth_ <= 0 || placedHeight_ <= 0) return;
  if (!recorded_) {
    recorded_ = true;
    cardPosition_ = cardRect->anchoredPosition;
    // Offsets are taken before the card is moved below. An object that is gone or has no
    // RectTransform at this moment is not recorded and is never laid out.
    for (const engine::Handle<engine::GameObject>& h : contents)
      if (engine::GameObject* go = h.Get())
        if (engine::RectTransform* rt = go->rectTransform())
          authored_.push_back({h, rt->anchoredPosition - cardPosition_, go->transform()->localScale()});
  }
  const float width = static_cast<float>(placedWidth_), height = static_cast<float>(placedHeight_);
  // Pixels per canvas unit: a screen 1600 pixels wide with k = 2 is 800 units wide.
  const float k = engine::CanvasScaler::PixelsPerUnitAbove(cardObject, {width, height});
  const float canvasWidth = width / k, canvasHeight = height / k;

  // The room, in canvas units from the canvas centre: between the arrows' inner sides and
  // between the top band and the bottom margin.
  float left = -canvasWidth / 2, right = canvasWidth / 2;
  // An arrow's inner side depends on its pivot and scale. At x = 80 with pivot 0.5, width 100 and
  // scale 1 it is 80 + 50 = 130 units from the edge, and the gap of 16 makes 146. The next arrow
  // mirrors this; a missing arrow leaves its side at the canvas edge.
  if (engine::GameObject* previous = previousButton.Get())
    if (engine::RectTransform* rt = previous->rectTransform())
      left += rt->anchoredPosition.x + (1 - rt->pivot.x) * rt->sizeDelta.x * previous->transform()->localScale().x + gap;
  if (engine::GameObject* next = nextButton.Get())
    if (engine::RectTransform* rt = next->rectTransform())
      right += rt->anchoredPosition.x - rt->pivot.x * rt->sizeDelta.x * next->transform()->localScale().x - gap;
  const float top = canvasHeight / 2 - topReserve;
  const float bottom = -canvasHeight / 2 + margin;

  const engine::Vector2 size = cardRect->sizeDelta;
  if (size.x <= 0 || size.y <= 0 || right <= left || top <= bottom) return;
  // The tighter direction decides, and the 1 keeps the card from growing. A 1200 x 700 card in a
  // room of 900 x 600 gets min(1, 0.75, 0.857) = 0.75.
  scale_ = std::min({1.0f, (right - left) / size.x, (top - bottom) / size.y});
  cardObject->transform()->SetLocalScale({scale_, scale_, 1});
  // As near the screen's centre as the room allows.
  const float halfHeight = size.y * scale_ / 2;
  // With top = 200, bottom = -500 and a half height of 300, the centre may lie between -200 and
  // -100, so 0 becomes -100.
  const engine::Vector2 centre{(left + right) / 2, std::clamp(0.0f, bottom + halfHeight, top - halfHeight)};
  cardRect->anchoredPosition = centre;
  for (const Authored& a : authored_)
    if (engine::GameObject* go = a.object.Get()) {
      go->transform()->SetLocalScale({a.scale.x * scale_, a.scale.y * scale_, a.scale.z});
      if (engine::RectTransform* rt = go->rectTransform()) rt->anchoredPosition = centre + a.offset * scale_;
    }
}

BRAMBLET_REGISTER(TableFit, "Tintwell.TableFit", engine::Component) {
  t.Field("card", &TableFit::card);
  t.Field("contents", &TableFit::contents);
  t.Field("previousButton", &TableFit::previousButton);
  t.Field("nextButton", &TableFit::nextButton);
  t.Field("topReserve", &TableFit::topReserve);
  t.Field("margin", &TableFit::margin);
  t.Field("gap", &TableFit::gap);
}

}  // namespace Tintwell
