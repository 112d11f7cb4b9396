#pragma once
// EP_DrawPadRT: the drawing pad of "FreeDraw/FreeDraw". The canvas is a render target the
// size of the shown rectangle (times textureScale), shown by the RawImage on this object; each
// stamp is the brush picture tinted with the current colour, a square of currentBrushSize.
// Pen (rawBrushSize, the chosen colour) and eraser (eraserBrushSizeScale times larger, the
// canvas colour); the palette works with the pen only and the pen's colour survives the eraser.
// Clear, undo and redo over canvas snapshots (SnapshotHistory), the tool box that slides away,
// and the back key (or the back button) to the kids menu.
//
// Clear empties the page at once. A parent can turn on a question first (the stored setting
// "DrawPadConfirmClear" = 1, a switch of the home hub's settings pop-up), read when the pad
// opens: then Clear shows a dialog with a yes and a no button; while it shows, its dimming
// layer takes every press, so nothing draws behind it, and the back key closes it instead of
// leaving.

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "games/drawpad/draw_pad_base.h"
#include "games/drawpad/snapshot_history.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class RenderTexture;
class Texture;
}  // namespace engine

namespace bramblet {

class EP_DrawPadRT : public DrawPadBase {
 public:
  // The settings key of the clear confirmation (1: ask; 0 or missing: clear at once).
  static constexpr const char* kConfirmClearKey = "DrawPadConfirmClear";

  engine::Color canvasColorRaw = engine::Color::white();
  engine::Color currentColor = engine::Color::black();
  engine::Color savedColor = engine::Color::black();  // the pen's colour while the eraser is on
  float rawBrushSize = 6;
  float eraserBrushSizeScale = 4;

  std::shared_ptr<engine::Texture> brush;  // its alpha is the stamp's shape
  engine::Handle<engine::GameObject> toolBox;
  engine::Handle<engine::GameObject> colorShadow;  // the marker behind the chosen colour
  engine::Handle<engine::GameObject> btnPen;
  engine::Handle<engine::GameObject> btnEraser;
  engine::Handle<engine::GameObject> currentTool;  // btnPen or btnEraser (authored start tool)
  bool isToolBoxOpen = true;
  // How far the tool box slides (canvas units, up when it opens, down when it closes).
  float toolBoxSlide = 100;
  // The tab's chevron: it points down while the box is open and up while it is closed.
  engine::Handle<engine::GameObject> switchIcon;

  int maxHistoryRT = 20;                                      // snapshots at most
  int historyBudgetBytes = 96 * 1024 * 1024;                  // snapshot pixels at most
  engine::Handle<engine::GameObject> clearDialog;             // the confirmation (hidden)
  std::shared_ptr<engine::AudioClip> clearSound;              // the canvas wiped clean

  const std::shared_ptr<engine::RenderTexture>& rtSource() const { return rtSource_; }
  SnapshotHistory& historyRT() { return history_; }
  int totalHistoryRT() const { return history_.position; }
  bool clearDialogShown() const;

  void ChangeCurrentColorTo(engine::Color color);
  void ChangeCanvasColorTo(engine::Color color);
  void ClearCanvas();
  void ChangeToolTo(std::string toolName);

  // Buttons.
  void OnClickPen();
  void OnClickEraser();
  void OnClickColor(engine::Image* button);
  void OnClickClear();    // asks first (see above), else clears at once
  void ConfirmClear();    // the dialog's yes: fills with the canvas colour, empties the history
  void CancelClear();     // the dialog's no
  void OnClickUndo();
  void OnClickRedo();
  void OnClickSwitch();
  void GoBack();          // the back button: the kids menu

  // The snapshots (public for tests).
  void AddToHistoryRT();
  void KeepForUndo();

  engine::Routine HideDialogLater();

  void Start() override;

 protected:
  void ColorThePoint(float x, float y) override;
  int SamplesPerSegment(float distance) const override;
  void OnGestureBegin() override { KeepForUndo(); }
  void OnGestureEnd() override { AddToHistoryRT(); }
  bool OnBackKey() override;
  void ResizeCanvas(int width, int height) override;

 private:
  void DoClear();
  void SetToolOpacity(engine::GameObject* tool, float alpha);
  void ShowCanvas();

  std::shared_ptr<engine::RenderTexture> rtSource_;
  SnapshotHistory history_;
  bool dialogOpen_ = false;
  bool confirmClear_ = false;  // the parent's switch as stored when the pad opened
};

}  // namespace bramblet
