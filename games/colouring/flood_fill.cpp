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

// The first x in [from, to) whose pixel is (equal == true) / is not (equal == false) `value`;
// `to` when none.
template <bool equal> inline int Find(const PixelWord* row, int from, int to, std::uint32_t value) {
  const PixelBlock pattern = PixelBlock{} + value;
  int x = from;
  for (; x + 4 <= to; x += 4) {
    const PixelBlock block = LoadBlock(row + x);
    const bool hit = equal ? AnyLane(block == pattern) : AnyLane(block != pattern);
    if (hit) break;
  }
  while (x < to && ((row[x] == value) != equal)) ++x;
  return x;
}

// Queues one seed at the first pixel of every run of `old` pixels in row[from .. to), which is
// where the pixel-by-pixel scan of a span raises its spanAbove / spanBelow flag.
inline void QueueRuns(const PixelWord* row, int from, int to, int y, std::uint32_t old, const FillSeed& parent,
                      std::vector<FillSeed>& queue) {
  int x = from;
  while (x < to) {
    x = Find<true>(row, x, to, old);
    if (x >= to) break;
    queue.push_back({x, y, parent.parentRow, parent.parentLeft, parent.parentRight});
    x = Find<false>(row, x, to, old);
  }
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
  int minX = w, minY = h, maxX = -1, maxY = -1;

  // First in, first out: a head index over a vector that is cleared, not freed, between fills.
  // Each seed gives one span: the walk left from the seed over old pixels, then the run right
  // from the pixel after the walk stopped. Recolouring the span and queueing the starts of the
  // old-coloured runs directly above and below it (within the span's columns) is what the
  // pixel-by-pixel scan does; only the order in which the two neighbour rows' seeds enter the
  // queue differs, and the region a fill reaches does not depend on that order.
  queue.clear();
  queue.push_back({x0, y0, -1, 0, 0});
  std::size_t head = 0;
  while (head < queue.size()) {
    const FillSeed seed = queue[head++];
    const int y = seed.y;
    PixelWord* row = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);

    int left = seed.x;
    while (left >= 0 && row[left] == oldPx) --left;
    ++left;
    const int right = Find<false>(row, left, w, oldPx);
    if (right == left) continue;
    std::fill(row + left, row + right, newPx);
    // Seeds found from this span carry it as their parent.
    const FillSeed self{0, 0, y, left, right};
    for (const int ny : {y - 1, y + 1}) {
      if (ny < 0 || ny >= h) continue;
      const PixelWord* near = base + static_cast<std::size_t>(ny) * static_cast<std::size_t>(w);
      if (ny == seed.parentRow) {
        // The parent's columns of that row hold the new colour now: only the overhangs on
        // either side can start a run of old pixels.
        QueueRuns(near, left, std::min(right, seed.parentLeft), ny, oldPx, self, queue);
        QueueRuns(near, std::max(left, seed.parentRight), right, ny, oldPx, self, queue);
      } else {
        QueueRuns(near, left, right, ny, oldPx, self, queue);
      }
    }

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
