/*
 * Collects triangles into shared vertex and index arrays, with commands that record the texture,
 * blend mode and clip for each run. Quad goes through Triangles, which joins a run to the previous
 * command when their state matches, so batches shrink without changing the drawing order. Each
 * PushClip needs a matching PopClip, and Clear starts a new list.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::Triangles(const Texture* texture, std::span<const DrawVertex> vertices, std::span<const int> indices,
                         BlendMode blend) {
  if (vertices.empty() || indices.empty()) return;
  Command c;
  c.texture = texture;
  c.blend = blend;
  c.firstVertex = static_cast<int>(vertices_.size());
  c.vertexCount = static_cast<int>(vertices.size());
  c.firstIndex = static_cast<int>(indices_.size());
  c.indexCount = static_cast<int>(indices.size());
  c.clipped = !clipStack_.empty();
  // The clip is copied, so later pushes and pops do not change recorded commands.
  c.clip = c.clipped ? clipStack_.back() : ClipRect{};
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  // Consecutive commands with the same state merge into one batch.
  if (!commands_.empty()) {
    Command& last = commands_.back();
    bool sameClip = last.clipped == c.clipped &&
                    (!c.clipped || (last.clip.x == c.clip.x && last.clip.y == c.clip.y && last.clip.width == c.clip.width &&
                                    last.clip.height == c.clip.height));
    if (last.texture == c.texture && last.blend == c.blend && sameClip &&
        last.firstVertex + last.vertexCount == c.firstVertex && last.firstIndex + last.indexCount == c.firstIndex) {
      // The new indices count from their own first vertex and must now count from the batch's. If
      // the batch holds 4 vertices, 0, 1, 2 become 4, 5, 6. This must happen before vertexCount
      // grows.
      for (int i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) indices_[static_cast<std::size_t>(i)] += last.vertexCount;
      last.vertexCount += c.vertexCount;
      last.indexCount += c.indexCount;
      return;
    }
  }
  commands_.push_back(c);
}

void DrawList::Quad(const Texture* texture, const Vector2 corners[4], Rect uv, Color color, BlendMode blend) {
  const DrawVertex v[4] = {
      {corners[0], {uv.xMin(), uv.yMin()}, color},
      {corners[1], {uv.xMax(), uv.yMin()}, color},
      {corners[2], {uv.xMax(), uv.yMax()}, color},
      {corners[3], {uv.xMin(), uv.yMax()}, color},
  };
  static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
  Triangles(texture, v, idx, blend);
}

void DrawList::PushClip(ClipRect r) {
  if (!clipStack_.empty()) {
    const ClipRect& o = clipStack_.back();
    int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    int x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
    // Rectangles that do not overlap give a size of 0, never a negative one: 0..10 and 20..30 give
    // x0 = 20, x1 = 10 and width 0.
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  clipStack_.push_back(r);
}

void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  // Dropping leftover clips keeps an unmatched PushClip from affecting the next frame.
  clipStack_.clear();
}

}  // namespace engine
