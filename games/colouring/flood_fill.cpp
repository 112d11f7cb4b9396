#include "games/colouring/flood_fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "games/colouring/shapes_manager.h"
#include "games/colouring/tintwell_audio_clips.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/texture.h"
#include "kit/tessera_audio_clips.h"

namespace Tintwell {

namespace {

// Pixels are read and written as whole 32-bit words straight in the byte array: the type may
// alias any object, and a Bitmap's rows start on the allocation's alignment (rows are packed
// four bytes a pixel), so every word is aligned.
using PixelWord = std::uint32_t __attribute__((__may_alias__));

// Click coordinates become pixels by truncation toward zero; values no int can hold are refused.
bool TruncateCoordinate(float v, int& out) {
  if (!std::isfinite(v) || std::fabs(v) > 1.0e9f) return false;
  out = static_cast<int>(v);
  return true;
}

// Four pixels compared at once (plain vector arithmetic the compiler maps onto the target's
// SIMD registers, or onto scalar words where there are none).
using PixelBlock = std::uint32_t __attribute__((vector_size(16)));
using WordBlock = std::uint64_t __attribute__((vector_size(16)));

inline PixelBlock LoadBlock(const PixelWord* p) {
  PixelBlock b;
  std::memcpy(&b, p, sizeof b);
  return b;
}

// True when some lane of a comparison result is set.
inline bool AnyLane(PixelBlock mask) {
  WordBlock words;
  std::memcpy(&words, &mask, sizeof words);
  return (words[0] | words[1]) != 0;
}

// A seed queue that has handed out this many seeds is compacted (the handed-out front dropped)
// once they are at least half of it, so it holds about the live frontier of the fill rather
// than every seed the fill ever made (a one-pixel comb made tens of megabytes of them).
constexpr std::size_t kCompactAfter = 4096;

// One row next to the span being recoloured: where runs of old pixels start in it, each start
// becoming a seed.
struct NeighbourRow {
  const PixelWord* row = nullptr;  // null: outside the picture
  int y = 0;
  bool inRun = false;  // the previous column looked at was old

  // One pixel at column x.
  inline void Look(int x, std::uint32_t old, const FillSeed& parent, std::vector<FillSeed>& queue) {
    const bool isOld = row[x] == old;
    if (isOld && !inRun) queue.push_back({x, y, parent.parentRow, parent.parentLeft, 0});
    inRun = isOld;
  }
  // Lanes set where columns x .. x + 3 differ from the run state (old in a run, not old out of
  // one): a block with none starts and ends no run.
  inline PixelBlock Changes(int x, PixelBlock oldBlock, PixelBlock runLanes) const {
    return static_cast<PixelBlock>(LoadBlock(row + x) == oldBlock) ^ runLanes;
  }
};

// Recolours old pixels of `row` from x up to `end` (exclusive) or the first pixel that is not
// old, whichever comes first, and returns where it stopped; the rows above and below are
// looked at where kAbove / kBelow say. Sixteen pixels at a time while all are old and neither
// looked-at row starts or ends a run among them, which is nearly all of a large region; the
// rest one pixel at a time.
template <bool kAbove, bool kBelow>
int RecolourRun(PixelWord* row, int x, int end, std::uint32_t oldPx, std::uint32_t newPx, NeighbourRow& above,
                NeighbourRow& below, const FillSeed& self, std::vector<FillSeed>& queue) {
  const PixelBlock oldBlock = PixelBlock{} + oldPx;
  const PixelBlock newBlock = PixelBlock{} + newPx;
  for (;;) {
    const PixelBlock aboveRun = above.inRun ? ~PixelBlock{} : PixelBlock{};
    const PixelBlock belowRun = below.inRun ? ~PixelBlock{} : PixelBlock{};
    for (; x + 16 <= end; x += 16) {
      PixelBlock odd{};
      for (int k = 0; k < 16; k += 4) {
        odd |= static_cast<PixelBlock>(LoadBlock(row + x + k) != oldBlock);
        if constexpr (kAbove) odd |= above.Changes(x + k, oldBlock, aboveRun);
        if constexpr (kBelow) odd |= below.Changes(x + k, oldBlock, belowRun);
      }
      if (AnyLane(odd)) break;
      for (int k = 0; k < 16; k += 4) std::memcpy(row + x + k, &newBlock, sizeof newBlock);
    }
    // A block that needs a closer look, or the last pixels before `end`: one at a time, up to
    // sixteen.
    const int stop = std::min(end, x + 16);
    for (; x < stop; ++x) {
      if (row[x] != oldPx) return x;
      row[x] = newPx;
      if constexpr (kAbove) above.Look(x, oldPx, self, queue);
      if constexpr (kBelow) below.Look(x, oldPx, self, queue);
    }
    if (x >= end) return x;
  }
}

// RecolourRun for the rows that exist and are to be looked at.
int RecolourRunOn(bool lookAbove, bool lookBelow, PixelWord* row, int x, int end, std::uint32_t oldPx,
                  std::uint32_t newPx, NeighbourRow& above, NeighbourRow& below, const FillSeed& self,
                  std::vector<FillSeed>& queue) {
  if (lookAbove && lookBelow) return RecolourRun<true, true>(row, x, end, oldPx, newPx, above, below, self, queue);
  if (lookAbove) return RecolourRun<true, false>(row, x, end, oldPx, newPx, above, below, self, queue);
  if (lookBelow) return RecolourRun<false, true>(row, x, end, oldPx, newPx, above, below, self, queue);
  return RecolourRun<false, false>(row, x, end, oldPx, newPx, above, below, self, queue);
}

}  // namespace

FillBounds ScanlineFill(engine::Bitmap& pixels, int x0, int y0, Color32 newColor, Color32 oldColor,
                        std::vector<FillSeed>& queue) {
  FillBounds bounds;
  const int w = pixels.width;
  const int h = pixels.height;
  if (w <= 0 || h <= 0 || pixels.rgba.size() < static_cast<std::size_t>(w) * h * 4) return bounds;
  if (y0 < 0 || y0 >= h || x0 < -1 || x0 >= w) return bounds;
  if (newColor == oldColor) return bounds;  // would refill its own pixels for ever

  const std::uint32_t oldPx = oldColor.Packed();
  const std::uint32_t newPx = newColor.Packed();
  auto* base = reinterpret_cast<PixelWord*>(pixels.rgba.data());
  const std::size_t stride = static_cast<std::size_t>(w);
  int minX = w, minY = h, maxX = -1, maxY = -1;

  // First in, first out. Each seed gives one span: the walk left from the seed over old pixels,
  // then one pass rightwards from the pixel after the walk stopped that recolours the span and,
  // in the same loop, queues a seed at the first pixel of every run of old pixels directly above
  // and below it (within the span's columns), as the pixel-by-pixel scan does. The row the seed
  // came from holds the new colour over its parent span's columns, so it can start no run there
  // and is not looked at in them. Only the order in which the seeds enter the queue differs
  // from that scan, and the region a fill reaches does not depend on that order.
  queue.clear();
  queue.push_back({x0, y0, -1, 0, 0});
  std::size_t head = 0;
  while (head < queue.size()) {
    if (head >= kCompactAfter && head * 2 >= queue.size()) {
      queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
      head = 0;
    }
    const FillSeed seed = queue[head++];
    const int y = seed.y;
    PixelWord* row = base + static_cast<std::size_t>(y) * stride;

    int left = seed.x;
    while (left >= 0 && row[left] == oldPx) --left;
    ++left;
    if (left >= w || row[left] != oldPx) continue;

    NeighbourRow above{y > 0 ? row - stride : nullptr, y - 1};
    NeighbourRow below{y + 1 < h ? row + stride : nullptr, y + 1};
    // Seeds found from this span carry it as their parent; its right end is filled in once the
    // pass has found it.
    const FillSeed self{0, 0, y, left, 0};
    const std::size_t firstChild = queue.size();
    const bool parentAbove = seed.parentRow == y - 1, parentBelow = seed.parentRow == y + 1;
    const int skipFrom = seed.parentLeft, skipTo = seed.parentRight;

    int x = left;
    for (;;) {
      // The pass in pieces: before, over and after the parent span's columns.
      const bool overParent = (parentAbove || parentBelow) && x >= skipFrom && x < skipTo;
      const int end = overParent ? skipTo : (parentAbove || parentBelow) && x < skipFrom ? std::min(skipFrom, w) : w;
      if (overParent) (parentAbove ? above : below).inRun = false;
      const bool lookAbove = above.row && !(overParent && parentAbove);
      const bool lookBelow = below.row && !(overParent && parentBelow);
      const int stopped = RecolourRunOn(lookAbove, lookBelow, row, x, end, oldPx, newPx, above, below, self, queue);
      x = stopped;
      if (stopped < end || end >= w) break;
    }
    const int right = x;
    for (std::size_t i = firstChild; i < queue.size(); ++i) queue[i].parentRight = right;

    minX = std::min(minX, left);
    maxX = std::max(maxX, right - 1);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  if (maxX >= 0) bounds = {minX, minY, maxX + 1, maxY + 1};
  return bounds;
}

bool FloodFill::IsAllowed(Color32 c) const {
  return std::find(allowedColors.begin(), allowedColors.end(), c) != allowedColors.end();
}

void FloodFill::Fill(std::shared_ptr<engine::Texture> texture2D, engine::Vector2 clickPoint, Color32 newColor,
                     Color32 oldColor, bool addToHistory, bool playFillSFX) {
  if (newColor == oldColor) return;
  if (!IsAllowed(oldColor)) return;
  if (!texture2D) {
    engine::Log::Warning("FloodFill: no texture to fill");
    return;
  }
  ++pendingRuns_;
  FillRun run{std::move(texture2D), clickPoint, newColor, oldColor, addToHistory, playFillSFX};
  if (ShapesManager* shapes = ShapesManager::Instance(); shapes && addToHistory) {
    run.album = shapes->selectedAlbum;
    if (const ShapesManager::Album* album = shapes->SelectedAlbum()) run.shape = album->lastSelectedShape;
  }
  StartCoroutine(FillCoroutine(std::move(run)));
}

void FloodFill::Fill(std::shared_ptr<engine::Texture> texture2D, engine::Vector2 clickPoint, engine::Color newColor,
                     engine::Color oldColor, bool addToHistory, bool playFillSFX) {
  Fill(std::move(texture2D), clickPoint, Color32::FromColor(newColor), Color32::FromColor(oldColor), addToHistory,
       playFillSFX);
}

engine::Routine FloodFill::FillCoroutine(FillRun run) {
  co_await engine::NextFrame{};
  --pendingRuns_;
  RunFill(run);
}

void FloodFill::RunFill(const FillRun& run) {
  // The texture's CPU pixels are the working array: the fill reads and rewrites them in place
  // (every read sees the run's own writes, as a separate copy would) and only the changed
  // rectangle is marked for upload, which the renderer sends before this frame is drawn.
  int x0 = 0, y0 = 0;
  if (TruncateCoordinate(run.clickPoint.x, x0) && TruncateCoordinate(run.clickPoint.y, y0)) {
    const FillBounds changed = ScanlineFill(run.texture->pixels(), x0, y0, run.newColor, run.oldColor, queue_);
    if (!changed.Empty()) run.texture->ApplyRegion(changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0);
    // An unusual region (a long comb) can grow the queue far beyond what ordinary drawings need;
    // that storage is given back rather than kept for the rest of the run.
    if (queue_.capacity() > kKeptQueueSeeds) std::vector<FillSeed>().swap(queue_);
  }

  if (run.addToHistory) {
    if (ShapesManager::History* history = ShapesManager::HistoryAt(run.album, run.shape)) {
      history->AddToHistory(ShapesManager::HistoryElement{run.clickPoint, run.newColor, run.oldColor});
    } else {
      engine::Log::Warning("FloodFill: no selected shape to record the fill in");
    }
  }
  if (run.playFillSFX) {
    // The colouring book's own service when its scene placed one; the kids side's otherwise.
    if (AudioClips* clips = AudioClips::Instance()) clips->PlayPoppingBubbleSFX();
    else if (Tessera::AudioClips* kids = Tessera::AudioClips::Instance()) kids->PlayPoppingBubbleSFX();
  }
}

void FloodFill::Awake() { ClaimInstance(); }

void FloodFill::OnDestroy() { ReleaseInstance(); }

BRAMBLET_REGISTER(FloodFill, "Tintwell.FloodFill", engine::Component) {
  t.Field("allowedColors", &FloodFill::allowedColors);
}

}  // namespace Tintwell
