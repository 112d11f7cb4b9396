/*
 * Runs one GUI pass per frame: Begin gathers pointers, the controls test them and record quads,
 * End frees released pointers, and Emit replays the quads. Controls have no objects; each is known
 * by its call number within the pass. Holds outlive the pass and tie a pointer to such a number,
 * so the sequence of control calls must stay the same while something is pressed.
 */
#include "engine/ui/gui_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/ui/gui.h"

namespace engine {

GuiLayer::GuiLayer() {
  pointers_.reserve(kMaxPointers);
  commands_.reserve(256);
}

Vector2 GuiLayer::ToGui(Vector2 screenTopLeft) const { return Gui::matrix.Inverse().Apply(screenTopLeft); }

// Two opposite corners suffice without rotation. The min and fabs keep the size positive when the
// matrix has a negative scale.
Rect GuiLayer::ToScreen(Rect r) const {
  Vector2 a = Gui::matrix.Apply({r.xMin(), r.yMin()});
  Vector2 b = Gui::matrix.Apply({r.xMax(), r.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void GuiLayer::Begin(int screenHeight) {
  pointers_.clear();
  float h = static_cast<float>(screenHeight);
  // The real mouse; fingers come as touches below (see input.h).
  if (Input::deviceMousePresent()) {
    Vector2 m = Input::deviceMousePosition();
    Pointer p;
    p.id = -1;
    // Input's y grows upwards, GUI y downwards: on a screen 1080 high, y = 1000 becomes 80. The
    // conversion uses Gui::matrix as it stands when Begin runs.
    p.gui = ToGui({m.x, h - m.y});
    p.down = Input::GetDeviceMouseButtonDown(0);
    p.up = Input::GetDeviceMouseButtonUp(0);
    p.held = Input::GetDeviceMouseButton(0);
    pointers_.push_back(p);
  }
  for (const Touch& t : Input::touches()) {
    if (pointers_.size() >= kMaxPointers) break;
    Pointer p;
    p.id = t.fingerId;
    p.gui = ToGui({t.position.x, h - t.position.y});
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.cancelled = t.phase == TouchPhase::Canceled;
    p.held = !p.up;
    pointers_.push_back(p);
  }
  // A pointer that is gone (or the mouse button no longer held) lets go of its control.
  for (Hold& hold : holds_) {
    if (hold.control == 0) continue;
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == hold.pointerId; });
    // A pointer released this frame keeps its hold, because the control still has to see the
    // release; End clears it afterwards.
    if (it == pointers_.end() || (!it->held && !it->up)) hold = {};
  }
  commands_.clear();
  nextControl_ = 0;
  Gui::color = Color::white();
  inPass_ = true;
}

void GuiLayer::End() {
  for (const Pointer& p : pointers_)
    if (p.up)
      if (Hold* h = HoldOf(p.id)) *h = {};
  inPass_ = false;
}

GuiLayer::Hold* GuiLayer::HoldOf(int pointerId) {
  for (Hold& h : holds_)
    if (h.control != 0 && h.pointerId == pointerId) return &h;
  return nullptr;
}

// Control 0 marks a free slot, which is why ids start at 1. Callers first check that the pointer
// holds nothing, so a pointer has one hold at most. Returns null when no slot is free.
GuiLayer::Hold* GuiLayer::Claim(int pointerId, int control) {
  for (Hold& h : holds_)
    if (h.control == 0) {
      h = {pointerId, control, 0, false};
      return &h;
    }
  return nullptr;
}

void GuiLayer::DrawTexture(Rect guiRect, const Texture* texture, Rect uv, Color tint) {
  if (tint.a <= 0 || guiRect.width == 0 || guiRect.height == 0) return;
  Rect s = ToScreen(guiRect);
  // Only the raw texture pointer is stored, so the texture must stay alive until Emit has run.
  Command c{texture, {{s.xMin(), s.yMin()}, {s.xMax(), s.yMin()}, {s.xMax(), s.yMax()}, {s.xMin(), s.yMax()}}, uv, tint};
  commands_.push_back(c);
}

void GuiLayer::DrawStyle(Rect guiRect, const GuiStyle& style, bool active) {
  const Texture* t = active && style.active ? style.active.get() : style.normal.get();
  if (t) DrawTexture(guiRect, t, {0, 0, 1, 1}, style.color * Gui::color);
  else if (style.fill.a > 0) DrawTexture(guiRect, nullptr, {0, 0, 1, 1}, style.fill * Gui::color);
}

bool GuiLayer::Button(Rect guiRect, const GuiStyle& style, const Texture* image) {
  int id = ++nextControl_;
  bool clicked = false, held = false;
  for (const Pointer& p : pointers_) {
    bool inside = guiRect.Contains(p.gui);
    Hold* h = HoldOf(p.id);
    // The first control called under a press claims it; later ones that overlap it find the
    // pointer taken. A press and release in the same frame still click, as the claim comes before
    // the test of p.up.
    if (p.down && inside && !h) h = Claim(p.id, id);
    if (!h || h->control != id) continue;
    if (p.up) clicked = clicked || (inside && !p.cancelled);
    else held = true;
  }
  DrawStyle(guiRect, style, held);
  if (image) DrawTexture(guiRect, image, {0, 0, 1, 1}, Gui::color);
  return clicked;
}

float GuiLayer::HorizontalSlider(Rect r, float value, float left, float right, const GuiStyle& slider,
                                 const GuiStyle& thumb) {
  int id = ++nextControl_;
  float thumbW = std::min(thumb.fixedWidth > 0 ? thumb.fixedWidth : r.height, r.width);
  float thumbH = thumb.fixedHeight > 0 ? thumb.fixedHeight : r.height;
  float travel = r.width - thumbW;
  float span = right - left;
  // Only the thumb position is clamped; an untouched value outside the range is returned as it
  // came. Dividing by a signed span lets left be greater than right.
  float t = span != 0 ? Mathf::Clamp01((value - left) / span) : 0;
  float thumbX = r.x + t * travel;
  bool held = false;
  for (const Pointer& p : pointers_) {
    bool inside = r.Contains(p.gui);
    Hold* h = HoldOf(p.id);
    if (p.down && inside && !h) {
      h = Claim(p.id, id);
      // Grabbing the thumb keeps it under the finger where it was taken; a press on the track
      // first brings the thumb's centre to the finger.
      if (h) h->grabOffset = p.gui.x >= thumbX && p.gui.x < thumbX + thumbW ? p.gui.x - (thumbX + thumbW * 0.5f) : 0;
    }
    if (!h || h->control != id) continue;
    held = held || !p.up;
    // Inverse of the thumbX formula. With x = 0, width 200, thumb 40 and range 0 to 100, value 50
    // puts the thumb at 80. A press at 90 stores offset -10 and gives (90 + 10 - 20) / 160 = 0.5,
    // so nothing jumps; a press at 140 on the track gives 120 / 160, value 75.
    float nt = travel > 0 ? Mathf::Clamp01((p.gui.x - h->grabOffset - thumbW * 0.5f - r.x) / travel) : 0;
    t = nt;
    value = left + nt * span;
    thumbX = r.x + t * travel;
  }
  DrawStyle(r, slider, false);
  DrawStyle({thumbX, r.y + (r.height - thumbH) * 0.5f, thumbW, thumbH}, thumb, held);
  return value;
}

void GuiLayer::Emit(DrawList& list, float sx, float sy) const {
  for (const Command& c : commands_) {
    Vector2 k[4];
    for (int i = 0; i < 4; ++i) k[i] = {c.corners[i].x * sx, c.corners[i].y * sy};
    list.Quad(c.texture, k, c.uv, c.color);
  }
}

}  // namespace engine
