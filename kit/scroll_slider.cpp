/*
 * Pages a strip of groups sideways so that the current one lies centred in the slider, and keeps
 * the pointers, the buttons and the "2/5" label in step with it. Init collects and sorts the pages
 * and sizes the grids, so the pages must exist before it runs. Buttons, arrow keys, pointers and
 * drags change currentGroupIndex and end in GoToCurrentGroup, which sets the target
 * groupAnchoredPosition and isLerping; Update then moves the content there step by step through
 * SnapToGroup. A drag clears isLerping, which leaves the content to the finger until release.
 */
#include "kit/scroll_slider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kit/pager_group.h"
#include "kit/pager_pointer.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "kit/pager_group.h"
#include "kit/pager_pointer.h"
#include "kit/sound_manager.h"

namespace bramblet {

namespace {

// Screens this much wider than high (and more) get the slider and the previous button moved in.
constexpr float kWideScreenAspect = 2.1f;
constexpr engine::Vector2 kWideSliderPosition{26, 0};
constexpr engine::Vector2 kWidePreviousButtonPosition{53, 0};

void PlayClick() {
  if (bramblet::SoundManager* sound = bramblet::SoundManager::Instance()) sound->Play_ButtonClick();
}

// Averages two opposite corners, so the result does not depend on the pivot: (100, 50) and (300,
// 150) give (200, 100).
engine::Vector2 WorldCentre(const engine::RectTransform* rt) {
  engine::Vector2 c[4];
  rt->GetWorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

// Awake fills rectTransform, but the handle can be empty before that or once its target is gone;
// the slider's own rect stands in then.
engine::RectTransform* ScrollSlider::SliderRect() const {
  if (engine::RectTransform* rt = rectTransform.Get()) return rt;
  return gameObject()->rectTransform();
}

// Width over height from the main camera, else from the screen; 1 when the screen height is 0,
// which avoids a division by zero.
float ScrollSlider::CurrentAspect() const {
  if (engine::Camera* camera = engine::Camera::main()) return camera->aspect();
  const engine::Engine& e = engine::Engine::Current();
  return e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight()) : 1;
}

void ScrollSlider::Awake() {
  // The slider that wakes last becomes the current one.
  current_() = this;
  if (!rectTransform) rectTransform = gameObject()->rectTransform();
}

void ScrollSlider::OnDestroy() {
  // Clears the entry only if it still points here, so an old slider destroyed late does not wipe
  // out its successor.
  if (current_().Get() == this) current_().Reset();
}

void ScrollSlider::Start() {
  // Done before Init, because Init measures the slider's centre to find the first target.
  if (wideScreenAdjust && CurrentAspect() > kWideScreenAspect) {
    if (engine::RectTransform* rt = SliderRect()) rt->anchoredPosition = kWideSliderPosition;
    if (engine::GameObject* previous = engine::GameObject::Find("PreviousButton"))
      if (engine::RectTransform* rt = previous->rectTransform()) rt->anchoredPosition = kWidePreviousButtonPosition;
  }
  // With initOnStart off, Init has to be called from elsewhere once the pages are there.
  if (initOnStart) Init();
}

void ScrollSlider::Init() {
  // Both lists are emptied first, so Init can run again after the pages have changed.
  groups.clear();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(PagerGroup::kTag))
    if (PagerGroup* g = go->GetComponent<PagerGroup>()) groups.emplace_back(g);
  // The place in this list is what currentGroupIndex counts, whatever order the tag search
  // returns. The stable sort keeps pages with equal Index in the order they were found.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const engine::Handle<PagerGroup>& a, const engine::Handle<PagerGroup>& b) { return a->Index < b->Index; });
  pointers.clear();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(PagerPointer::kTag))
    if (PagerPointer* p = go->GetComponent<PagerPointer>(); p && p->group) pointers.emplace_back(p);
  // Sorted by the page they belong to, so that pointers[i] stands for groups[i]; this holds as
  // long as each page has one pointer. Pointers without a group were left out above, since the
  // comparison reads group->Index.
  std::stable_sort(pointers.begin(), pointers.end(), [](const engine::Handle<PagerPointer>& a, const engine::Handle<PagerPointer>& b) {
    return a->group->Index < b->group->Index;
  });

  // References that are already set are kept; the gaps are filled from this object's ScrollRect
  // and its content.
  if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
  if (!scrollContent)
    if (engine::ScrollRect* view = scrollRect.Get()) scrollContent = view->content;
  // Recorded here so that Update reacts only to later changes of the screen's shape.
  initialAspectRatio = CurrentAspect();
  CalculateGridLayoutsValues();
  // The pages were made this frame: place them now, so that the first target is their real place.
  engine::Canvas::ForceUpdateCanvases();

  isLerping = true;
  if (groups.empty()) engine::Log::Warning("No groups found");
  SnapToGroup();
  GoToCurrentGroup();
  // Has to follow GoToCurrentGroup, which sets tempLerpSpeed to lerpSpeed. The first-page speed
  // then lasts until the next call of GoToCurrentGroup.
  tempLerpSpeed = kFirstLerpSpeed;
}

// Derives cell sizes and sideways spacing from the slider's size, so the pages scale with it.
void ScrollSlider::CalculateGridLayoutsValues() {
  engine::RectTransform* rt = SliderRect();
  if (!rt) return;
  const engine::Vector2 size = rt->size();
  if (engine::GridLayoutGroup* grid = groupsGridLayout.Get()) {
    grid->cellSize = {size.x * groupWidthRatio, size.y * groupHeightRatio};
    grid->spacing = {size.x * groupSpacingRatio, 0};
  }
  if (engine::GridLayoutGroup* grid = pointersGridLayout.Get()) {
    const float width = size.x * pointersWidthRatio;
    // The height is a share of the pointer's own width, not of the slider's height: an 800 wide
    // slider with ratios 0.05 and 1 gives 40 by 40.
    grid->cellSize = {width, width * pointersHeightRatio};
    grid->spacing = {size.x * pointersSpacingRatio, 0};
  }
}

void ScrollSlider::Update() {
  const float aspect = CurrentAspect();
  if (aspect != initialAspectRatio) {
    initialAspectRatio = aspect;
    // New cell sizes move the pages only when the layout runs, so the canvases are updated before
    // TargetFor measures the page.
    CalculateGridLayoutsValues();
    engine::Canvas::ForceUpdateCanvases();
    if (!groups.empty()) {
      // Sets the target directly instead of calling GoToCurrentGroup: the page has not changed, so
      // no callback is sent and the speed stays as it is.
      groupAnchoredPosition = TargetFor(currentGroupIndex);
      isLerping = true;
    }
  }
  // Comes after the resize check, so this frame's step already heads for the new target.
  if (isLerping) SnapToGroup();
  // The keys use the button handlers and so share their click sound and loop rule; if both are
  // pressed in one frame, right wins.
  if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) NextButtonClick();
  else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) PreviousButtonClick();
}

// Moves the content's x by a fraction of the remaining gap, so it slows down as it arrives. At
// speed 10 and a frame of 0.02 s the fraction is 0.2, and a gap of 100 shrinks to 80, then 64.
void ScrollSlider::SnapToGroup() {
  engine::RectTransform* content = scrollContent.Get();
  if (!content) {
    isLerping = false;
    return;
  }
  // The upper limit makes a long frame land on the target instead of overshooting it.
  const float t = std::clamp(tempLerpSpeed * engine::Time::smoothDeltaTime, 0.0f, 1.0f);
  tempAnchoredPostion = content->anchoredPosition;
  tempAnchoredPostion.x += (groupAnchoredPosition.x - tempAnchoredPostion.x) * t;
  content->anchoredPosition = tempAnchoredPostion;
  // The gap shrinks by fractions and might never reach 0, so the motion ends within kSnapDistance
  // and leaves that small rest.
  if (std::fabs(groupAnchoredPosition.x - tempAnchoredPostion.x) <= kSnapDistance) isLerping = false;
}

engine::Vector2 ScrollSlider::TargetFor(int index) const {
  engine::RectTransform* content = scrollContent.Get();
  engine::RectTransform* slider = SliderRect();
  PagerGroup* group = index >= 0 && index < static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(index)].Get() : nullptr;
  // When something needed for measuring is missing, the present position is the target, so the
  // content stays put.
  if (!content || !slider || !group || !group->gameObject()->rectTransform()) return content ? content->anchoredPosition : engine::Vector2{};
  // The content moves by the page centre's distance from the slider's centre, measured in the
  // space the content's anchored position lives in (its parent's).
  engine::Transform* space = content->parent();
  engine::Vector2 page = WorldCentre(group->gameObject()->rectTransform());
  engine::Vector2 centre = WorldCentre(slider);
  if (space) {
    page = space->InverseTransformPoint(page);
    centre = space->InverseTransformPoint(centre);
  }
  // With the content at x = -200, the page centre at 500 and the slider centre at 400, the target
  // is -200 + (400 - 500) = -300. It can be taken in mid-slide, because the page moves along with
  // its content and the sum stays the same. y is kept.
  return {content->anchoredPosition.x + (centre.x - page.x), content->anchoredPosition.y};
}

// Compares world x positions only. On a tie the lower index wins, and without a measurable page
// the current index is returned.
int ScrollSlider::NearestGroup() const {
  engine::RectTransform* slider = SliderRect();
  if (!slider) return currentGroupIndex;
  const float centre = WorldCentre(slider).x;
  int best = currentGroupIndex;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    PagerGroup* g = groups[i].Get();
    if (!g || !g->gameObject()->rectTransform()) continue;
    const float d = std::fabs(WorldCentre(g->gameObject()->rectTransform()).x - centre);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void ScrollSlider::ShowPointer(int index, bool on) {
  // There may be fewer pointers than pages, so an index without a pointer is ignored.
  if (index < 0 || index >= static_cast<int>(pointers.size())) return;
  PagerPointer* p = pointers[static_cast<std::size_t>(index)].Get();
  engine::Image* image = p ? p->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  const std::shared_ptr<engine::Sprite>& sprite = on ? pointerEnabled : pointerDisabled;
  // Without a sprite for this state the picture stays and the alpha alone tells the states apart.
  if (sprite) image->sprite = sprite;
  image->color.a = on ? 1.0f : disabledPointerAlpha;
}

// Brings everything in line with currentGroupIndex; callers change the index first and then call
// this. It also runs when the index stayed the same, which centres the page again and sends the
// callback again.
void ScrollSlider::GoToCurrentGroup() {
  const int count = static_cast<int>(groups.size());
  if (count == 0) {
    SetInteractable(nextButton, false);
    SetInteractable(previousButton, false);
    isLerping = false;
    return;
  }
  // The index may come from the registered field or from a pointer's group, so it is brought into
  // range before it is used.
  currentGroupIndex = std::clamp(currentGroupIndex, 0, count - 1);
  tempLerpSpeed = lerpSpeed;

  // Far pages hide their thumbnails: fewer images to draw and hit-test while paging.
  for (int i = 0; i < count; ++i) {
    PagerGroup* g = groups[static_cast<std::size_t>(i)].Get();
    if (!g) continue;
    // The neighbours stay visible because a drag brings them into view: on page index 2 of 5, the
    // children of 1, 2 and 3 show and those of 0 and 4 are hidden. The page objects themselves are
    // not switched.
    const bool shown = std::abs(i - currentGroupIndex) <= 1;
    for (engine::Transform* child : g->transform()->children())
      if (child->gameObject()->activeSelf() != shown) child->gameObject()->SetActive(shown);
  }

  if (count < 2) {
    SetInteractable(previousButton, false);
    SetInteractable(nextButton, false);
  } else {
    SetInteractable(previousButton, currentGroupIndex > 0);
    SetInteractable(nextButton, currentGroupIndex < count - 1);
  }
  if (engine::Text* label = currentGroupText.Get())
    label->SetText(std::to_string(currentGroupIndex + 1) + "/" + std::to_string(count));

  // Ends the scroll view's own motion left over from a drag, which would otherwise work against
  // the slide to the target.
  if (engine::ScrollRect* view = scrollRect.Get()) view->StopMovement();
  groupAnchoredPosition = TargetFor(currentGroupIndex);
  for (int i = 0; i < static_cast<int>(pointers.size()); ++i) ShowPointer(i, i == currentGroupIndex);
  isLerping = true;
  // Sent last, when buttons, label, pointers and target already match the new index; the index it
  // passes counts from 0, unlike the label.
  if (engine::GameObject* holder = callBackHolder.Get(); holder && !changeGroupCallBack.empty())
    holder->SendMessage(changeGroupCallBack, currentGroupIndex);
}

void ScrollSlider::GoToNextGroup() {
  // Called before the index changes, while currentGroupIndex still names the page being left.
  DisableCurrentPointer();
  const int count = static_cast<int>(groups.size());
  // From index 4 of 5 this goes to 0 with loop on; with it off the index stays 4 and the page is
  // centred again.
  if (currentGroupIndex + 1 < count) currentGroupIndex += 1;
  else if (loop) currentGroupIndex = 0;
  GoToCurrentGroup();
}

void ScrollSlider::GoToPreviousGroup() {
  DisableCurrentPointer();
  const int count = static_cast<int>(groups.size());
  // The count check keeps an empty slider from getting index -1.
  if (currentGroupIndex > 0) currentGroupIndex -= 1;
  else if (loop && count > 0) currentGroupIndex = count - 1;
  GoToCurrentGroup();
}

void ScrollSlider::NextButtonClick() {
  if (clickSound) PlayClick();
  GoToNextGroup();
}

void ScrollSlider::PreviousButtonClick() {
  if (clickSound) PlayClick();
  GoToPreviousGroup();
}

void ScrollSlider::PointerButtonEvent(PagerPointer* pointer) {
  if (clickSound) PlayClick();
  if (!pointer || !pointer->group) return;
  DisableCurrentPointer();
  // Index is used as a position in groups, so the pages have to be numbered 0, 1, 2 and so on
  // without gaps for a pointer to reach its own page.
  currentGroupIndex = pointer->group->Index;
  GoToCurrentGroup();
}

// Without this, Update would keep pulling the content back to its target under the finger.
void ScrollSlider::OnDragBegin() { isLerping = false; }

void ScrollSlider::OnDragEnd() {
  // A flick turns one page from currentGroupIndex, however far the content was dragged, and clicks
  // like the button. Exactly kSwipeSpeed still counts as a slow drag.
  if (dragVelocity.x < -kSwipeSpeed) {
    NextButtonClick();  // the finger flicked left: the next page comes in from the right
    return;
  }
  if (dragVelocity.x > kSwipeSpeed) {
    PreviousButtonClick();
    return;
  }
  DisableCurrentPointer();
  // After a slow drag the page nearest the centre becomes current, without a click sound; this may
  // be the page the drag started from.
  currentGroupIndex = NearestGroup();
  GoToCurrentGroup();
}

void ScrollSlider::OnBeginDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerButton::Left) return;
  // Clears the last drag's speed, so that an OnDragEnd called without OnEndDrag does not act on an
  // old flick.
  dragVelocity = {};
  OnDragBegin();
}

void ScrollSlider::OnEndDrag(engine::PointerEventData& eventData) {
  if (eventData.button != engine::PointerButton::Left) return;
  // Stored first, because OnDragEnd takes no argument and reads the speed from dragVelocity.
  dragVelocity = eventData.velocity;
  OnDragEnd();
}

BRAMBLET_REGISTER(ScrollSlider, "ScrollSlider", engine::Component) {
  t.Field("groupsGridLayout", &ScrollSlider::groupsGridLayout);
  t.Field("scrollRect", &ScrollSlider::scrollRect);
  t.Field("scrollContent", &ScrollSlider::scrollContent);
  t.Field("pointersGridLayout", &ScrollSlider::pointersGridLayout);
  t.Field("rectTransform", &ScrollSlider::rectTransform);
  t.Field("nextButton", &ScrollSlider::nextButton);
  t.Field("previousButton", &ScrollSlider::previousButton);
  t.Field("currentGroupText", &ScrollSlider::currentGroupText);
  t.Field("pointerEnabled", &ScrollSlider::pointerEnabled);
  t.Field("pointerDisabled", &ScrollSlider::pointerDisabled);
  t.Field("lerpSpeed", &ScrollSlider::lerpSpeed);
  t.Field("groupWidthRatio", &ScrollSlider::groupWidthRatio);
  t.Field("groupHeightRatio", &ScrollSlider::groupHeightRatio);
  t.Field("groupSpacingRatio", &ScrollSlider::groupSpacingRatio);
  t.Field("pointersWidthRatio", &ScrollSlider::pointersWidthRatio);
  t.Field("pointersHeightRatio", &ScrollSlider::pointersHeightRatio);
  t.Field("pointersSpacingRatio", &ScrollSlider::pointersSpacingRatio);
  t.Field("loop", &ScrollSlider::loop);
  t.Field("clickSound", &ScrollSlider::clickSound);
  t.Field("wideScreenAdjust", &ScrollSlider::wideScreenAdjust);
  t.Field("initOnStart", &ScrollSlider::initOnStart);
  t.Field("disabledPointerAlpha", &ScrollSlider::disabledPointerAlpha);
  // Init clears and refills groups and pointers, so entries set beforehand do not survive it.
  t.Field("groups", &ScrollSlider::groups);
  t.Field("pointers", &ScrollSlider::pointers);
  t.Field("callBackHolder", &ScrollSlider::callBackHolder);
  t.Field("changeGroupCallBack", &ScrollSlider::changeGroupCallBack);
  // Init keeps this value apart from clamping it, so it chooses the page shown first, counted from
  // 0.
  t.Field("currentGroupIndex", &ScrollSlider::currentGroupIndex);
  t.Field("isLerping", &ScrollSlider::isLerping);
  t.Field("groupAnchoredPosition", &ScrollSlider::groupAnchoredPosition);
  t.Field("tempAnchoredPostion", &ScrollSlider::tempAnchoredPostion);
  t.Field("tempLerpSpeed", &ScrollSlider::tempLerpSpeed);
  t.Field("initialAspectRatio", &ScrollSlider::initialAspectRatio);
  t.Method("Init", &ScrollSlider::Init);
  t.Method("CalculateGridLayoutsValues", &ScrollSlider::CalculateGridLayoutsValues);
  t.Method("SnapToGroup", &ScrollSlider::SnapToGroup);
  t.Method("GoToCurrentGroup", &ScrollSlider::GoToCurrentGroup);
  t.Method("GoToNextGroup", &ScrollSlider::GoToNextGroup);
  t.Method("GoToPreviousGroup", &ScrollSlider::GoToPreviousGroup);
  t.Method("NextButtonClick", &ScrollSlider::NextButtonClick);
  t.Method("PreviousButtonClick", &ScrollSlider::PreviousButtonClick);
  t.Method("PointerButtonEvent", &ScrollSlider::PointerButtonEvent);
  t.Method("OnDragBegin", &ScrollSlider::OnDragBegin);
  t.Method("OnDragEnd", &ScrollSlider::OnDragEnd);
}

}  // namespace bramblet
