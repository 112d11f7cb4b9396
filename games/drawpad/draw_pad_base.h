#pragma once
// DrawPadBase: what both drawing pads share: the canvas shown by a RawImage on this object,
// the pointers that draw on it and the smoothing of their strokes. The two pads differ in how
// a stamp reaches the pixels (EP_DrawPadRT: a tinted brush picture into a render target;
// EP_DrawPad: a soft disc into CPU pixels) and in what they keep for undo.
//
// Every finger draws its own stroke (its own last three samples), and so does the mouse, so
// two children drawing at once make two lines and lifting one finger never joins the other's
// line to a stray point. The mouse draws only while no finger is down, so a platform that
// reports a touch as a mouse press too never draws the same line twice.
//
// Multi-touch is switched on while a pad shows (the home hub switches it off for itself) and
// put back as it was when the pad goes.
//
// Input is mapped through the rectangle the canvas is shown in (the RawImage's rectangle on
// the screen): a canvas pixel is (p - rectangle corner) x canvas size / rectangle size, so the
// stroke lies under the finger whatever the canvas's resolution and position. When that
// rectangle changes size (the window is resized), the pad builds a canvas of the new size and
// carries the drawing over (ResizeCanvas).
//
// Canvas pixels: x from the left, y from the BOTTOM (like the pointer), so a stamp at (x, y)
// lands on texture row H - y.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/raycast_result.h"

namespace engine {
class RawImage;
}

namespace bramblet {

class DrawPadBase : public engine::Component {
 public:
  float textureScale = 1;      // canvas pixels per shown screen pixel
  int textureW = 0;            // canvas size in pixels (set when the pad starts)
  int textureH = 0;
  float currentBrushSize = 6;  // stamp side (or disc diameter) in canvas pixels

  // At most this many strokes at once: ten fingers and the mouse.
  static constexpr int kMaxStrokes = 11;
  static constexpr int kMouseStroke = -1;  // the mouse's pointer id

  // One pointer's stroke: its last three samples in canvas pixels.
  struct Stroke {
    int pointerId = 0;
    bool active = false;            // isStartDrawing: began on the canvas, not on a control
    bool isConnectingPaint = false; // at least one sample drawn
    engine::Vector2 currentTouchPos;
    engine::Vector2 previousTouchPos;
    engine::Vector2 previousPreviousTouchPos;
  };

  // Strokes being drawn now.
  int activeStrokeCount() const;
  const Stroke* FindStroke(int pointerId) const;

  // The rectangle the canvas is shown in, in screen pixels (origin bottom left), as of this
  // frame; the whole screen when the pad has no RawImage on a canvas.
  engine::Rect ShownRect() const { return shownRect_; }
  // Measures the shown rectangle again (done when the pad starts and when the screen size
  // changes).
  void MeasureShownRect();
  // A screen point in canvas pixels (y up), through ShownRect.
  engine::Vector2 ScreenToCanvas(engine::Vector2 screen) const;

  // The stroke machinery, public so tests can drive a pad without the event path.
  void OnPressDownDrawPad(int pointerId, engine::Vector2 screen);
  void OnDrawing(int pointerId, engine::Vector2 screen);
  void OnRelease(int pointerId);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Stamps the brush with its centre at a canvas point (y up).
  virtual void ColorThePoint(float x, float y) = 0;
  // Stamps along one segment: the pad's number of samples for a segment of this length.
  virtual int SamplesPerSegment(float distance) const = 0;
  // Called after each PaintOnPos (the CPU pad uploads there).
  virtual void AfterPaint() {}
  // The first stroke of a gesture begins / the last one ends (the snapshots of undo).
  virtual void OnGestureBegin() {}
  virtual void OnGestureEnd() {}
  // A new press of the back key; returns true when it ended the frame's work.
  virtual bool OnBackKey() { return false; }
  // The shown rectangle now needs a canvas of this size (canvas pixels).
  virtual void ResizeCanvas(int width, int height) = 0;

  // The canvas size the shown rectangle asks for now (at least 1 x 1).
  void WantedCanvasSize(int& width, int& height) const;
  // Ends every stroke without a gesture end (a resize or a clear cuts them).
  void CancelStrokes();
  engine::RawImage* shownImage() const;

  bool lastBackKey = false;

 private:
  // The hit list of the control test, kept so a press allocates nothing once it has grown.
  mutable std::vector<engine::RaycastResult> hits_;
  void PaintOnPos(Stroke& s);
  void ColorThePointOnCurve(engine::Vector2 start, engine::Vector2 end, engine::Vector2 control, int n);
  Stroke* Slot(int pointerId, bool create);
  bool OverControl(engine::Vector2 screen) const;
  void HandleTouches();
  void HandleMouse();

  std::array<Stroke, kMaxStrokes> strokes_{};
  engine::Rect shownRect_{0, 0, 1, 1};
  int measuredScreenW_ = -1, measuredScreenH_ = -1;
  bool multiTouchBefore_ = true;
};

}  // namespace bramblet
