/*
 * Fills the album screen with pages of thumbnails, one per drawing of the selected album, and
 * keeps the page position in step with the album. The table is built once at Start and expects
 * ShapesManager::OpenAlbum to have run, since each thumbnail borrows the sprite that ShapesCanvas
 * stored through the shape's history. Taps are routed to UIEvents through a call added to each
 * thumbnail's button. The album's lastSelectedShape links the two directions: building reads it to
 * choose the opening page, and a page change writes it back.
 */
#include "games/colouring/shapes_table.h"
#include "games/colouring/object_names.h"

#include <algorithm>
#include <string>

#include "games/colouring/group.h"
#include "games/colouring/pointer.h"
#include "games/colouring/scroll_slider.h"
#include "games/colouring/shapes_manager.h"
#include "games/colouring/table_shape.h"
#include "games/colouring/ui_events.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_info.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/core/run_state.h"

namespace Tintwell {

// One record for the run, shared by all tables: the list outlives the component that filled it,
// until the next BuildTable clears it.
ShapesTable::State& ShapesTable::state() { return engine::RunState<State>(); }

namespace {

// Whether a component takes part in pointer events (a tap handler, an event trigger, a button).
bool HandlesPointerEvents(engine::Component* c) {
  // The handler interfaces are separate bases beside Component, so only a dynamic_cast across the
  // object's real type can find them. A component that implements just one of them already counts.
  return dynamic_cast<engine::IPointerDownHandler*>(c) || dynamic_cast<engine::IPointerUpHandler*>(c) ||
         dynamic_cast<engine::IPointerClickHandler*>(c) || dynamic_cast<engine::IPointerEnterHandler*>(c) ||
         dynamic_cast<engine::IPointerExitHandler*>(c) || dynamic_cast<engine::IBeginDragHandler*>(c) ||
         dynamic_cast<engine::IDragHandler*>(c) || dynamic_cast<engine::IEndDragHandler*>(c) ||
         dynamic_cast<engine::IDropHandler*>(c) || dynamic_cast<engine::IScrollHandler*>(c) ||
         dynamic_cast<engine::IInitializePotentialDragHandler*>(c);
}

// Removes the colouring screen's handlers from a drawing image and everything under it, so the
// thumbnail's own button gets the taps.
void RemoveTapHandlers(engine::GameObject* go) {
  // Collected first and destroyed afterwards, because destroying a component changes the list
  // being walked.
  std::vector<engine::Component*> doomed;
  for (const auto& c : go->components())
    if (HandlesPointerEvents(c.get()) || c->Type().IsA("Tintwell.Shape")) doomed.push_back(c.get());
  // Immediate, since an ordinary Destroy waits for the end of the frame and the handlers would
  // wake once the content is shown again.
  for (engine::Component* c : doomed) engine::Engine::Current().DestroyImmediate(c);
  // Only components are removed, never objects, so the child list stays valid during the
  // recursion.
  for (engine::Transform* child : go->transform()->children()) RemoveTapHandlers(child->gameObject());
}

// A drawing image made from the template under `content`, without its tap handlers. It is made
// under the hidden content so that the handlers never wake.
engine::GameObject* MakeDrawingImage(const engine::Prefab& prefab, engine::GameObject* content) {
  // The content's own flag is saved so that a content hidden beforehand stays hidden afterwards.
  const bool wasActive = content->activeSelf();
  content->SetActive(false);
  engine::GameObject* go = engine::Instantiate(prefab.root(), content->transform());
  if (go) RemoveTapHandlers(go);
  content->SetActive(wasActive);
  return go;
}

}  // namespace

// Appends to the button's calls and leaves existing ones in place, so binding the same button
// twice makes one tap call the method twice. Returns false, with the missing piece logged, when
// the button, UIEvents or the method is not found.
bool ShapesTable::BindTapToUIEvents(engine::GameObject* button, std::string_view method, engine::Component* argument) {
  engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr;
  UIEvents* events = UIEvents::state().instance.Get();
  const engine::MethodInfo* info = events ? events->Type().FindMethod(method) : nullptr;
  if (!b || !info) {
    engine::Log::Error("ShapesTable: cannot bind the tap of '", button ? button->name() : std::string("(none)"), "' to ",
                       method, !b ? ": no Button" : events ? ": UIEvents has no such method" : ": no UIEvents");
    return false;
  }
  engine::BoundCall call;
  call.targetPath = events->gameObject()->name();
  call.method = std::string(method);
  call.argument = engine::Handle<engine::Component>(argument);
  call.component = events;
  call.resolved = info;
  b->onClick.calls.push_back(std::move(call));
  return true;
}

void ShapesTable::Start() { BuildTable(); }

void ShapesTable::BuildTable() {
  // Cleared before any check, so an early return leaves an empty list rather than the previous
  // table's thumbnails.
  state().shapes.clear();
  ShapesManager* manager = ShapesManager::Instance();
  if (!manager) return;
  ShapesManager::Album* album = manager->SelectedAlbum();
  if (!album) return;
  if (!tableShapePrefab || !tableShapePrefab->root() || !shapePrefab || !shapePrefab->root() || !shapesGroupPrefab ||
      !groupsParent) {
    engine::Log::Error("ShapesTable: a template or the pages' parent is undefined");
    return;
  }
  // Dots are optional; their template and parent matter only when they are switched on. Checked
  // before the loop so that no page is made without them.
  if (createGroupsPointers && (!pointerPrefab || !pointersParent)) {
    engine::Log::Error("ShapesTable: the dot template or the dots' parent is undefined");
    return;
  }
  // At least 1, because it divides below; a setting of 0 gives one drawing per page.
  const int perGroup = std::max(1, shapesPerGroup);
  const engine::Engine& e = engine::Engine::Current();
  // The cast keeps the fraction: 1920 x 1080 gives about 1.78, so a contentScaleRatio of 0.5
  // yields a scale of about 0.89. A screen without height counts as square.
  const float aspect = e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight()) : 1;
  const float scale = contentScaleRatio * aspect;

  Group* group = nullptr;
  const int count = static_cast<int>(album->shapes.size());
  state().shapes.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The first drawing of each page creates it. With 6 per page, 14 drawings start pages at i =
    // 0, 6 and 12, the last holding two. As i = 0 always enters here, group is set before any
    // thumbnail needs it.
    if (i % perGroup == 0) {
      group = Group::CreateGroup<Group>(*shapesGroupPrefab, groupsParent->transform(), i / perGroup, columnsPerGroup,
                                        EnableGroupGridLayout);
      if (!group) return;
      if (createGroupsPointers) Pointer::CreatePointer(*pointerPrefab, pointersParent->transform(), group);
    }

    engine::GameObject* thumb = engine::Instantiate(tableShapePrefab->root(), group->transform());
    if (!thumb) return;
    thumb->SetName("Shape-" + std::to_string(i + 1));
    thumb->transform()->SetLocalScale({1, 1, 1});
    if (engine::RectTransform* rt = thumb->rectTransform()) rt->anchoredPosition = {0, 0};
    TableShape* tableShape = thumb->GetComponent<TableShape>();
    if (!tableShape) tableShape = thumb->AddComponent<TableShape>();
    // Counted from 1, like the object's name, whereas lastSelectedShape counts from 0.
    tableShape->ID = i + 1;

    engine::GameObject* content = thumb->FindChild(names::kThumbnailContent);
    if (!content) {
      engine::Log::Error("ShapesTable: the thumbnail template has no child \"Content\"");
      content = thumb;
    }
    if (engine::GameObject* drawing = MakeDrawingImage(*shapePrefab, content)) {
      engine::Image* image = drawing->GetComponent<engine::Image>();
      // Null for a shape without a sprite, which ShapesCanvas skips; its thumbnail is still made
      // and keeps the template's picture.
      engine::Image* workingCopy = album->shapes[static_cast<std::size_t>(i)].history.imageReference.Get();
      if (!workingCopy) engine::Log::Error("instance is null");
      if (image) {
        if (workingCopy) image->sprite = workingCopy->sprite;  // shared: the thumbnail shows the live pixels
        image->preserveAspect = true;
      }
      drawing->transform()->SetLocalScale({scale, scale, 1});
      // Anchors on the parent's corners with no size difference make the rectangle follow the
      // content's size; the scale set above then shrinks or enlarges it.
      if (engine::RectTransform* rt = drawing->rectTransform()) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {0, 0};
      }
      drawing->SetActive(true);
    }

    BindTapToUIEvents(thumb, "AlbumShapeEvent", tableShape);
    // Each pass either adds one entry or ends the build, so entry i belongs to drawing i.
    state().shapes.emplace_back(tableShape);
  }

  // Open at the page of the drawing last looked at.
  if (saveLastSelectedGroup && count > 0)
    if (ScrollSlider* slider = ScrollSlider::Current())
      slider->currentGroupIndex = std::clamp(album->lastSelectedShape, 0, count - 1) / perGroup;
}

// Moves the album's selection to the first drawing of the page now shown.
// ShapesManager::SelectedHistory follows the same index, so this also changes which history it
// returns.
void ShapesTable::OnChangeGroup(int index) {
  if (!saveLastSelectedGroup) return;
  ShapesManager* manager = ShapesManager::Instance();
  ShapesManager::Album* album = manager ? manager->SelectedAlbum() : nullptr;
  if (!album) return;
  const int perGroup = std::max(1, shapesPerGroup);
  const int count = static_cast<int>(album->shapes.size());
  // Refuses pages without drawings: with 14 drawings and 6 per page, page 2 starts at 12 and
  // passes, page 3 would start at 18.
  if (index < 0 || index * perGroup >= count) return;
  // A selection already on this page is kept: drawing 8 stays selected on page 1 instead of
  // falling back to 6. The sign test is needed because -1 / 6 is 0 and would pass for page 0.
  if (album->lastSelectedShape >= 0 && album->lastSelectedShape / perGroup == index) return;
  album->lastSelectedShape = index * perGroup;
}

// These strings are the names reflection knows the members by, so they must stay as they are when
// a C++ member is renamed.
BRAMBLET_REGISTER(ShapesTable, "Tintwell.ShapesTable", engine::Component) {
  t.Field("createGroupsPointers", &ShapesTable::createGroupsPointers);
  t.Field("saveLastSelectedGroup", &ShapesTable::saveLastSelectedGroup);
  t.Field("groupsParent", &ShapesTable::groupsParent);
  t.Field("pointersParent", &ShapesTable::pointersParent);
  t.Field("tableShapePrefab", &ShapesTable::tableShapePrefab);
  t.Field("shapePrefab", &ShapesTable::shapePrefab);
  t.Field("shapesGroupPrefab", &ShapesTable::shapesGroupPrefab);
  t.Field("pointerPrefab", &ShapesTable::pointerPrefab);
  t.Field("shapesPerGroup", &ShapesTable::shapesPerGroup);
  t.Field("columnsPerGroup", &ShapesTable::columnsPerGroup);
  t.Field("contentScaleRatio", &ShapesTable::contentScaleRatio);
  t.Field("EnableGroupGridLayout", &ShapesTable::EnableGroupGridLayout);
  t.Method("OnChangeGroup", &ShapesTable::OnChangeGroup);
}

}  // namespace Tintwell
