/*
 * Turns pointer events into soft dabs stamped on a texture. Each event's screen point is converted
 * to a texture pixel, and Line fills the way from the previous pixel with overlapping dabs. The
 * shared state is the current ink, the last pixel and a flag telling whether that pixel can be
 * joined to; Awake creates the texture before any painting.
 */
#include "showcase/doodle_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle_texture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/render_texture.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raw_image.h"

namespace bramblet::gallery {
namespace {

// The art style's base colours, one per stroke.
constexpr engine::Color kInks[] = {
    {0.357f, 0.753f, 0.941f, 1},  // sky blue
    {1.0f, 0.420f, 0.420f, 1},    // coral red
    {0.482f, 0.796f, 0.306f, 1},  // grass green
    {0.710f, 0.612f, 0.941f, 1},  // lavender
    {1.0f, 0.663f, 0.302f, 1},    // soft orange
    {1.0f, 0.608f, 0.784f, 1},    // pink
};

}  // namespace

void DoodlePad::Awake() {
  // The clamped sizes are written back to the fields, so a width of 0 becomes 8 and 5000 becomes
  // 2048.
  textureWidth = std::clamp(textureWidth, 8, 2048);
  textureHeight = std::clamp(textureHeight, 8, 2048);
  canvas_ = std::make_shared<engine::RenderTexture>(textureWidth, textureHeight);
  canvas_->name = "Gallery doodle pad";
  Clear();
  DrawSample();
  if (auto* raw = GetComponent<engine::RawImage>()) raw->texture = canvas_;
}

void DoodlePad::Clear() {
  if (canvas_) canvas_->Clear(paper);
  // Forgetting the last point keeps a drag in progress from drawing a line across the wiped pad.
  hasLast_ = false;
}

void DoodlePad::DrawSample() {
  if (!canvas_) return;
  const float w = static_cast<float>(canvas_->width()), h = static_cast<float>(canvas_->height());
  ink_ = kInks[0];
  engine::Vector2 last{w * 0.12f, h * 0.62f};
  for (int i = 1; i <= 24; ++i) {
    float t = static_cast<float>(i) / 24.0f;
    // One full sine wave in 24 pieces. On a 400 x 220 texture it runs from x = 48 to x = 352 and,
    // as y counts downwards, rises from y = 136.4 to 101.2 at a quarter of the way.
    engine::Vector2 p{w * (0.12f + 0.76f * t), h * (0.62f - 0.16f * std::sin(t * 2.0f * engine::kPi))};
    Line(last, p);
    last = p;
  }
  for (int i = 0; i < 3; ++i) {
    ink_ = kInks[static_cast<std::size_t>(i) + 1];
    Dab({w * (0.3f + 0.2f * static_cast<float>(i)), h * 0.28f});
  }
  hasLast_ = false;
}

// Fills `out` even for a point outside the rect, which lets OnDrag follow a stroke past the edge;
// without a usable rect or texture `out` is left alone.
bool DoodlePad::ToPixel(engine::Vector2 screen, engine::Vector2& out) const {
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt || !canvas_) return false;
  engine::Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return false;
  engine::Vector2 local = rt->InverseTransformPoint(screen);
  float u = (local.x - r.x) / r.width;
  // Local y grows upwards but texture rows count down, so the top edge gives v = 0 and the bottom
  // edge v = 1.
  float v = (r.yMax() - local.y) / r.height;  // down from the top edge
  out = {u * static_cast<float>(canvas_->width()), v * static_cast<float>(canvas_->height())};
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

void DoodlePad::Dab(engine::Vector2 p) {
  const float d = brushPixels;
  canvas_->Stamp(engine::DefaultParticleTexture(), engine::Rect{p.x - d / 2, p.y - d / 2, d, d}, ink_);
}

void DoodlePad::OnPointerDown(engine::PointerEventData& e) {
  engine::Vector2 p;
  if (!ToPixel(e.position, p)) return;
  // The count is not reset by Clear, so the colours go on in turn; with six inks the seventh
  // stroke has the first colour again.
  ink_ = kInks[static_cast<std::size_t>(strokes_) % std::size(kInks)];
  ++strokes_;
  Dab(p);
  last_ = p;
  hasLast_ = true;
}

void DoodlePad::OnInitializePotentialDrag(engine::PointerEventData& e) {
  // Paint from the first movement: a drawing pad has no use for the drag threshold.
  e.useDragThreshold = false;
}

void DoodlePad::OnDrag(engine::PointerEventData& e) {
  engine::Vector2 p;
  bool inside = ToPixel(e.position, p);
  // No point to join to, as after Clear in mid-stroke: start afresh with a single dab, and only
  // once the pointer is inside.
  if (!hasLast_) {
    if (inside) Dab(p);
    last_ = p;
    hasLast_ = inside;
    return;
  }
  Line(last_, p);
  last_ = p;
}

void DoodlePad::Line(engine::Vector2 from, engine::Vector2 to) {
  // Dabs a quarter of the brush apart make a smooth line however fast the finger moves.
  engine::Vector2 step = to - from;
  float spacing = std::max(1.0f, brushPixels * 0.25f);
  // With an 18 pixel brush the spacing is 4.5, so a 45 pixel move takes 10 dabs. Beyond 512 dabs
  // they spread wider instead, which bounds the work per event; a move of zero length gives none
  // and skips the division below.
  int dabs = std::min(512, static_cast<int>(std::ceil(step.Length() / spacing)));
  for (int i = 1; i <= dabs; ++i) Dab(from + step * (static_cast<float>(i) / static_cast<float>(dabs)));
}

BRAMBLET_REGISTER(DoodlePad, "Gallery.DoodlePad", engine::Component) {
  t.Field("textureWidth", &DoodlePad::textureWidth);
  t.Field("textureHeight", &DoodlePad::textureHeight);
  t.Field("brushPixels", &DoodlePad::brushPixels);
  t.Field("paper", &DoodlePad::paper);
  t.Method("Clear", &DoodlePad::Clear);
}

}  // namespace bramblet::gallery
