/*
 * Builds an album's page of cards, each with a still thumbnail of its shape, its lock and its
 * stars, and also shows an album's average rating. Awake resets the totals and starts BuildTable,
 * which a frame later creates the groups and cards in entry order. Each card passes through
 * MakeStill, which restores the saved stroke colours, and SettingUpShape, which adds to the star
 * total and may pick the opening page. The total and the slider's page are therefore used only
 * after the loop.
 */
#include "games/tracing/shapes_table.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/pager.h"
#include "games/tracing/path.h"
#include "games/tracing/shape.h"
#include "games/tracing/shapes_manager.h"
#include "games/tracing/table_shape.h"
#include "games/tracing/ui_events.h"

namespace Letterwood {

namespace {

// Accepts a null object and returns null for a missing child, so the helpers below can be chained
// on prefabs that lack some parts.
engine::GameObject* Child(engine::GameObject* go, std::string_view path) {
  engine::Transform* t = go ? go->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// A missing star, image or sprite leaves the picture as it was.
void SetStar(engine::GameObject* star, const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* image = star ? star->GetComponent<engine::Image>() : nullptr;
  if (image && sprite) image->sprite = sprite;
}

// The larger side of the table's canvas, in its own units, over 1000 (the canvas is sized for
// the screen, so thumbnails keep their size on the card on every screen).
float TableScale(const engine::GameObject* inCanvas) {
  engine::Canvas* canvas = inCanvas ? inCanvas->GetComponentInParent<engine::Canvas>() : nullptr;
  engine::RectTransform* rt = canvas ? canvas->gameObject()->rectTransform() : nullptr;
  if (!rt) return 1;
  const engine::Vector2 size = rt->size();
  // A canvas of 1280 by 720 units gives 1.28; without a canvas or its rectangle the scale stays 1.
  return std::max(size.x, size.y) / 1000.0f;
}

}  // namespace

void ShapesTable::Awake() {
  shapesManager = ShapesManager::Selected();
  collectedStars = 0;
  shapes.clear();
  StartCoroutine(BuildTable());
}

void ShapesTable::Update() {
  engine::GameObject* target = lastShape.Get();
  engine::GameObject* bright = shapeBright.Get();
  // Moves the highlight onto the last shape's card, writing the position only when it differs.
  if (target && bright && target->transform()->position() != bright->transform()->position())
    bright->transform()->SetPosition(target->transform()->position());
}

// Makes a copied shape or word into a picture: interaction and animation are switched off and the
// saved strokes are filled in. It changes only the copy, not the prefab.
void ShapesTable::MakeStill(engine::GameObject* copy, const ShapesManager& manager, int id) {
  std::vector<Shape*> letters;
  if (CompoundShape* word = copy->GetComponent<CompoundShape>()) {
    for (const auto& s : word->shapes)
      if (s) letters.push_back(s.Get());
  } else if (Shape* single = copy->GetComponent<Shape>()) {
    letters.push_back(single);
  }
  for (std::size_t c = 0; c < letters.size(); ++c) {
    Shape* letter = letters[c];
    // Shape::Start can schedule the demonstration hand, which has no place on a card, so the
    // letter's script is switched off along with its hand, collider and animators.
    letter->SetEnabled(false);
    SetActive(Child(letter->gameObject(), "TracingHand"), false);
    SetActive(Child(letter->gameObject(), "Collider"), false);
    for (engine::Animator* a : letter->gameObject()->GetComponentsInChildren<engine::Animator>(true)) a->SetEnabled(false);
    engine::GameObject* paths = Child(letter->gameObject(), "Paths");
    // A letter without a "Paths" child has no strokes to restore, but the remaining letters are
    // still handled.
    if (!paths) continue;
    for (engine::Transform* t : paths->transform()->children()) {
      engine::GameObject* go = t->gameObject();
      Path* path = go->GetComponent<Path>();
      if (go->tag() != Path::kTag || !path) continue;
      SetActive(Child(go, "Start"), false);
      // The stroke-order numbers are too small to read on a card.
      path->SetNumbersVisibility(false);
      int from = 0, to = 0;
      if (!Path::ParseName(go->name(), from, to)) {
        engine::Log::Warning("tracing: the stroke '", go->name(), "' has no numbers in its name");
        continue;
      }
      // The saved colour is looked up by entry ID, letter index and the two stroke numbers; a
      // single shape uses letter index 0. A stroke with nothing saved keeps the fill it has in the
      // prefab.
      if (!DataManager::HasShapePathColor(manager, id, static_cast<int>(c), from, to)) continue;
      if (engine::Image* fill = path->FillImage()) {
        fill->SetFillAmount(1);
        fill->color = DataManager::GetShapePathColor(manager, id, static_cast<int>(c), from, to);
      }
    }
  }
}

engine::Routine ShapesTable::BuildTable() {
  co_await engine::NextFrame{};
  shapes.clear();
  // Read from the handle after the wait, not carried over from Awake, since the manager may have
  // gone in between.
  ShapesManager* manager = shapesManager.Get();
  if (!manager) co_return;  // logged: the album scene was opened without a chosen album
  const float r = TableScale(groupsParent.Get());
  // The groups and pointers stay hidden while the cards are made and are shown again after the
  // loop.
  SetActive(groupsParent.Get(), false);
  SetActive(pointersParent.Get(), false);
  UIEvents* events = UIEvents::Instance();
  // At least 1, because the value is used as a divisor below.
  const int perGroup = std::max(1, shapesPerGroup);
  const int count = manager->Count();
  Group* group = nullptr;
  int g = 0;
  for (int i = 0; i < count; ++i) {
    // A new group starts at each multiple of perGroup: with 6 per group, entries 0 to 5 go to
    // group 0 and entry 6 opens group 1.
    if (i % perGroup == 0) {
      g = i / perGroup;
      // Leaving the loop here still runs the closing steps below, so the loading object is hidden
      // and the parents are shown even when a prefab is unset.
      if (!shapesGroupPrefab || !groupsParent) break;
      group = bramblet::PagerGroup::CreateGroup<Group>(*shapesGroupPrefab, groupsParent->transform(), g, columnsPerGroup,
                                                       EnableGroupGridLayout);
      if (!group) break;
      if (createGroupsPointers && pointerPrefab && pointersParent)
        bramblet::PagerPointer::CreatePointer<Pointer>(*pointerPrefab, pointersParent->transform(), group,
                                                       [events](engine::GameObject* go, Pointer* dot) {
                                                         // The dot itself is passed as the argument, so the
                                                         // handler can tell which page was tapped.
                                                         if (events) events->BindTap(go, "PointerButtonEvent", dot);
                                                       });
    }
    if (!shapePrefab || !shapePrefab->root()) break;
    const int id = i + 1;
    engine::GameObject* thumb = engine::Instantiate(shapePrefab->root(), group->transform());
    thumb->SetName("Shape-" + std::to_string(id));
    thumb->transform()->SetLocalScale({1, 1, 1});
    if (engine::RectTransform* rt = thumb->rectTransform()) rt->anchoredPosition = {0, 0};
    TableShape* tableShape = thumb->GetComponent<TableShape>();
    // The card needs a TableShape to carry its ID to the tap handler, so one is added when the
    // prefab has none.
    if (!tableShape) tableShape = thumb->AddComponent<TableShape>();
    tableShape->ID = id;

    const ShapesManager::Shape* entry = manager->Entry(id);
    engine::GameObject* content = Child(thumb, "Content");
    // An entry without a prefab still gets its card, lock and stars, only with no thumbnail.
    if (entry && entry->gamePrefab && entry->gamePrefab->root() && content) {
      engine::GameObject* copy = engine::Instantiate(entry->gamePrefab->root(), content->transform());
      copy->SetName(entry->gamePrefab->root()->name());
      // The canvas scale multiplies the table's own factor: 1.28 with a factor of 0.5 gives 0.64.
      const float s = r * shapeScaleFactor;
      copy->transform()->SetLocalScale({s, s, 0});
      if (engine::RectTransform* rt = copy->rectTransform()) {
        // Both anchors sit at the centre, so a zero anchored position places the copy's pivot in
        // the middle of the card's content.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
      }
      MakeStill(copy, *manager, id);
    }
    if (events) events->BindTap(thumb, "AlbumShapeEvent", tableShape);
    SettingUpShape(tableShape, id, g);
    shapes.emplace_back(tableShape);
  }
  // The maximum is three stars per entry, so 26 entries read as "n/78".
  if (engine::Text* t = collectedStarsText.Get())
    t->SetText(std::to_string(collectedStars) + "/" + std::to_string(count * 3));
  if (count == 0) engine::Log::Info("There are no Shapes found");
  else engine::Log::Info("New shapes have been created");
  SetActive(engine::GameObject::Find("Loading"), false);
  SetActive(groupsParent.Get(), true);
  SetActive(pointersParent.Get(), true);
  if (ScrollSlider* slider = ScrollSlider::Current()) {
    // The page must be set before Init, and after the loop, because the cards decide which page
    // that is.
    slider->currentGroupIndex = selectedGroup;
    slider->Init();
  }
}

// Applies the stored lock and stars to one card. It adds to collectedStars on every call, so
// calling it twice for a card would count its stars twice.
void ShapesTable::SettingUpShape(TableShape* tableShape, int id, int groupIndex) {
  const ShapesManager* manager = shapesManager.Get();
  if (!tableShape || !manager) return;
  engine::GameObject* thumb = tableShape->gameObject();
  // The first entry is open whatever is stored, so an album has somewhere to begin.
  tableShape->isLocked = id != 1 && DataManager::IsShapeLocked(*manager, id);
  const int stars = DataManager::GetShapeStars(*manager, id);
  tableShape->starsNumber = static_cast<TableShape::StarsNumber>(stars);
  if (!tableShape->isLocked) {
    SetActive(Child(thumb, "Cover"), false);
    SetActive(Child(thumb, "Lock"), false);
    // Open at the page of the entry to do next: the last open one whose successor is still
    // locked, or (with no lock stored for the successor) the last open one without stars.
    if (DataManager::HasLockedStatus(*manager, id + 1)) {
      // With two cards per page, entries 1 to 3 open and entry 4 stored as locked, entry 3 makes
      // this call with group index 1.
      if (DataManager::IsShapeLocked(*manager, id + 1)) SetSelectedGroup(groupIndex);
    } else if (stars == 0) {
      SetSelectedGroup(groupIndex);
    }
  } else {
    // The tap was bound before this point, so a locked card is held back by making its button
    // non-interactable.
    if (engine::Button* b = thumb->GetComponent<engine::Button>()) b->SetInteractable(false);
    SetActive(Child(thumb, "Stars"), false);
  }
  SetStar(Child(thumb, "Stars/FirstStar"), stars >= 1 ? starOn : starOff);
  SetStar(Child(thumb, "Stars/SecondStar"), stars >= 2 ? starOn : starOff);
  SetStar(Child(thumb, "Stars/ThirdStar"), stars >= 3 ? starOn : starOff);
  // Stars stored for a locked entry are counted too, although its star images are hidden.
  collectedStars += stars;
}

int StarsAVG::Rate(int collected, int entries) {
  if (entries <= 0) return 0;
  // Integer division rounds down: 8 stars over 3 entries rate 2, and a rating of 3 needs three
  // stars for each entry on average. An empty album has already returned 0.
  return std::clamp(collected / entries, 0, 3);
}

void StarsAVG::Start() { StartCoroutine(ShowAverage()); }

engine::Routine StarsAVG::ShowAverage() {
  co_await engine::NextFrame{};
  // Looks the album up by its own configured name instead of the player's selection, so it works
  // before an album is chosen. A missing manager ends the routine without an error and leaves the
  // stars unchanged.
  const ShapesManager* manager = ShapesManager::Find(shapesManagerReference);
  if (!manager) co_return;
  const int rate = Rate(DataManager::GetCollectedStars(*manager), manager->Count());
  // Lights the first images up to the rating: a rating of 2 gives the first two starOn and the
  // rest starOff.
  for (std::size_t i = 0; i < stars.size(); ++i) SetStar(stars[i].Get(), static_cast<int>(i) < rate ? starOn : starOff);
}

BRAMBLET_REGISTER(ShapesTable, "Letterwood.ShapesTable", engine::Component) {
  t.Field("createGroupsPointers", &ShapesTable::createGroupsPointers);
  t.Field("saveLastSelectedGroup", &ShapesTable::saveLastSelectedGroup);
  t.Field("groupsParent", &ShapesTable::groupsParent);
  t.Field("pointersParent", &ShapesTable::pointersParent);
  t.Field("collectedStarsText", &ShapesTable::collectedStarsText);
  t.Field("shapeBright", &ShapesTable::shapeBright);
  t.Field("lastShape", &ShapesTable::lastShape);
  t.Field("starOn", &ShapesTable::starOn);
  t.Field("starOff", &ShapesTable::starOff);
  t.Field("shapePrefab", &ShapesTable::shapePrefab);
  t.Field("shapesGroupPrefab", &ShapesTable::shapesGroupPrefab);
  t.Field("pointerPrefab", &ShapesTable::pointerPrefab);
  t.Field("shapeScaleFactor", &ShapesTable::shapeScaleFactor);
  t.Field("shapesPerGroup", &ShapesTable::shapesPerGroup);
  t.Field("columnsPerGroup", &ShapesTable::columnsPerGroup);
  t.Field("EnableGroupGridLayout", &ShapesTable::EnableGroupGridLayout);
}

BRAMBLET_REGISTER(StarsAVG, "Letterwood.StarsAVG", engine::Component) {
  t.Field("stars", &StarsAVG::stars);
  t.Field("shapesManagerReference", &StarsAVG::shapesManagerReference);
  t.Field("starOn", &StarsAVG::starOn);
  t.Field("starOff", &StarsAVG::starOff);
}

}  // namespace Letterwood
