#pragma once
// SnapshotHistory: the undo list of the render-texture pad, whole copies of the canvas.
//
// The list reads: the canvas before the first stroke, after stroke 1, after stroke 2, ...;
// `position` (totalHistoryRT) is the index of the snapshot the next stroke's end will add, so
// after k strokes it is k and undo shows snapshot k - 1. A press trims every snapshot from
// `position` on (a new branch after undos), appends the canvas as shown and moves `position`
// on; a release appends the canvas after the stroke.
//
// Two limits, the smaller wins: at most `maxCount` snapshots, and at most `budgetBytes` of
// snapshot pixels (4 bytes a pixel), so a large screen keeps fewer steps instead of growing
// without bound. Either way at least two snapshots are kept (one undo step), and reaching the
// limit drops the oldest. Dropped and trimmed snapshots are kept as spares for the next copies
// (counted in the budget), so strokes do not allocate whole canvases again and again.

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class RenderTexture;
}

namespace bramblet {

class SnapshotHistory {
 public:
  SnapshotHistory();
  ~SnapshotHistory();
  SnapshotHistory(const SnapshotHistory&) = delete;
  SnapshotHistory& operator=(const SnapshotHistory&) = delete;

  int maxCount = 20;
  std::size_t budgetBytes = 96u * 1024u * 1024u;
  int position = 0;  // totalHistoryRT

  int count() const { return static_cast<int>(list_.size()); }
  bool empty() const { return list_.empty(); }
  // How many snapshots of a canvas of this size the limits allow (at least 2).
  int Capacity(int width, int height) const;
  // Bytes of snapshot pixels held now, spares included.
  std::size_t bytes() const;
  // The snapshot at an index (oldest first), or null.
  const engine::RenderTexture* At(int index) const;

  // AddToHistoryRT: appends a copy of the canvas, dropping the oldest when full.
  void Add(const engine::RenderTexture& canvas);
  // KeepForUndo: trims from `position` on, appends the canvas, moves `position` on.
  void KeepForUndo(const engine::RenderTexture& canvas);
  // Moves back / forward one step and copies that snapshot onto the canvas; false (nothing
  // changes) with an empty list.
  bool Undo(engine::RenderTexture& canvas);
  bool Redo(engine::RenderTexture& canvas);
  // Releases every snapshot (and spare); position 0.
  void Clear();
  // The canvas changed size: every snapshot is redrawn at the new size the way the canvas
  // was (fitted, centred, the rest in `background`), then the oldest are dropped as the
  // limits for the new size require.
  void Resize(int width, int height, engine::Color background);

  // Where an old canvas of oldW x oldH lands in a new one of newW x newH: scaled to fit whole,
  // centred (target pixels, top-left origin).
  static engine::Rect FitRect(int oldW, int oldH, int newW, int newH);
  // Redraws `from` into `to` at FitRect over `background`.
  static void DrawFitted(const engine::RenderTexture& from, engine::RenderTexture& to, engine::Color background);

 private:
  std::unique_ptr<engine::RenderTexture> Take(int width, int height);
  void Release(std::unique_ptr<engine::RenderTexture> texture);
  void DropOldest();
  int CapacityFor(const engine::RenderTexture& canvas) const;

  std::deque<std::unique_ptr<engine::RenderTexture>> list_;
  std::vector<std::unique_ptr<engine::RenderTexture>> spares_;
};

}  // namespace bramblet
