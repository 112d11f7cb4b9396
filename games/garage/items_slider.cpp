/*
 * Moves a row of three recycled panels under the finger and settles on one vehicle. Start measures
 * the panel spacing and fills the panels; the drag handlers then move panel 1, and PlaceNeighbours
 * lines up the other two beside it. On release FixedUpdate lets the row coast and ends in
 * SnapToPosition or ChangeCar. A change of vehicle refills the panel that falls off one end and
 * rotates ItemPanels, so that index 1 is again the current one. The flags bDrag, bInertia,
 * bEnableDrag and snapping_ decide which of these steps may move the row.
 */
#include "games/garage/items_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "kit/block_all.h"
#include "kit/game_data.h"
#include "kit/level_transition.h"
#include "kit/menu_manager.h"
#include "kit/sound_manager.h"

namespace bramblet {

// The quoted names are what the registry is given, so they need not change when a C++ member is
// renamed.
BRAMBLET_REGISTER(ItemsSlider, "ItemsSlider", engine::Component) {
  t.Field("ItemPanels", &ItemsSlider::ItemPanels);
  t.Field("ItemPrefabs", &ItemsSlider::ItemPrefabs);
  t.Field("Next", &ItemsSlider::Next);
  t.Field("Prev", &ItemsSlider::Prev);
  t.Field("BlockAll", &ItemsSlider::BlockAll);
  t.Field("dragThresholdCM", &ItemsSlider::dragThresholdCM);
  t.Field("bEnableDrag", &ItemsSlider::bEnableDrag);
  t.Field("speedLimit", &ItemsSlider::speedLimit);
  t.Field("nextItemTresholdX", &ItemsSlider::nextItemTresholdX);
  t.Method("btnNextCar", &ItemsSlider::btnNextCar);
  t.Method("btnPreviousCar", &ItemsSlider::btnPreviousCar);
  t.Method("SetCarPanels", &ItemsSlider::SetCarPanels);
  t.Method("ChangeNextCar", &ItemsSlider::ChangeNextCar);
  t.Method("ChangePreviousCar", &ItemsSlider::ChangePreviousCar);
  t.Method("ChangeCar", &ItemsSlider::ChangeCar);
  t.Method("SwitchPlace", &ItemsSlider::SwitchPlace);
  t.Method("SnapToPosition", &ItemsSlider::SnapToPosition);
}

namespace {

using engine::GameObject;
using engine::Vector3;

void SetButtonOn(const engine::Handle<GameObject>& h, bool on) {
  GameObject* g = h.Get();
  if (!g) return;
  if (auto* s = g->GetComponent<engine::Selectable>()) s->interactable = on;
  // The arrow is hidden at the ends of the row: a greyed arrow still invites taps.
  g->SetActive(on);
}

void HideHelpHand() {
  if (GameObject* hand = GameObject::Find("Tutorial")) hand->SendMessage("HidePointer");
}

}  // namespace

// Without game data the answer is 1, which keeps the zero-based index ActiveItemNo() - 1 at 0
// instead of below it.
int ItemsSlider::ActiveItemNo() {
  const GameData* d = GameData::Current();
  return d ? d->ActiveItemNo : 1;
}

void ItemsSlider::SetActiveItemNo(int number) {
  if (GameData* d = GameData::Current()) d->ActiveItemNo = number;
}

// Half a centimetre at 320 dpi is 62.99 pixels, rounded down to 62, and this is used unless the
// engine's minimum is higher. The upper cap keeps the cast to int in range for a huge density.
int ItemsSlider::DragThresholdPixels(float centimetres, float dpi) {
  const float pixels = std::floor(centimetres * dpi / 2.54f);
  const int minimum = engine::EventSystem::kMinimumDragThreshold;
  if (!(pixels >= static_cast<float>(minimum))) return minimum;  // also NaN from a bad density
  return static_cast<int>(std::min(pixels, 10000.0f));
}

GameObject* ItemsSlider::Panel(int i) const {
  return i >= 0 && i < static_cast<int>(ItemPanels.size()) ? ItemPanels[static_cast<std::size_t>(i)].Get() : nullptr;
}

int ItemsSlider::Stars() const {
  const GameData* d = GameData::Current();
  return d ? d->TotalStars : 0;
}

// The index is zero-based, unlike ActiveItemNo. Without game data the first three vehicles count
// as unlocked; with data, an index outside the list counts as locked.
bool ItemsSlider::VehicleUnlocked(int index) const {
  const GameData* d = GameData::Current();
  if (!d) return index < 3;
  return index >= 0 && index < static_cast<int>(d->VehicleDataList.size()) && d->VehicleDataList[static_cast<std::size_t>(index)].unlocked;
}

int ItemsSlider::VehiclePrice(int index) const {
  const GameData* d = GameData::Current();
  if (!d || index < 0 || index >= static_cast<int>(d->VehicleDataList.size())) return 0;
  return d->VehicleDataList[static_cast<std::size_t>(index)].stars;
}

bool ItemsSlider::PopUpOpen() const { return !MenuManager::state().activeMenu.empty(); }

bool ItemsSlider::Blocking() const {
  const engine::CanvasGroup* b = BlockAll.Get();
  return b && b->blocksRaycasts;
}

void ItemsSlider::ResetHelpTimer() {
  if (GameData* d = GameData::Current()) d->tutorial.timeWaitToShowHelp = d->tutorial.PeriodToShowHelp;
}

// The help is paused while the current vehicle is locked, so this must run after ActiveItemNo has
// changed, as it does at the end of both change methods.
void ItemsSlider::UpdateHelpFromCurrent() {
  if (GameData* d = GameData::Current()) d->tutorial.bPause = !VehicleUnlocked(ActiveItemNo() - 1);
  ResetHelpTimer();
}

// ---- panels --------------------------------------------------------------------------------

void ItemsSlider::ClearPicture(int panel) {
  GameObject* p = Panel(panel);
  GameObject* item = p ? p->FindChild("Item") : nullptr;
  // Only the first child of "Item" is treated as the picture, so nothing else should be placed
  // before it.
  if (!item || item->transform()->childCount() == 0) return;
  GameObject* old = item->transform()->GetChild(0)->gameObject();
  // Destroyed at once: the new picture takes the first place under "Item" in the same call.
  old->transform()->SetParent(nullptr, false);
  old->SetActive(false);
  engine::Destroy(old);
}

void ItemsSlider::EmptyPanelText(int panel) {
  GameObject* p = Panel(panel);
  if (GameObject* t = p ? p->FindChild("Text") : nullptr)
    if (auto* text = t->GetComponent<engine::Text>()) text->SetText("");
  for (const char* part : {"Lock", "TextBG"})
    if (GameObject* g = p ? p->FindChild(part) : nullptr)
      if (auto* image = g->GetComponent<engine::Image>()) image->SetEnabled(false);
}

// The panel is a place in ItemPanels (0 to 2) and the vehicle a zero-based index into ItemPrefabs.
// With an index outside the row the panel keeps what it shows. If the template does not load, the
// picture is missing but the text and lock are still set.
void ItemsSlider::FillPanel(int panel, int vehicle) {
  GameObject* p = Panel(panel);
  if (!p || vehicle < 0 || vehicle >= VehicleCount()) return;
  ClearPicture(panel);
  if (GameObject* item = p->FindChild("Item")) {
    auto prefab = engine::Assets::Load<engine::Prefab>(ItemPrefabs[static_cast<std::size_t>(vehicle)]);
    if (prefab && prefab->root()) {
      GameObject* picture = engine::Instantiate(prefab->root(), item->transform());
      picture->transform()->SetLocalPosition({0, 0, 0});
      picture->transform()->SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
    }
  }
  const bool unlocked = VehicleUnlocked(vehicle);
  // With 12 stars owned and a price of 20 a locked vehicle shows "12/20"; an unlocked one gets an
  // empty text, which also wipes what the recycled panel showed before.
  if (GameObject* t = p->FindChild("Text"))
    if (auto* text = t->GetComponent<engine::Text>())
      text->SetText(unlocked ? std::string() : std::to_string(Stars()) + "/" + std::to_string(VehiclePrice(vehicle)));
  for (const char* part : {"Lock", "TextBG"})
    if (GameObject* g = p->FindChild(part))
      if (auto* image = g->GetComponent<engine::Image>()) image->SetEnabled(!unlocked);
}

void ItemsSlider::SetCarPanels() {
  for (int i = 0; i < 3; ++i) ClearPicture(i);
  // The number is 1-based and the panels take zero-based indices: for vehicle 5 panels 0, 1 and 2
  // get indices 3, 4 and 5. The first vehicle has nothing on its left and the last nothing on its
  // right, so the arrow on that side is hidden.
  const int n = ActiveItemNo();
  if (n < 2) {
    EmptyPanelText(0);
    SetButtonOn(Prev, false);
  } else {
    FillPanel(0, n - 2);
    SetButtonOn(Prev, true);
  }
  FillPanel(1, n - 1);
  if (n >= VehicleCount()) SetButtonOn(Next, false);
  else {
    FillPanel(2, n);
    SetButtonOn(Next, true);
  }
  UpdateHelpFromCurrent();
}

// Panel 1 is the only one that is moved directly; the others are set one spacing to each side of
// it. This needs dist1, which Start measures.
void ItemsSlider::PlaceNeighbours() {
  GameObject* p1 = Panel(1);
  if (!p1) return;
  const Vector3 c = p1->transform()->position();
  if (GameObject* p0 = Panel(0)) p0->transform()->SetPosition(c - dist1);
  if (GameObject* p2 = Panel(2)) p2->transform()->SetPosition(c + dist1);
}

void ItemsSlider::ChangeNextCar() {
  if (ActiveItemNo() >= VehicleCount()) return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpHide(0);
  // The number goes up before the refill, so ActiveItemNo() is now the zero-based index of the
  // vehicle after the new current one: going from 4 to 5 fills panel 0 with index 5.
  SetActiveItemNo(ActiveItemNo() + 1);
  SetButtonOn(Prev, true);
  // The old previous panel becomes the new next one.
  if (ActiveItemNo() < VehicleCount()) FillPanel(0, ActiveItemNo());
  else {
    ClearPicture(0);
    EmptyPanelText(0);
    SetButtonOn(Next, false);
  }
  // Panels a, b, c become b, c, a: c is now current and the refilled a is next. The refill has to
  // come first, because it addresses the panel by its old place.
  std::rotate(ItemPanels.begin(), ItemPanels.begin() + 1, ItemPanels.end());
  StartCoroutine(SnapToPosition());
  if (GameData* d = GameData::Current()) d->IncrementScrollCarCount();
  UpdateHelpFromCurrent();
}

void ItemsSlider::ChangePreviousCar() {
  if (ActiveItemNo() < 2) return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpHide(0);
  SetActiveItemNo(ActiveItemNo() - 1);
  SetButtonOn(Next, true);
  // Going from 5 to 4 fills panel 2 with index 2, the third vehicle, which is the one before the
  // new current vehicle.
  if (ActiveItemNo() >= 2) FillPanel(2, ActiveItemNo() - 2);
  else {
    ClearPicture(2);
    EmptyPanelText(2);
    SetButtonOn(Prev, false);
  }
  // Rotating through the reverse iterators turns a, b, c into c, a, b, so the refilled c becomes
  // the previous panel.
  std::rotate(ItemPanels.rbegin(), ItemPanels.rbegin() + 1, ItemPanels.rend());
  StartCoroutine(SnapToPosition());
  if (GameData* d = GameData::Current()) d->IncrementScrollCarCount();
  UpdateHelpFromCurrent();
}

void ItemsSlider::ChangeCar() {
  GameObject* p1 = Panel(1);
  const float cx = p1 ? p1->transform()->position().x : 0;
  // The offset is measured from world x = 0, not from startPos. FixedUpdate calls this only beyond
  // the threshold, so what is not left of it is right of it. At an end of the row the panel just
  // snaps back.
  if (cx < -nextItemTresholdX) {
    if (ActiveItemNo() < VehicleCount()) ChangeNextCar();
    else StartCoroutine(SnapToPosition());
  } else {
    if (ActiveItemNo() >= 2) ChangePreviousCar();
    else StartCoroutine(SnapToPosition());
  }
  SwitchPlace();
}

// Wraps a panel that is more than one spacing out to the other side. With a spacing of 10 and a
// swipe to -2 the old previous panel stands at -12 and moves to 18, one spacing right of the panel
// at 8. The small margin leaves a panel at exactly one spacing where it is.
void ItemsSlider::SwitchPlace() {
  for (auto& h : ItemPanels)
    if (GameObject* p = h.Get(); p && p->transform()->position().x < -itemDistanceX - 0.001f)
      p->transform()->SetPosition(p->transform()->position() + dist3);
  for (auto& h : ItemPanels)
    if (GameObject* p = h.Get(); p && p->transform()->position().x > itemDistanceX + 0.001f)
      p->transform()->SetPosition(p->transform()->position() - dist3);
}

engine::Routine ItemsSlider::SnapToPosition() {
  // One snap at a time: a second request (a tap on an arrow during a snap) joins the running one.
  if (snapping_) co_return;
  snapping_ = true;
  // Drags are refused until the snap ends, or the finger and the snap would both move panel 1.
  bEnableDrag = false;
  float t = kSnapStep;
  for (;;) {
    co_await engine::NextFixedStep{};
    // The panel is looked up again in each step, so if an arrow rotates the row during a snap, the
    // running snap goes on with the new current panel.
    if (GameObject* p1 = Panel(1)) {
      const Vector3 from = p1->transform()->position();
      // Each step covers a growing share of the gap that is left: 6 %, then 12 % of the rest, and
      // so on. In step 17 the share reaches 1 and the panel lands exactly on startPos; the loop
      // ends after step 19.
      const float k = std::min(t, 1.0f);
      p1->transform()->SetPosition(from + (startPos - from) * k);
    }
    PlaceNeighbours();
    if (t >= 1.1f) break;
    t += kSnapStep;
  }
  bEnableDrag = true;
  snapping_ = false;
}

// ---- input ---------------------------------------------------------------------------------

void ItemsSlider::MovePanels(engine::PointerEventData& eventData) {
  GameObject* p1 = Panel(1);
  engine::Camera* cam = engine::Camera::main();
  if (!p1 || !cam) return;
  x = eventData.position.x;
  y = eventData.position.y;
  const Vector3 world = cam->ScreenToWorldPoint({x, y, 100});
  // Taken before the move, so OnEndDrag can read the travel of the last pointer event as the
  // speed.
  prevX = p1->transform()->position().x;
  p1->transform()->SetPosition({world.x + diffPos.x, ActiveItemPosition.y, ActiveItemPosition.z});
  PlaceNeighbours();
  const float cx = p1->transform()->position().x;
  // Pulling more than one unit past an end of the row ends the drag. With bDrag off, later OnDrag
  // calls do nothing, and FixedUpdate brings the row back.
  if ((ActiveItemNo() <= 1 && cx > 1.0f) || (ActiveItemNo() >= VehicleCount() && cx < -1.0f)) {
    bDrag = false;
    bInertia = true;
  }
}

void ItemsSlider::OnBeginDrag(engine::PointerEventData& eventData) {
  if (PopUpOpen() || !bEnableDrag) return;
  GameObject* p1 = Panel(1);
  engine::Camera* cam = engine::Camera::main();
  if (!p1 || !cam) return;
  bDrag = true;
  bInertia = false;
  const Vector3 world = cam->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 100});
  // Keeps the distance between finger and panel centre, so the panel does not jump to the finger
  // on the first move.
  diffPos = p1->transform()->position() - world;
  diffPos.z = 0;
  prevX = p1->transform()->position().x;
  ResetHelpTimer();
  HideHelpHand();
}

void ItemsSlider::OnDrag(engine::PointerEventData& eventData) {
  if (PopUpOpen() || !bEnableDrag || !bDrag) return;
  MovePanels(eventData);
}

void ItemsSlider::OnEndDrag(engine::PointerEventData& eventData) {
  if (PopUpOpen() || !bEnableDrag || !bDrag) return;
  MovePanels(eventData);
  GameObject* p1 = Panel(1);
  // The speed is in world units per physics step, because FixedUpdate adds it to the position as
  // it is. With the default limit a last move of 5 units counts as 2.
  speedX = std::clamp((p1 ? p1->transform()->position().x : 0) - prevX, -speedLimit, speedLimit);
  bDrag = false;
  bInertia = true;
}

void ItemsSlider::FixedUpdate() {
  if (!bInertia) return;
  GameObject* p1 = Panel(1);
  if (!p1) return;
  speedX *= kCoastDecay;
  // A release at 0.1 slows to 0.08, 0.064, 0.0512 and then 0.041, which is under the stop speed:
  // the fourth step ends the coasting and starts the snap.
  if (speedX > -kCoastStop && speedX < kCoastStop) {
    speedX = 0;
    bInertia = false;
  }
  p1->transform()->SetPosition(p1->transform()->position() + Vector3{speedX, 0, 0});
  PlaceNeighbours();
  const float cx = p1->transform()->position().x;
  if (std::fabs(cx) <= nextItemTresholdX) {
    if (!bInertia) StartCoroutine(SnapToPosition());
  } else {
    // Cleared before the change, so one swipe moves the row by one vehicle at most.
    bInertia = false;
    ChangeCar();
  }
}

void ItemsSlider::OnPointerClick(engine::PointerEventData& eventData) {
  ResetHelpTimer();
  // The release at the end of a drag is not a tap, and neither is a press while a menu is open or
  // the block is on.
  if (PopUpOpen() || Blocking() || eventData.dragging || bDrag) return;
  SoundManager* sounds = SoundManager::Instance();
  if (!VehicleUnlocked(ActiveItemNo() - 1)) {
    if (sounds) sounds->Play_Error();
    HideHelpHand();
    return;
  }
  if (sounds) sounds->Play_ButtonClick();
  // Unlike the arrows, this starts no ReleaseBlock, as the scene is about to be left.
  ApplyBlockAll(BlockAll.Get(), true);
  if (LevelTransition* t = LevelTransition::Instance()) t->HideScene("Gameplay");
  else engine::SceneManager::LoadScene("Gameplay");
}

void ItemsSlider::btnNextCar() {
  ChangeNextCar();
  // The block is set and timed even when the row is at its end and ChangeNextCar has done nothing.
  ApplyBlockAll(BlockAll.Get(), true);
  StartCoroutine(ReleaseBlock(kArrowBlock));
  ResetHelpTimer();
  HideHelpHand();
}

void ItemsSlider::btnPreviousCar() {
  ChangePreviousCar();
  ApplyBlockAll(BlockAll.Get(), true);
  StartCoroutine(ReleaseBlock(kArrowBlock));
  ResetHelpTimer();
  HideHelpHand();
}

engine::Routine ItemsSlider::ReleaseBlock(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  ApplyBlockAll(BlockAll.Get(), false);
}

void ItemsSlider::OnDestroy() {
  // The threshold belongs to the shared event system, so it is put back only if Start has replaced
  // it.
  if (!setDragThreshold_) return;
  if (engine::EventSystem* es = engine::EventSystem::current()) es->pixelDragThreshold = previousDragThreshold_;
  setDragThreshold_ = false;
}

void ItemsSlider::Start() {
  engine::Time::timeScale = 1;
  if (!BlockAll) BlockAll = FindBlockAll("BlockAll");
  if (engine::EventSystem* es = engine::EventSystem::current()) {
    // Saved only the first time, so a repeated Start would not take the carousel's own threshold
    // for the earlier one.
    if (!setDragThreshold_) previousDragThreshold_ = es->pixelDragThreshold;
    setDragThreshold_ = true;
    es->pixelDragThreshold = DragThresholdPixels(dragThresholdCM, engine::Screen::dpi());
  }
  ActiveItemPosition = transform()->position();
  GameObject* p0 = Panel(0);
  GameObject* p1 = Panel(1);
  // The spacing comes from where the scene places panels 0 and 1, and the place of panel 1 becomes
  // the rest position of every snap. Both must be read before anything moves the panels.
  if (p0 && p1) itemDistanceX = p1->transform()->position().x - p0->transform()->position().x;
  dist1 = {itemDistanceX, 0, 0};
  dist3 = {3 * itemDistanceX, 0, 0};
  if (p1) startPos = p1->transform()->position();
  // A stored choice outside the row (a vehicle list that shrank) starts at the first vehicle.
  if (ActiveItemNo() < 1 || ActiveItemNo() > std::max(1, VehicleCount())) SetActiveItemNo(1);
  SetCarPanels();
}

}  // namespace bramblet
