// The book's opening screen: five seconds or a tap, then the main screen; the channel the
// host reported is left as it is.
#include <gtest/gtest.h>

#include "games/tracing/tracing_scenes.h"
#include "kit/config.h"
#include "tests/games/tracing/tracing_world.h"

namespace Letterwood::test {
namespace {

class LogoTest : public TracingWorld {
 public:
  void SetUp() override {
    bramblet::Config fresh;
    fresh.Channel = "xiaomi";
    bramblet::Config::Replace(std::move(fresh));
    world.LoadScene(std::string(kLogoScene));
    world.Step();
  }
  void TearDown() override { bramblet::Config::Replace(bramblet::Config{}); }
};

TEST_F(LogoTest, AfterFiveSecondsTheMainScreenOpensAndTheChannelStays) {
  world.Advance(4.8, 0.1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), kLogoScene);
  world.Advance(0.3, 0.1);
  EXPECT_TRUE(WaitForScene(kMainScene));
  EXPECT_EQ(bramblet::Config::sharedConfig().Channel.value_or(""), "xiaomi");
}

TEST_F(LogoTest, ATapSkipsTheWait) {
  world.Advance(0.5, 0.1);
  world.TapScreen({640, 400});
  EXPECT_TRUE(WaitForScene(kMainScene));
}

}  // namespace
}  // namespace Letterwood::test
