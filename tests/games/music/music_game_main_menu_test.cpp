// The music hub: its four buttons, the tip and the double-back rule on the injected clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/audio/audio_source.h"
#include "games/music/music_game_main_menu.h"
#include "kit/tessera_audio_sources.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::test::TestWorld;

engine::test::TestWorldOptions Real() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = 640;
  o.screenHeight = 400;
  return o;
}

// An empty string stands for no active scene, so a comparison with a scene name fails normally
// instead of dereferencing null.
std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

// Each test starts on the loaded Music scene, one frame in, at 640 by 400 with the real content.
class MusicHub : public ::testing::Test {
 protected:
  MusicHub() : world(Real()) {
    world.LoadScene("Music");
    world.Step();
  }
  // A tip that cannot be found counts as hidden, and so does one whose parent is inactive.
  bool TipShown() { return world.Find("Canvas/ExitTip") && world.Find("Canvas/ExitTip")->activeInHierarchy(); }
  // Press and release get a frame each, so the key is up again before the next Back and that one
  // is a new press. One call therefore also moves the clock by two frames.
  void Back() {
    engine::Input::Push({engine::InputEvent::Kind::KeyDown, static_cast<int>(engine::KeyCode::Escape)});
    world.Step();
    engine::Input::Push({engine::InputEvent::Kind::KeyUp, static_cast<int>(engine::KeyCode::Escape)});
    world.Step();
  }
  TestWorld world;
};

TEST_F(MusicHub, IsQuietSoThePickedInstrumentIsHeardAlone) {
  world.Step();
  ASSERT_NE(Tessera::AudioSources::Instance(), nullptr);
  EXPECT_FALSE(Tessera::AudioSources::Instance()->MusicAudioSource()->isPlaying());
}

TEST_F(MusicHub, ASecondBackWithinASecondQuits) {
  EXPECT_FALSE(TipShown());
  Back();
  EXPECT_TRUE(TipShown());
  EXPECT_FALSE(world.engine().quitRequested());
  // 0.8 s plus the few frames of the two presses stays within the one-second window.
  world.Advance(0.8);
  Back();
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(MusicHub, ASlowSecondBackOnlyShowsTheTipAgain) {
  Back();
  world.Advance(1.1);
  EXPECT_FALSE(TipShown()) << "the timer hid the tip";
  Back();
  EXPECT_FALSE(world.engine().quitRequested());
  EXPECT_TRUE(TipShown());
  // The second press opened a new window, so a third one half a second later quits.
  world.Advance(0.5);
  Back();
  EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(MusicHub, TheTimerRunsWithNoPressPendingToo) {
  // The timer is reset once a second whether or not a press is pending, so a press just
  // before the reset is cleared early: 0.9 s idle, a press, then 0.15 s later it is gone.
  world.Advance(0.9);
  Back();
  EXPECT_TRUE(TipShown());
  // 0.9 s of idling plus 0.2 s is past one second since the scene opened, yet the tip stays,
  // because the count starts again at the press. The next 0.9 s makes 1.1 s since the press, which
  // hides it.
  world.Advance(0.2);
  EXPECT_TRUE(TipShown()) << "a press resets the timer";
  world.Advance(0.9);
  EXPECT_FALSE(TipShown());
}

struct ButtonCase {
  const char* button;
  const char* scene;
};

class MusicHubButtons : public MusicHub, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MusicHubButtons, OpenTheirSceneAtOnce) {
  const ButtonCase& c = GetParam();
  // These two scenes are replaced by a single empty object before the tap loads one of them.
  // Xylophone and Drum load as they are.
  for (const char* s : {"piano", "Keyboard"})
    world.WriteContent(std::string("scenes/") + s + ".json", R"({"version": 1, "kind": "scene", "objects": [{"name": "StandIn"}]})");
  engine::GameObject* go = world.Find(std::string("Canvas/") + c.button);
  ASSERT_NE(go, nullptr);
  // Layout must be up to date before the corners are read. Corners 0 and 2 are opposite, so their
  // average is the centre, and y is flipped because taps count from the top: 100 on a 400-high
  // screen becomes 300.
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector2 k[4];
  go->rectTransform()->GetWorldCorners(k);
  world.TapScreen({(k[0].x + k[2].x) / 2, world.engine().screenHeight() - (k[0].y + k[2].y) / 2});
  world.Step();
  EXPECT_EQ(ActiveScene(), c.scene);
}

// The scene name becomes the test's suffix, so it must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Buttons, MusicHubButtons,
                         ::testing::Values(ButtonCase{"btnPiano", "piano"}, ButtonCase{"btnKeyboard", "Keyboard"},
                                           ButtonCase{"btnXylophone", "Xylophone"}, ButtonCase{"btnDrum", "Drum"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace bramblet
