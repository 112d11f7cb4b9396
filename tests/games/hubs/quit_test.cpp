// Leaving the app asks first: the home hub's exit button and back key (the host's DoExit
// through the gated host) and the kids menu's back key show the quit question; No and the back
// key keep the app running, and a second back while it shows never quits; Yes ends the app by
// the same rule as before (DoExit reaches the host, the kids menu quits the engine).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/input/input.h"
#include "kit/gated_host.h"
#include "tests/games/hubs/hub_test_support.h"
#include "tests/kit/gate_steps.h"

namespace bramblet {
namespace {

using gatetest::QuestionShown;
using gatetest::ScreenPoint;

class QuitTest : public ::testing::Test {
 public:
  QuitTest() : world((hubtest::ResetRun(), hubtest::RealContent(640, 400))), gated(world.host()) {
    engine::Host::SetCurrent(&gated);
  }
  ~QuitTest() override { engine::Host::SetCurrent(&world.host()); }

  void Open(const char* scene) {
    world.LoadScene(scene);
    world.Step();
    gatetest::Wait(world, 1.5);  // past the hub's first-showing blocker and the back key's lock
  }
  std::size_t DoExits() { return world.host().CallsTo("DoExit").size(); }
  void Answer(const char* button) {
    gatetest::Wait(world, 0.3);
    world.TapScreen(ScreenPoint(world, std::string("QuitQuestion/Body/") + button));
    gatetest::Wait(world, 0.3);
  }
  bool Ended() { return DoExits() > 0 || world.engine().quitRequested(); }

  engine::test::TestWorld world;
  GatedHost gated;
};

TEST_F(QuitTest, EveryWayOutOfTheHubsAsksAndOnlyYesEnds) {
  struct Way {
    const char* name;
    const char* scene;
    bool button;  // the home hub's exit button, else the back key
  };
  // The kids menu last: its Yes ends this world's run.
  for (const Way way : {Way{"home hub exit button", "MainScene", true}, Way{"home hub back key", "MainScene", false},
                        Way{"kids menu back key", "menu", false}}) {
    SCOPED_TRACE(way.name);
    Open(way.scene);
    auto leave = [&] {
      if (way.button) {
        world.TapScreen(ScreenPoint(world, "Canvas/btnExit"));
      } else {
        world.Key(engine::KeyCode::Escape);
      }
      world.Step();
    };
    leave();
    EXPECT_TRUE(QuestionShown());
    EXPECT_FALSE(Ended()) << "nothing ends before the answer";

    Answer("No");
    EXPECT_FALSE(QuestionShown());
    EXPECT_FALSE(Ended());
    gatetest::Wait(world, 1.2);  // the back-key stack's lock

    leave();
    EXPECT_TRUE(QuestionShown()) << "asked again";
    gatetest::Wait(world, 1.2);
    world.Key(engine::KeyCode::Escape);
    gatetest::Wait(world, 0.3);
    EXPECT_FALSE(QuestionShown()) << "the back key answers no";
    EXPECT_FALSE(Ended());
    gatetest::Wait(world, 1.2);

    leave();
    Answer("Yes");
    EXPECT_TRUE(Ended());
    if (std::string(way.scene) == "MainScene") {
      EXPECT_EQ(DoExits(), 1u) << "the host ends the app, as before";
    }
    world.host().Clear();
  }
}

TEST_F(QuitTest, BackPressesWhileTheQuestionShowsNeverQuit) {
  for (const char* scene : {"MainScene", "menu"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    world.host().Clear();
    world.Key(engine::KeyCode::Escape);
    world.Step();
    ASSERT_TRUE(QuestionShown());
    // Quick presses, inside and after the back-key stack's one-second lock.
    for (int i = 0; i < 4; ++i) {
      world.Key(engine::KeyCode::Escape);
      gatetest::Wait(world, 0.6);
    }
    EXPECT_FALSE(Ended());
    EXPECT_EQ(world.host().CallsTo("DoExit").size(), 0u);
  }
}

}  // namespace
}  // namespace bramblet
