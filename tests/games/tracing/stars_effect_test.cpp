// The stars effect of the win dialog: a mirrored copy of its burst at its own place under its
// parent, with its sound behind the sound switch; the burst's flight, fall and fade on the
// unscaled clock until it goes away; and the win dialog's animation that throws it as it lands
// and the lit stars' sparkles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "games/tracing/stars_burst.h"
#include "games/tracing/stars_effect.h"
#include "games/tracing/tracing_scenes.h"
#include "tests/games/tracing/tracing_world.h"

namespace Letterwood::test {
namespace {

// The tests enter the game on the first lowercase entry, whose screen holds the win dialog, and
// either call its effect directly or win by tracing. The helpers measure a burst through its child
// pieces: their mean position for the fall, the farthest one for the flight and the first one's
// alpha for the fade.
class StarsEffectTest : public TracingWorld {
 public:
  void SetUp() override { EnterGame(kLowercaseManager, 1); }
  // The time scale is shared by the whole process; left at 0 by the paused test, it would freeze
  // scaled time in the tests that run after it.
  void TearDown() override { engine::Time::timeScale = 1; }

  static StarsEffect* DialogEffect() {
    engine::GameObject* dialog = engine::GameObject::Find("Canvas/WinDialog");
    return dialog ? dialog->GetComponent<StarsEffect>() : nullptr;
  }
  static engine::GameObject* Burst() { return engine::GameObject::Find("Canvas/WinDialog/Panel/StarsEffect"); }
  // The mean local position of the burst's pieces, and the first piece's opacity.
  static engine::Vector2 Centre(engine::GameObject* burst) {
    engine::Vector2 sum{0, 0};
    const auto& children = burst->transform()->children();
    for (engine::Transform* c : children) sum = sum + engine::Vector2{c->localPosition().x, c->localPosition().y};
    return sum * (1.0f / static_cast<float>(children.size()));
  }
  // The distance of the farthest piece from the burst's own origin, in local units, so the burst's
  // place and scale on screen do not change it.
  static float Spread(engine::GameObject* burst) {
    float far = 0;
    for (engine::Transform* c : burst->transform()->children())
      far = std::max(far, std::hypot(c->localPosition().x, c->localPosition().y));
    return far;
  }
  static float Alpha(engine::GameObject* burst) {
    return burst->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->color.a;
  }
};

TEST_F(StarsEffectTest, ACopyOfTheBurstMirroredAtItsOwnPlaceUnderItsParentWithItsSound) {
  StarsEffect* fx = DialogEffect();
  ASSERT_NE(fx, nullptr);
  struct Case {
    const char* what;
    int soundOn;
    bool sounds;
  };
  for (const Case& c : {Case{"sound on", 1, true}, Case{"sound off", 0, false}}) {
    SCOPED_TRACE(c.what);
    engine::Settings::SetInt("SoundOn", c.soundOn);
    engine::Log::Capture log;
    engine::GameObject* copy = fx->CreateStarsEffect();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), world.Find("Canvas/WinDialog/Panel")->transform());
    EXPECT_FLOAT_EQ(copy->transform()->position().x, fx->transform()->position().x);
    EXPECT_FLOAT_EQ(copy->transform()->position().y, fx->transform()->position().y);
    // Only x and y follow the effect's world position; the depth is a local value set by the
    // effect's own field.
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().z, fx->starEffectZPosition);
    EXPECT_LT(copy->transform()->localScale().x, 0) << "half a turn about the vertical axis mirrors x";
    EXPECT_GT(copy->transform()->localScale().y, 0);
    EXPECT_TRUE(log.Contains("StarsEffect: stars from WinDialog at"));
    // The object that plays the sound exists only if the switch was on when the burst was made.
    EXPECT_EQ(world.Find("one shot audio") != nullptr, c.sounds);
    // Clears this round's burst at once, and the wait that follows outlasts the sound. A sound
    // object left over from the first round would make the sound-off round fail.
    engine::DestroyImmediate(copy);
    world.Advance(3.0, 0.25);  // the one-shot sound ends
  }
  // Comes last because the effect can make no more bursts once its prefab is gone. The call must
  // then return null and log a warning.
  fx->starsEffectPrefab.reset();
  engine::Log::Capture log;
  EXPECT_EQ(fx->CreateStarsEffect(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StarsEffect: no stars effect prefab"));
}

TEST_F(StarsEffectTest, TheBurstFliesOutFallsFadesAndGoesAwayEvenWhileTheGameIsPaused) {
  engine::GameObject* copy = DialogEffect()->CreateStarsEffect();
  ASSERT_NE(copy, nullptr);
  // The burst destroys itself during this test. The handle reads as empty after that, while the
  // raw pointer would dangle, so the final check goes through the handle.
  const engine::Handle<engine::GameObject> burst(copy);
  auto* motion = copy->GetComponent<StarsBurst>();
  ASSERT_NE(motion, nullptr);
  // With scaled time stopped, any movement or fading seen below must come from the unscaled clock.
  engine::Time::timeScale = 0;
  world.Step(0.05);
  EXPECT_GT(motion->starCount(), 10u);
  const float spreadStart = Spread(copy);
  // Brings the burst to about 0.3 seconds: the pieces are already well spread but still fully
  // opaque, so the fade must begin later than the flight.
  world.Advance(0.25, 0.05);
  const float spreadEarly = Spread(copy);
  const float yEarly = Centre(copy).y;
  EXPECT_GT(spreadEarly, spreadStart + 80) << "the stars fly out";
  EXPECT_FLOAT_EQ(Alpha(copy), 1.0f);
  world.Advance(0.6, 0.05);
  ASSERT_TRUE(burst.Get());
  EXPECT_LT(Centre(copy).y, yEarly) << "and fall";
  EXPECT_LT(Alpha(copy), 0.8f) << "and fade";
  // The steps above add up to 0.05 + 0.25 + 0.6 = 0.9 seconds, so this advance ends 0.15 seconds
  // after the lifetime. The small excess absorbs the 0.05 second frames.
  world.Advance(motion->lifetime - 0.85 + 0.1, 0.05);
  EXPECT_FALSE(burst.Get()) << "gone after its lifetime";
}

TEST_F(StarsEffectTest, TheWinDialogThrowsTheBurstAsItLandsAndEachLitStarItsSparkles) {
  // Capturing starts before the tracing, so a burst thrown too early is noticed and the count at
  // the end covers the whole win.
  engine::Log::Capture log;
  TraceAll();
  ASSERT_TRUE(CurrentShape()->completed);
  world.Advance(0.2, 0.05);
  EXPECT_FALSE(log.Contains("StarsEffect: stars from WinDialog")) << "not before the dialog lands";
  // Roughly 0.45 seconds after the tracing ends; the dialog has landed by now and its burst must
  // be both logged and present in the scene.
  world.Advance(0.25, 0.05);
  EXPECT_TRUE(log.Contains("StarsEffect: stars from WinDialog"));
  EXPECT_NE(Burst(), nullptr);
  world.Advance(2.0, 0.05);
  EXPECT_EQ(Burst(), nullptr) << "the burst went away";
  // Traced at once: three stars, each lit with its sparkles.
  for (const char* star : {"FirstStarFading", "SecondStarFading", "ThirdStarFading"})
    EXPECT_TRUE(log.Contains(std::string("StarsEffect: stars from ") + star)) << star;
  // Counted only after the burst has gone and the stars have lit, so a second throw at any point
  // of the animation would be seen.
  EXPECT_EQ(log.Count("StarsEffect: stars from WinDialog"), 1u) << "one burst per win";
}

}  // namespace
}  // namespace Letterwood::test
