/*
 * Stores whole copies of a canvas and writes one of them back on undo or redo. A stroke calls
 * KeepForUndo before it and Add after it; Undo and Redo only move `position` and copy. Textures go
 * round: what leaves the list through Release may become a spare, and Take hands a spare of the
 * right size to the next copy. Add, Release and Resize share the limit that Capacity works out.
 */
#include "games/drawpad/snapshot_history.h"

#include <algorithm>

#include "engine/render/render_texture.h"

namespace bramblet {

namespace {

std::size_t PixelBytes(int width, int height) {
  return static_cast<std::size_t>(std::max(0, width)) * static_cast<std::size_t>(std::max(0, height)) * 4u;
}

}  // namespace

SnapshotHistory::SnapshotHistory() = default;
SnapshotHistory::~SnapshotHistory() = default;

int SnapshotHistory::Capacity(int width, int height) const {
  // At least 1 byte, so an empty canvas does not divide by zero. With the default limits a 1920 x
  // 1080 canvas takes 8294400 bytes and the budget allows 12 snapshots; at 1024 x 768 it would
  // allow 32, and maxCount cuts that to 20.
  const std::size_t each = std::max<std::size_t>(1, PixelBytes(width, height));
  const std::size_t byBudget = budgetBytes / each;
  const int limit = static_cast<int>(std::min<std::size_t>(byBudget, static_cast<std::size_t>(std::max(2, maxCount))));
  return std::max(2, std::min(limit, std::max(2, maxCount)));
}

int SnapshotHistory::CapacityFor(const engine::RenderTexture& canvas) const {
  return Capacity(canvas.width(), canvas.height());
}

std::size_t SnapshotHistory::bytes() const {
  std::size_t total = 0;
  for (const auto& t : list_) total += PixelBytes(t->width(), t->height());
  for (const auto& t : spares_) total += PixelBytes(t->width(), t->height());
  return total;
}

const engine::RenderTexture* SnapshotHistory::At(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return list_[static_cast<std::size_t>(index)].get();
}

// A reused spare still holds its old pixels, so the caller must overwrite the whole texture, as
// Add does with CopyFrom.
std::unique_ptr<engine::RenderTexture> SnapshotHistory::Take(int width, int height) {
  for (auto it = spares_.begin(); it != spares_.end(); ++it)
    if ((*it)->width() == width && (*it)->height() == height) {
      std::unique_ptr<engine::RenderTexture> t = std::move(*it);
      spares_.erase(it);
      return t;
    }
  return std::make_unique<engine::RenderTexture>(width, height);
}

void SnapshotHistory::Release(std::unique_ptr<engine::RenderTexture> texture) {
  if (!texture) return;
  // A spare is kept only while snapshots and spares together stay within the limits.
  const int capacity = CapacityFor(*texture);
  // The texture must already be out of list_: otherwise count() would include it, and a full list
  // would free it instead of keeping it.
  if (count() + static_cast<int>(spares_.size()) < capacity) spares_.push_back(std::move(texture));
}

void SnapshotHistory::DropOldest() {
  if (list_.empty()) return;
  std::unique_ptr<engine::RenderTexture> oldest = std::move(list_.front());
  list_.pop_front();
  Release(std::move(oldest));
}

void SnapshotHistory::Add(const engine::RenderTexture& canvas) {
  // Dropping comes before Take, so the oldest snapshot's texture can be the one the new copy is
  // written into.
  const int capacity = CapacityFor(canvas);
  while (count() >= capacity) DropOldest();
  // Spares beyond what the list may still grow into are freed.
  while (!spares_.empty() && count() + static_cast<int>(spares_.size()) > capacity) spares_.pop_back();
  std::unique_ptr<engine::RenderTexture> copy = Take(canvas.width(), canvas.height());
  copy->CopyFrom(canvas);
  list_.push_back(std::move(copy));
}

void SnapshotHistory::KeepForUndo(const engine::RenderTexture& canvas) {
  if (!list_.empty()) {
    // After two strokes and one undo `position` is 1: snapshots 2 and 1 go, snapshot 0 stays, and
    // the canvas as shown becomes the new snapshot 1.
    while (count() > std::max(0, position)) {
      std::unique_ptr<engine::RenderTexture> last = std::move(list_.back());
      list_.pop_back();
      Release(std::move(last));
    }
  }
  Add(canvas);
  // In a full list the Add at the stroke's end drops the front, so the index stays on the last
  // slot: 19 for a capacity of 20.
  position = std::min(position + 1, CapacityFor(canvas) - 1);
}

bool SnapshotHistory::Undo(engine::RenderTexture& canvas) {
  if (list_.empty()) return false;
  // At the first snapshot this stays at 0, copies it again and still returns true.
  position = std::clamp(position - 1, 0, count() - 1);
  canvas.CopyFrom(*list_[static_cast<std::size_t>(position)]);
  return true;
}

bool SnapshotHistory::Redo(engine::RenderTexture& canvas) {
  if (list_.empty()) return false;
  position = std::clamp(position + 1, 0, count() - 1);
  canvas.CopyFrom(*list_[static_cast<std::size_t>(position)]);
  return true;
}

void SnapshotHistory::Clear() {
  list_.clear();
  spares_.clear();
  position = 0;
}

engine::Rect SnapshotHistory::FitRect(int oldW, int oldH, int newW, int newH) {
  if (oldW <= 0 || oldH <= 0) return {0, 0, static_cast<float>(newW), static_cast<float>(newH)};
  // The smaller ratio keeps the whole picture visible: 800 x 600 into 1200 x 600 gives scale 1 and
  // a rectangle at x 200, y 0.
  const float scale = std::min(static_cast<float>(newW) / static_cast<float>(oldW), static_cast<float>(newH) / static_cast<float>(oldH));
  const float w = static_cast<float>(oldW) * scale, h = static_cast<float>(oldH) * scale;
  return {(static_cast<float>(newW) - w) * 0.5f, (static_cast<float>(newH) - h) * 0.5f, w, h};
}

void SnapshotHistory::DrawFitted(const engine::RenderTexture& from, engine::RenderTexture& to, engine::Color background) {
  to.Clear(background);
  to.Stamp(&from, FitRect(from.width(), from.height(), to.width(), to.height()), engine::Color::white(), engine::BlendMode::None);
}

void SnapshotHistory::Resize(int width, int height, engine::Color background) {
  // Take matches exact sizes, so spares of the old size would only use up memory.
  spares_.clear();
  for (auto& snapshot : list_) {
    if (snapshot->width() == width && snapshot->height() == height) continue;
    auto resized = std::make_unique<engine::RenderTexture>(width, height);
    DrawFitted(*snapshot, *resized, background);
    snapshot = std::move(resized);
  }
  const int capacity = Capacity(width, height);
  while (count() > capacity) {
    list_.pop_front();
    // Each index shifts down by one when the front goes, so `position` follows to stay on the same
    // snapshot.
    position = std::max(0, position - 1);
  }
  position = std::min(position, std::max(0, capacity - 1));
}

}  // namespace bramblet
