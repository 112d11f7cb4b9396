#pragma once
// Tintwell.FloodFill: the paint bucket of the colouring book. Fill() asks for the 4-connected
// region of pixels whose colour is exactly the old colour to be recoloured; the pixels change one
// frame later, in the order the requests were made, each run seeing what the previous one left.
// One instance survives scene loads (a later copy destroys itself), so a run requested just
// before a scene change still completes.

#include <cstdint>
#include <memory>
#include <vector>

#include "games/colouring/color32.h"
#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/singleton.h"
#include "engine/image/image.h"

namespace engine {
class Texture;
}

namespace Tintwell {

// The pixels a fill changed: the rectangle [x0, x1) x [y0, y1) in pixels from the top row
// (empty when x0 >= x1).
struct FillBounds {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// A seed of the scan-line fill, in whole pixels, with the span of the row it was found from
// (parentRow -1 for the first seed): those columns of that row hold the new colour already, so
// the seed's span need not look at them again.
struct FillSeed {
  int x = 0, y = 0;
  int parentRow = -1, parentLeft = 0, parentRight = 0;
};

// The scan-line flood fill itself, on CPU pixels, in place: from the seed (x0, y0) walks left
// over pixels of exactly oldColor, then in one pass rightwards recolours the run to newColor and
// queues one seed for every run of oldColor pixels met directly above and below, until the
// queue is empty.
// A seed whose own pixel is not oldColor starts the scan at the pixel to its right. A seed row
// outside the picture, or x0 outside -1 .. width - 1 (which would make the walk read another
// row), changes nothing. `queue` is working storage, kept by the caller so repeated fills
// allocate nothing once it has grown; the seeds already handed out are dropped as the fill
// goes, so it holds about the fill's frontier. Returns the rectangle of changed pixels.
FillBounds ScanlineFill(engine::Bitmap& pixels, int x0, int y0, Color32 newColor, Color32 oldColor,
                        std::vector<FillSeed>& queue);

class FloodFill : public engine::Component, public engine::Singleton<FloodFill> {
 public:
  // Colours a region must have to be fillable: created holding opaque white only; the colouring
  // screen appends its brush colours (never removed; duplicates are harmless). Outline colours
  // are never in it, so outlines always stay borders. The service's template authors the whole
  // palette too: an album is opened (and its stored fills replayed, colour over colour) before
  // any colouring screen has started.
  std::vector<Color32> allowedColors{Color32{255, 255, 255, 255}};

  // Requests a fill of texture2D from clickPoint (texture pixels from the top row; fractions are
  // truncated toward zero when the run starts) replacing oldColor by newColor. Returns at once:
  // the run happens on the next frame. Dropped silently when the colours are equal or oldColor
  // is not in allowedColors (the colour under the click point is not consulted), and with a
  // logged warning for a null texture. When the run finishes, addToHistory appends an element
  // (the click point exactly as given, both colours) to the history of the shape and album of
  // ShapesManager that were selected when the fill was requested, and playFillSFX plays the popping bubble through
  // Tintwell.AudioClips (through Tessera.AudioClips when there is no colouring service).
  void Fill(std::shared_ptr<engine::Texture> texture2D, engine::Vector2 clickPoint, Color32 newColor,
            Color32 oldColor, bool addToHistory, bool playFillSFX);
  // The same with four-float colours (converted by clamping, times 255, truncating).
  void Fill(std::shared_ptr<engine::Texture> texture2D, engine::Vector2 clickPoint, engine::Color newColor,
            engine::Color oldColor, bool addToHistory, bool playFillSFX);

  bool IsAllowed(Color32 c) const;
  // Runs requested and not yet run.
  int pendingRuns() const { return pendingRuns_; }
  // Seeds the fill's working queue can hold without growing; after a run it is at most
  // kKeptQueueSeeds (a larger queue is freed).
  std::size_t queueCapacity() const { return queue_.capacity(); }
  static constexpr std::size_t kKeptQueueSeeds = 16384;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct FillRun {
    std::shared_ptr<engine::Texture> texture;
    engine::Vector2 clickPoint;
    Color32 newColor, oldColor;
    bool addToHistory = false;
    bool playFillSFX = false;
    // The drawing whose history records the fill: the one selected at the request, so a step
    // to the next drawing before the run cannot move the fill into another drawing's history.
    int album = -1;
    int shape = -1;
  };
  engine::Routine FillCoroutine(FillRun run);
  void RunFill(const FillRun& run);

  std::vector<FillSeed> queue_;  // reused by every run
  int pendingRuns_ = 0;
};

}  // namespace Tintwell
