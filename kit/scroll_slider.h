#pragma once
// ScrollSlider: pages an album table (the colouring book's and the tracing book's; each game
// registers its own subclass, which sets the options below to its table's ways). It sits on the table's scroll view (the object
// with the ScrollRect): the pages ("Group"s) lie side by side in the view's content, one slider
// width each (groupWidthRatio), groupSpacingRatio of a width apart, and the slider brings the
// current page to its centre by lerping the content's x. Pages change with the next and
// previous buttons, the arrow keys, the page dots and swipes: a fast swipe turns one page, a
// slow one settles on the page nearest to the centre when released. Only the current page and
// its neighbours show their thumbnails.
//
// Units: canvas units of the slider's rectangle for positions and sizes; the swipe speed is the
// event system's pointer velocity, screen pixels per second.

#include <memory>
#include <string>
#include <vector>

#include "kit/pager_group.h"
#include "kit/pager_pointer.h"
#include "engine/core/component.h"
#include "engine/core/run_state.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class Button;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
}  // namespace engine

namespace bramblet {

class ScrollSlider : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  // A release faster than this (screen pixels per second, along x) turns one page.
  static constexpr float kSwipeSpeed = 350;
  // The lerp ends when the content is this close to its target (canvas units).
  static constexpr float kSnapDistance = 5;
  // The speed of the first lerp, so that the table opens on its page at once.
  static constexpr float kFirstLerpSpeed = 256;

  engine::Handle<engine::GridLayoutGroup> groupsGridLayout;    // on the content: the pages' strip
  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::RectTransform> scrollContent;
  engine::Handle<engine::GridLayoutGroup> pointersGridLayout;  // the dots' row
  engine::Handle<engine::RectTransform> rectTransform;         // the slider's own rectangle when unset
  engine::Handle<engine::Button> nextButton, previousButton;
  engine::Handle<engine::Text> currentGroupText;  // "2/3"
  std::shared_ptr<engine::Sprite> pointerEnabled, pointerDisabled;
  float lerpSpeed = 8;  // lerp factor per second of smoothed frame time
  // Page cell: width and height as fractions of the slider's, spacing as a fraction of its width.
  float groupWidthRatio = 1, groupHeightRatio = 1, groupSpacingRatio = 0.3f;
  // Dot cell: width and spacing as fractions of the slider's width, height as a fraction of the
  // dot's width.
  float pointersWidthRatio = 0.036f, pointersHeightRatio = 1, pointersSpacingRatio = 0.002f;
  bool loop = true;
  // Options where the two books' tables differ.
  bool clickSound = true;        // the button click on arrows, keys, swipes and dots
  bool wideScreenAdjust = true;  // move the slider and the previous button in on very wide screens
  bool initOnStart = true;       // Init at Start; otherwise the table calls Init once it is built
  float disabledPointerAlpha = 1;  // alpha of the dots that are not the current page's
  std::vector<engine::Handle<PagerGroup>> groups;      // by Index
  std::vector<engine::Handle<PagerPointer>> pointers;  // by their page's Index
  engine::Handle<engine::GameObject> callBackHolder;
  std::string changeGroupCallBack = "OnChangeGroup";  // sent with the page index
  int currentGroupIndex = 0;
  bool isLerping = false;
  engine::Vector2 groupAnchoredPosition;  // the content's target
  engine::Vector2 tempAnchoredPostion;
  float tempLerpSpeed = 0;
  float initialAspectRatio = 0;  // the aspect the grids were laid out for
  // The pointer velocity of the last release of a drag on the slider.
  engine::Vector2 dragVelocity;

  // The slider of the active scene (the last one woken); null when there is none.
  static ScrollSlider* Current() { return current_().Get(); }
  // Current() when it is a T (a game's own pager), else null.
  template <class T> static T* CurrentAs() { return dynamic_cast<T*>(current_().Get()); }

  // Finds the pages and dots, lays the grids out, and goes to the current page (at once).
  void Init();
  // Sizes the page and dot grid cells from the slider's rectangle.
  void CalculateGridLayoutsValues();
  // One lerp step of the content's x toward the target.
  void SnapToGroup();
  // Makes currentGroupIndex the shown page: contents, buttons, label, dots, target, message.
  void GoToCurrentGroup();
  // The next page (the first after the last, with loop) / the previous one.
  void GoToNextGroup();
  void GoToPreviousGroup();
  // The buttons and arrow keys: the click sound (with clickSound), then the page change.
  void NextButtonClick();
  void PreviousButtonClick();
  // The page dot's tap: the click sound (with clickSound), then that dot's page.
  void PointerButtonEvent(PagerPointer* pointer);
  // Drags on the slider: a drag stops the lerp; its release turns a page or settles.
  void OnDragBegin();
  void OnDragEnd();

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::RectTransform* SliderRect() const;
  float CurrentAspect() const;
  void ShowPointer(int index, bool on);
  void DisableCurrentPointer() { ShowPointer(currentGroupIndex, false); }
  engine::Vector2 TargetFor(int index) const;
  int NearestGroup() const;

  // The pager of the active scene (the last one woken), for this run (engine/core/run_state.h).
  static engine::Handle<ScrollSlider>& current_() { return engine::RunInstance<ScrollSlider>(); }
};

}  // namespace bramblet
