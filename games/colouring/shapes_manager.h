#pragma once
// Tintwell.ShapesManager: the albums of line drawings ("shapes") and the paint history of each.
// A history is the only stored form of a child's colouring: each time an album is opened, fresh
// working copies of its drawings are made (ShapesCanvas) and the history is replayed onto them
// with the flood fill. One instance survives scene loads; a later copy destroys itself.

#include <memory>
#include <string>
#include <vector>

#include "games/colouring/color32.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/singleton.h"
#include "engine/reflect/field_codec.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace engine {
class Sprite;
}

namespace Tintwell {

class ShapesManager : public engine::Component, public engine::Singleton<ShapesManager> {
 public:
  // One bucket fill: the seed as tapped (texture pixels, fraction kept so a replay truncates to
  // the same pixel) and the colours painted and replaced.
  struct HistoryElement {
    engine::Vector2 position;
    Color32 newColor;
    Color32 oldColor;
  };

  // The ordered fills of one shape. Elements 0 .. pointer are applied on the working copy,
  // pointer + 1 .. end are the redo tail; pointer is -1 when none is applied. With an empty list
  // pointer may hold any value (a never-coloured shape loads with 0) and nothing indexes the list.
  class History {
   public:
    std::vector<HistoryElement> elements;  // oldest first
    int pointer = -1;
    // The on-screen image whose sprite holds this shape's working copy (set by ShapesCanvas).
    engine::Handle<engine::Image> imageReference;

    // Drops the redo tail, appends the element (pointer then indexes it), refreshes the buttons.
    void AddToHistory(const HistoryElement& element);
    // Unpaints the last applied element (a fill from its new colour back to its old one, without
    // history) and moves pointer back; nothing when no element is applied.
    void Undo(bool playFillSFX);
    // Re-applies the next element of the redo tail and moves pointer forward; nothing when there
    // is none.
    void Redo(bool playFillSFX);
    // Empties the list; pointer -1.
    void Reset();

    // The texture of imageReference's sprite (null when any link is missing).
    std::shared_ptr<engine::Texture> Texture() const;
  };

  struct Shape {
    bool showContents = true;  // an authoring flag only
    std::shared_ptr<engine::Sprite> sprite;
    History history;  // never authored: loaded from the settings store

    static void Describe(engine::RecordFields<Shape>& f) {
      f.Field("showContents", &Shape::showContents);
      f.Field("sprite", &Shape::sprite);
    }
  };

  struct Album {
    engine::Vector3 shapeScale{1, 1, 1};  // x and y scale every shape image
    engine::Vector3 shapeOffset{0, 0, 0};  // world position of every shape image
    std::vector<Shape> shapes;
    int lastSelectedShape = 0;  // the shape on screen; never stored

    static void Describe(engine::RecordFields<Album>& f) {
      f.Field("shapeScale", &Album::shapeScale);
      f.Field("shapeOffset", &Album::shapeOffset);
      f.Field("shapes", &Album::shapes);
      f.Field("lastSelectedShape", &Album::lastSelectedShape);
    }
  };

  int selectedAlbum = 0;  // 0-based index into albums
 private:
  double unsavedSince_ = -1;  // unscaled time of the first change not yet saved; -1: none
 public:
  std::vector<Album> albums;

  // The selected album, and the history of its selected shape; null when either index is out
  // of range or there is no manager.
  Album* SelectedAlbum();
  static History* SelectedHistory();
  // The history of shape `shape` of album `album` (0-based); null when out of range.
  static History* HistoryAt(int album, int shape);

  // Replays the selected album's histories: for every shape, fills for elements 0 .. pointer
  // (all of them when pointer is past the end) without history or sound; the pixels change on
  // the next frame. Logs "加载画板<selectedAlbum>的历史".
  void LoadHistory();
  // Only on the instance: logs "Saving Data..." and stores the selected album (DataManager).
  // Runs on application pause and quit, on destruction and when the screen returns to the albums,
  // and kAutosaveSeconds after a change (a fill, undo, redo or clear), so that a program killed
  // or a window closed without a pause loses at most that much work.
  void SaveHistory();
  // A history of the running manager changed: its save is due kAutosaveSeconds later (unscaled
  // time); changes before then are written with it, in one save.
  static void NoteHistoryChanged();
  static constexpr double kAutosaveSeconds = 0.5;

  // Sets the interactable flags of the scene's "UndoButton" and "RedoButton" from a history:
  // both off when empty; undo on unless pointer is -1; redo on unless pointer is the last
  // element. Logs "Undefined Undo/Redo references" when either object is missing.
  static void CheckUnDoRedoButtonsStatus(const History& history);

  // Opens album albumNumber (1-based): creates the manager from "prefabs/ShapesManager<n>"
  // (logging "str=<path>"; its creation loads the stored histories) and the canvas from
  // "prefabs/ShapesCanvas", selects album n - 1, makes the working copies and replays the
  // histories. False (logged) when a template is missing or has no such album.
  static bool OpenAlbum(int albumNumber);
  // Leaving for the album choice: saves, then destroys "ShapesManager<n>(Clone)" and
  // "ShapesCanvas(Clone)" (both only when the first exists) so the next opening starts fresh.
  static void CloseAlbum();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace Tintwell
