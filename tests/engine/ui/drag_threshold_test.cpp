// The event system's drag threshold is a physical distance: it follows the screen's dpi and
// never drops below its minimum.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

using Names = std::vector<std::string>;

bool Began(const Names& events) { return std::find(events.begin(), events.end(), "Box:BeginDrag") != events.end(); }

TEST(DragThresholdDensity, TheSameSlideDragsOnlyWhereItIsFarEnough) {
  auto u = MakeUiWorld(800, 600);
  u->Load(PixelCanvas("Canvas", Obj("Box", Box(100, 100, 400, 300), R"({"type": "Image"}, {"type": "Test.PointerRecorder"})")));
  EventSystem* events = EventSystem::current();
  Engine& e = u->world().engine();
  EXPECT_EQ(Screen::dpi(), Engine::kHeadlessDpi) << "the documented headless default";
  e.SetScreenDpi(20);
  EXPECT_EQ(events->EffectiveDragThreshold(), EventSystem::kMinimumDragThreshold);
  // The same 12-pixel slide drags at 160 dpi and is still a press at 480 dpi.
  for (float dpi : {160.0f, 480.0f}) {
    e.SetScreenDpi(dpi);
    PointerRecorder::Take();
    u->FingerDown(0, {200, 200});
    u->Step();
    u->FingerMove(0, {212, 200});
    u->Step();
    Names seen = PointerRecorder::Take();
    EXPECT_EQ(Began(seen), dpi < 200) << dpi << " dpi";
    u->FingerUp(0);
    u->Step();
  }
  events->pixelDragThreshold = 0;
  EXPECT_EQ(events->EffectiveDragThreshold(), 0) << "a threshold set in pixels is kept";
}

}  // namespace
}  // namespace engine::test
