#include "games/colouring/shapes_manager.h"
#include "games/colouring/object_names.h"

#include <string>

#include "games/colouring/data_manager.h"
#include "games/colouring/flood_fill.h"
#include "games/colouring/shapes_canvas.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"

namespace Tintwell {

// ---- History -------------------------------------------------------------------------------

std::shared_ptr<engine::Texture> ShapesManager::History::Texture() const {
  engine::Image* image = imageReference.Get();
  if (!image || !image->sprite) return nullptr;
  return image->sprite->texture();
}

void ShapesManager::History::AddToHistory(const HistoryElement& element) {
  // A pointer below -1 (only from a damaged store) keeps nothing, as -1 does.
  const int keep = pointer < 0 ? 0 : pointer + 1;
  if (static_cast<std::size_t>(keep) < elements.size()) elements.resize(static_cast<std::size_t>(keep));
  pointer = static_cast<int>(elements.size());
  elements.push_back(element);
  ShapesManager::CheckUnDoRedoButtonsStatus(*this);
  ShapesManager::NoteHistoryChanged();
}

void ShapesManager::History::Undo(bool playFillSFX) {
  // The upper bound guards a stored pointer past the end; a loaded history is clamped already.
  if (pointer < 0 || elements.empty() || pointer >= static_cast<int>(elements.size())) return;
  const HistoryElement& e = elements[static_cast<std::size_t>(pointer)];
  if (FloodFill* fill = FloodFill::Instance()) fill->Fill(Texture(), e.position, e.oldColor, e.newColor, false, playFillSFX);
  pointer -= 1;
  ShapesManager::CheckUnDoRedoButtonsStatus(*this);
  ShapesManager::NoteHistoryChanged();
}

void ShapesManager::History::Redo(bool playFillSFX) {
  if (pointer + 1 >= static_cast<int>(elements.size())) return;
  pointer = pointer < -1 ? 0 : pointer + 1;
  const HistoryElement& e = elements[static_cast<std::size_t>(pointer)];
  if (FloodFill* fill = FloodFill::Instance()) fill->Fill(Texture(), e.position, e.newColor, e.oldColor, false, playFillSFX);
  ShapesManager::CheckUnDoRedoButtonsStatus(*this);
  ShapesManager::NoteHistoryChanged();
}

void ShapesManager::History::Reset() {
  pointer = -1;
  elements.clear();
}

// ---- ShapesManager -------------------------------------------------------------------------

ShapesManager::Album* ShapesManager::SelectedAlbum() {
  if (selectedAlbum < 0 || selectedAlbum >= static_cast<int>(albums.size())) return nullptr;
  return &albums[static_cast<std::size_t>(selectedAlbum)];
}

ShapesManager::History* ShapesManager::SelectedHistory() {
  ShapesManager* manager = Instance();
  Album* album = manager ? manager->SelectedAlbum() : nullptr;
  return album ? HistoryAt(manager->selectedAlbum, album->lastSelectedShape) : nullptr;
}

ShapesManager::History* ShapesManager::HistoryAt(int album, int shape) {
  ShapesManager* manager = Instance();
  if (!manager || album < 0 || album >= static_cast<int>(manager->albums.size())) return nullptr;
  std::vector<Shape>& shapes = manager->albums[static_cast<std::size_t>(album)].shapes;
  if (shape < 0 || shape >= static_cast<int>(shapes.size())) return nullptr;
  return &shapes[static_cast<std::size_t>(shape)].history;
}

void ShapesManager::LoadHistory() {
  engine::Log::Info("加载画板", selectedAlbum, "的历史");
  Album* album = SelectedAlbum();
  FloodFill* fill = FloodFill::Instance();
  if (!album) return;
  if (!fill) {
    engine::Log::Warning("ShapesManager: no FloodFill to replay the history with");
    return;
  }
  for (Shape& shape : album->shapes) {
    History& h = shape.history;
    const std::shared_ptr<engine::Texture> texture = h.Texture();
    const int count = static_cast<int>(h.elements.size());
    for (int k = 0; k < count && k != h.pointer + 1; ++k) {
      const HistoryElement& e = h.elements[static_cast<std::size_t>(k)];
      fill->Fill(texture, e.position, e.newColor, e.oldColor, false, false);
    }
  }
}

void ShapesManager::NoteHistoryChanged() {
  ShapesManager* manager = Instance();
  if (!manager || manager->unsavedSince_ >= 0) return;  // the pending save covers this change too
  manager->unsavedSince_ = engine::Time::unscaledTime;
}

void ShapesManager::Update() {
  if (unsavedSince_ >= 0 && engine::Time::unscaledTime - unsavedSince_ >= kAutosaveSeconds) SaveHistory();
}

void ShapesManager::SaveHistory() {
  if (Instance() != this) return;
  unsavedSince_ = -1;
  engine::Log::Info("Saving Data...");
  DataManager::SaveHistory(this);
}

void ShapesManager::CheckUnDoRedoButtonsStatus(const History& history) {
  engine::GameObject* undoObject = engine::GameObject::Find(names::kUndoButton);
  engine::GameObject* redoObject = engine::GameObject::Find(names::kRedoButton);
  if (!undoObject || !redoObject) {
    engine::Log::Error("Undefined Undo/Redo references");
    return;
  }
  engine::Button* undo = undoObject->GetComponent<engine::Button>();
  engine::Button* redo = redoObject->GetComponent<engine::Button>();
  const int count = static_cast<int>(history.elements.size());
  bool undoOn, redoOn;
  if (count == 0) {
    undoOn = redoOn = false;
  } else if (history.pointer == count - 1) {
    undoOn = true;
    redoOn = false;
  } else {
    undoOn = history.pointer != -1;
    redoOn = true;
  }
  if (undo) undo->SetInteractable(undoOn);
  if (redo) redo->SetInteractable(redoOn);
}

bool ShapesManager::OpenAlbum(int albumNumber) {
  // An album still open (the table was left by the back key, which does not close it) is saved
  // and closed first; otherwise the new template's manager would give way to the old one.
  if (Instance()) CloseAlbum();
  const std::string managerPath = "prefabs/ShapesManager" + std::to_string(albumNumber);
  engine::Log::Info("str=", managerPath);
  auto managerTemplate = engine::Assets::Load<engine::Prefab>(managerPath);
  auto canvasTemplate = engine::Assets::Load<engine::Prefab>("prefabs/ShapesCanvas");
  if (!managerTemplate || !managerTemplate->root() || !canvasTemplate || !canvasTemplate->root()) {
    engine::Log::Error("ShapesManager: cannot open album ", albumNumber, ": a template is missing");
    return false;
  }
  engine::GameObject* managerObject = engine::Instantiate(managerTemplate->root());
  if (managerObject) managerObject->SetName("ShapesManager" + std::to_string(albumNumber) + "(Clone)");
  engine::GameObject* canvasObject = engine::Instantiate(canvasTemplate->root());
  if (canvasObject) canvasObject->SetName("ShapesCanvas(Clone)");
  // The template holds the album's loaded drawings; once its manager is made, the cache and
  // this function let go of it, so that the working copies below are the only copies of them
  // (and nothing of the album stays behind when it closes). It is read again at the next open.
  engine::Assets::Release(managerTemplate.get());
  managerTemplate.reset();

  ShapesManager* manager = Instance();
  ShapesCanvas* canvas = ShapesCanvas::Instance();
  if (!manager || !canvas) {
    engine::Log::Error("ShapesManager: the album templates carry no ShapesManager or ShapesCanvas");
    return false;
  }
  manager->selectedAlbum = albumNumber - 1;
  if (!manager->SelectedAlbum()) {
    engine::Log::Error("ShapesManager: the template has no album ", albumNumber);
    return false;
  }
  canvas->InstantiateShapes();
  manager->LoadHistory();
  return true;
}

void ShapesManager::CloseAlbum() {
  ShapesManager* manager = Instance();
  if (!manager) return;
  manager->SaveHistory();
  std::string managerName = names::kShapesManager;
  managerName.append(std::to_string(manager->selectedAlbum + 1)).append(names::kCloneSuffix);
  engine::GameObject* managerObject = engine::GameObject::Find(managerName);
  if (!managerObject) return;
  engine::GameObject* canvasObject = engine::GameObject::Find(std::string(names::kShapesCanvas).append(names::kCloneSuffix));
  // Destruction waits for the end of the frame; the roles are given up at once so an album
  // opened in this frame gets its own manager and canvas.
  manager->ReleaseInstance();
  engine::Destroy(managerObject);
  if (canvasObject) {
    if (ShapesCanvas* canvas = canvasObject->GetComponent<ShapesCanvas>()) canvas->GiveUpRole();
    engine::Destroy(canvasObject);
  }
}

void ShapesManager::Awake() {
  if (!ClaimInstance()) return;
  DataManager::LoadHistory(this);
}

void ShapesManager::OnDestroy() {
  SaveHistory();
  ReleaseInstance();
}

void ShapesManager::OnApplicationPause(bool paused) {
  if (paused) SaveHistory();
}

// A desktop window closes without pausing first, and by the time the manager is destroyed the
// settings store may be gone: quitting is a save point of its own.
void ShapesManager::OnApplicationQuit() { SaveHistory(); }

BRAMBLET_REGISTER(ShapesManager, "Tintwell.ShapesManager", engine::Component) {
  t.Field("selectedAlbum", &ShapesManager::selectedAlbum);
  t.Field("albums", &ShapesManager::albums);
  t.Method("LoadHistory", &ShapesManager::LoadHistory);
  t.Method("SaveHistory", &ShapesManager::SaveHistory);
}

}  // namespace Tintwell
