/*
 * Runs the colouring screen: it moves the drawn cursor with the pointer and shows one drawing of
 * the selected album at a time. The current drawing is not stored here but as lastSelectedShape in
 * ShapesManager's album, which FloodFill also reads when a fill is requested, so a step changes
 * both the picture shown and the history that later fills join. A step hides the old image, moves
 * the index and then loads the new one, in that order. Missing managers, albums, cursors or images
 * are skipped by null checks.
 */
#include "games/colouring/game_manager.h"

#include "games/colouring/brush.h"
#include "games/colouring/camera_drag.h"
#include "games/colouring/flood_fill.h"
#include "games/colouring/shape.h"
#include "games/colouring/shapes_canvas.h"
#include "games/colouring/shapes_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kit/config.h"
#include "kit/host_bridge.h"

namespace Tintwell {
namespace {

// Screens wider than this (width ÷ height) move the previous-drawing button inwards.
constexpr float kArrowRotation = -50;  // degrees: the arrow leans to point up-left
constexpr float kBrushRotation = 52;   // degrees: the crayon's tip points down-left

// Gives the cursor's optional "Shadow" child the same sprite, so the two outlines match. A null
// sprite is assigned too and replaces the previous picture.
void ShowOnCursor(engine::GameObject* cursor, const std::shared_ptr<engine::Sprite>& sprite, float rotation) {
  if (!cursor) return;
  if (auto* image = cursor->GetComponent<engine::Image>()) image->sprite = sprite;
  if (engine::Transform* shadow = cursor->transform()->Find("Shadow"))
    if (auto* image = shadow->gameObject()->GetComponent<engine::Image>()) image->sprite = sprite;
  cursor->transform()->SetLocalRotation(rotation);
}

// The pointer's screen position: the first finger while one is down, else the mouse.
engine::Vector2 PointerPosition() {
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  return engine::Input::mousePosition();
}

}  // namespace

// Takes the shared slot only when it is empty, so a second manager does not displace a live first
// one.
void GameManager::Awake() {
  if (!instance.Get()) instance = this;
}

void GameManager::Start() {
  interactable = true;
  Shape::ForgetPointers();
  if (engine::GameObject* c = cursor.Get()) {
    cursorDefaultSize = c->transform()->localScale();
    // The pressed size is the resting size divided by 1.2: a resting scale of 1.2 shrinks to 1.0.
    // Both sizes come from the scale the scene gave the cursor, so this must run before any press
    // changes it.
    cursorClickSize = cursorDefaultSize * (1.0f / 1.2f);
  }
  if (Brush* brush = currentBrush.Get()) brush->SetSelected(true);
  LoadCurrentShape();
  if (ShapesCanvas* canvas = ShapesCanvas::Instance()) canvas->SetRenderCameraReference(middleCamera.Get());
  // FloodFill refuses a region whose present colour is not in its list, so without these entries
  // an area painted with a brush could not be painted over. The match is exact, hence the same
  // FromColor conversion that Fill applies to float colours.
  if (FloodFill* fill = FloodFill::Instance())
    for (const auto& b : Brush::All())
      if (Brush* brush = b.Get()) fill->allowedColors.push_back(Color32::FromColor(brush->value));
  // A phone or tablet has no pointer to follow: the system's touch needs no drawn cursor.
  if (engine::Input::isMobilePlatform())
    if (engine::GameObject* c = cursor.Get()) c->SetActive(false);
}

void GameManager::Update() {
  if (engine::GameObject* c = cursor.Get()) {
    if (engine::Camera* main = engine::Camera::main()) {
      engine::Vector2 p = PointerPosition();
      engine::Vector3 world = main->ScreenToWorldPoint({p.x, p.y, 0});
      // Only x and y follow the camera's conversion; z is set to 0 so the cursor stays on one
      // plane.
      c->transform()->SetPosition({world.x, world.y, 0});
    }
  }
  // The cursor has already been moved above, so switching interaction off stops the click scaling
  // and the arrow keys but not the following.
  if (!interactable || !currentBrush.Get()) return;
  if (engine::GameObject* c = cursor.Get()) {
    if (engine::Input::GetMouseButtonDown(0)) c->transform()->SetLocalScale(cursorClickSize);
    else if (engine::Input::GetMouseButtonUp(0)) c->transform()->SetLocalScale(cursorDefaultSize);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) NextShape();
  else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) PreviousShape();
}

void GameManager::LoadCurrentShape() {
  ShapesManager* manager = ShapesManager::Instance();
  ShapesManager::Album* album = manager ? manager->SelectedAlbum() : nullptr;
  if (!album) return;
  if (album->shapes.empty()) engine::Log::Warning("No Shapes Found in the selected album");
  int index = album->lastSelectedShape;
  // An empty album always returns here, since no index is below a size of 0; the label and buttons
  // then keep their state.
  if (index < 0 || index >= static_cast<int>(album->shapes.size())) return;
  SetShapeOrder();
  ShapesManager::History& history = album->shapes[static_cast<std::size_t>(index)].history;
  if (engine::Image* image = history.imageReference.Get()) image->gameObject()->SetActive(true);
  else engine::Log::Info("image is null");
  // Undo and redo depend on the shape's own history, so the buttons are checked again for each
  // shape shown.
  ShapesManager::CheckUnDoRedoButtonsStatus(history);
}

void GameManager::SetShapeOrder() {
  ShapesManager* manager = ShapesManager::Instance();
  ShapesManager::Album* album = manager ? manager->SelectedAlbum() : nullptr;
  engine::Text* label = shapeOrder.Get();
  if (!album || !label) return;
  // The stored index counts from 0 and the label from 1: index 0 of 12 shapes reads "1/12".
  label->text = std::to_string(album->lastSelectedShape + 1) + "/" + std::to_string(album->shapes.size());
}

// Works on whatever shape is selected at the moment of the call, so it has to run before the index
// moves.
void GameManager::HideCurrentShape() {
  if (ShapesManager::History* history = ShapesManager::SelectedHistory())
    if (engine::Image* image = history->imageReference.Get()) image->gameObject()->SetActive(false);
}

void GameManager::NextShape() { StepShape(1); }

void GameManager::PreviousShape() { StepShape(-1); }

void GameManager::StepShape(int step) {
  ShapesManager* manager = ShapesManager::Instance();
  ShapesManager::Album* album = manager ? manager->SelectedAlbum() : nullptr;
  if (!album || album->shapes.empty()) return;
  HideCurrentShape();
  const int count = static_cast<int>(album->shapes.size());
  // Adding count before the second remainder keeps the result from going negative, as C++ gives -1
  // % 5 as -1. With 5 shapes, stepping back from 0 gives (-1 + 5) % 5 = 4, and stepping on from 4
  // gives 0.
  album->lastSelectedShape = ((album->lastSelectedShape + step) % count + count) % count;  // wraps both ways
  LoadCurrentShape();
}

void GameManager::ChangeCursorToArrow() {
  ShowOnCursor(cursor.Get(), arrowSprite, kArrowRotation);
  if (CameraDrag* drag = cameraDrag.Get()) drag->TouchRelease();  // a pan cannot go on outside
}

// Without a current brush the cursor keeps its look; a brush that has no Image clears the cursor's
// sprite.
void GameManager::ChangeCursorToCurrentBrush() {
  Brush* brush = currentBrush.Get();
  if (!brush) return;
  auto* picture = brush->GetComponent<engine::Image>();
  ShowOnCursor(cursor.Get(), picture ? picture->sprite : nullptr, kBrushRotation);
}

void GameManager::CleanCurrentShape() {
  ShapesManager::History* history = ShapesManager::SelectedHistory();
  if (!history) return;
  // One undo per element: the applied ones are undone newest first, the rest find nothing.
  for (std::size_t i = 0, n = history->elements.size(); i < n; ++i) history->Undo(false);
  // The reset follows the undos because they work from the recorded elements; the buttons are
  // checked last, against the emptied history.
  history->Reset();
  ShapesManager::NoteHistoryChanged();
  ShapesManager::CheckUnDoRedoButtonsStatus(*history);
}

void GameManager::GoRate() {
  bramblet::HostActivity::GoRate();
  bramblet::Config::sharedConfig().SetRated(true);
}

// Multi-touch is a setting of the whole input system, so the value found here is kept for
// OnDisable to put back.
void GameManager::OnEnable() {
  multiTouchBefore_ = engine::Input::multiTouchEnabled();
  engine::Input::SetMultiTouchEnabled(true);
}

void GameManager::OnDisable() { engine::Input::SetMultiTouchEnabled(multiTouchBefore_); }

// Hides the image of every shape in the selected album, not just the current one, so none is left
// showing after this screen goes.
void GameManager::OnDestroy() {
  ShapesManager* manager = ShapesManager::Instance();
  ShapesManager::Album* album = manager ? manager->SelectedAlbum() : nullptr;
  if (!album) return;
  for (ShapesManager::Shape& shape : album->shapes)
    if (engine::Image* image = shape.history.imageReference.Get()) image->gameObject()->SetActive(false);
}

BRAMBLET_REGISTER(GameManager, "Tintwell.GameManager", engine::Component) {
  t.Field("interactable", &GameManager::interactable);
  t.Field("cursor", &GameManager::cursor);
  t.Field("arrowSprite", &GameManager::arrowSprite);
  t.Field("shapeOrder", &GameManager::shapeOrder);
  t.Field("currentBrush", &GameManager::currentBrush);
  t.Field("middleCamera", &GameManager::middleCamera);
  t.Method("NextShape", &GameManager::NextShape);
  t.Method("PreviousShape", &GameManager::PreviousShape);
  t.Method("CleanCurrentShape", &GameManager::CleanCurrentShape);
  t.Method("GoRate", &GameManager::GoRate);
}

}  // namespace Tintwell
