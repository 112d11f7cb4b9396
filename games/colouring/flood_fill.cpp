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
// becoming a seed. A row outside the picture is looked at as a row of no old pixels.
struct NeighbourRow {
  const PixelWord* row = nullptr;
  int y = 0;
  bool inRun = false;  // the previous column looked at was old

  // One pixel at column x.
  inline void Look(int x, std::uint32_t old, std::vector<FillSeed>& queue) {
    const bool isOld = row && row[x] == old;
    if (isOld && !inRun) queue.push_back({x, y});
    inRun = isOld;
  }
  // Lanes set where columns x .. x + 3 are old.
  inline PixelBlock OldLanes(int x, PixelBlock oldBlock) const {
    return row ? static_cast<PixelBlock>(LoadBlock(row + x) == oldBlock) : PixelBlock{};
  }
  // Every lane set while in a run, none otherwise: a block equal to it starts and ends no run.
  PixelBlock RunLanes() const { return inRun ? ~PixelBlock{} : PixelBlock{}; }
};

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
  const PixelBlock oldBlock = PixelBlock{} + oldPx;
  const PixelBlock newBlock = PixelBlock{} + newPx;
  auto* base = reinterpret_cast<PixelWord*>(pixels.rgba.data());
  const std::size_t stride = static_cast<std::size_t>(w);
  int minX = w, minY = h, maxX = -1, maxY = -1;

  // First in, first out. Each seed gives one span: the walk left from the seed over old pixels,
  // then one pass rightwards from the pixel after the walk stopped that recolours the span and,
  // in the same loop, queues a seed at the first pixel of every run of old pixels directly above
  // and below it (within the span's columns), as the pixel-by-pixel scan does. (The row the
  // seed came from holds the new colour over its parent's columns, so it starts no run there.)
  // Only the order in which the seeds enter the queue differs from that scan, and the region a
  // fill reaches does not depend on that order.
  queue.clear();
  queue.push_back({x0, y0});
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
    int x = left;
    for (;;) {
      // Four pixels at a time while all four are old and neither neighbour row starts or ends
      // a run among them: recolour them and go on.
      for (; x + 4 <= w; x += 4) {
        const PixelBlock notPlain = (LoadBlock(row + x) != oldBlock) | (above.OldLanes(x, oldBlock) ^ above.RunLanes()) |
                                    (below.OldLanes(x, oldBlock) ^ below.RunLanes());
        if (AnyLane(notPlain)) break;
        std::memcpy(row + x, &newBlock, sizeof newBlock);
      }
      // A block that needs a closer look, or the row's last pixels: one at a time, up to four,
      // stopping at the first pixel that is not old.
      const int stop = std::min(w, x + 4);
      bool ended = false;
      for (; x < stop; ++x) {
        if (row[x] != oldPx) {
          ended = true;
          break;
        }
        row[x] = newPx;
        above.Look(x, oldPx, queue);
        below.Look(x, oldPx, queue);
      }
      if (ended || x >= w) break;
    }
    const int right = x;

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
