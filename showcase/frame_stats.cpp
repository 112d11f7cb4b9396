/*
 * Polls the unscaled clock each frame and rewrites the Text beside it once next_ is reached; next_
 * starts at 0, so the first update already writes.
 */
#include "showcase/frame_stats.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/text.h"

namespace bramblet::gallery {

void FrameStats::Update() {
  if (engine::Time::unscaledTime < next_) return;
  // Counted from now, not from the old deadline, so a long stall causes one rewrite and no burst
  // of late ones.
  next_ = engine::Time::unscaledTime + interval;
  auto* label = GetComponent<engine::Text>();
  if (!label) return;
  // smoothDeltaTime follows the scaled clock; a paused game would read 0, so fall back.
  float dt = engine::Time::timeScale > 0 ? engine::Time::smoothDeltaTime / engine::Time::timeScale
                                         : engine::Time::unscaledDeltaTime;
  char buffer[96];
  // A dt of 0.02 reads as 50 fps and 20.0 ms.
  std::snprintf(buffer, sizeof buffer, "%.0f fps \xc2\xb7 %.1f ms \xc2\xb7 %zu objects", dt > 0 ? 1.0f / dt : 0.0f,
                dt * 1000.0f, engine::Engine::Current().objectCount());
  label->SetText(buffer);
}

BRAMBLET_REGISTER(FrameStats, "Gallery.FrameStats", engine::Component) {
  t.Field("interval", &FrameStats::interval);
}

}  // namespace bramblet::gallery
