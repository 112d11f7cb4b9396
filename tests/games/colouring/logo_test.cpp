// The colouring book's start-up step: the shared configuration gets the channel, then the next
// scene loads, after the authored wait on the injected clock.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "kit/config.h"
#include "tests/support/test_world.h"

namespace Tintwell::test {
namespace {

class LogoTest : public ::testing::Test {
 public:
  void Load(const std::string& nextScene) {
    // The configuration is shared by the whole process, so a channel set by an earlier test would
    // otherwise still be there.
    bramblet::Config::Replace(bramblet::Config{});
    world.WriteContent("scenes/Next.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "Marker"}]})");
    // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    world.WriteContent("scenes/Logo.json", R"({"version": 1, "kind": "scene", "objects": [
        {"name": "Logo", "components": [{"type": "Tintwell.Logo", "sleepTime": 0.5, "nextSceneName": ")" +
                                               nextScene + R"("}]}]})");
    world.LoadScene("Logo");
  }
  std::string Scene() { return world.engine().activeScene()->name(); }

  engine::test::TestWorld world;
};

TEST_F(LogoTest, AfterItsWaitTheChannelIsSetAndTheNextSceneLoads) {
  engine::Log::Capture log;
  Load("Next");
  world.Step(0.1);
  EXPECT_TRUE(log.Contains("Logo.cs的start"));
  // With the first step this makes 0.4 s, still short of the 0.5 s sleepTime; the next advance
  // reaches 0.7 s.
  world.Advance(0.3, 0.1);
  EXPECT_EQ(Scene(), "Logo");
  EXPECT_FALSE(bramblet::Config::sharedConfig().Channel.has_value()) << "nothing is set before the wait ends";
  world.Advance(0.3, 0.1);
  EXPECT_EQ(bramblet::Config::sharedConfig().Channel.value_or(""), "huawei");
  EXPECT_EQ(bramblet::Config::sharedConfig().Host, bramblet::Config::DefaultHost()) << "a fresh record";
  // One more frame, so the check does not need the load to finish in the frame that sets the
  // channel.
  world.Step(0.1);
  EXPECT_EQ(Scene(), "Next");
}

TEST_F(LogoTest, WithoutANextSceneOnlyTheConfigurationChanges) {
  Load("");
  // Twice the 0.5 s wait, which leaves time for an unwanted scene change to show.
  world.Advance(1.0, 0.1);
  EXPECT_EQ(bramblet::Config::sharedConfig().Channel.value_or(""), "huawei");
  EXPECT_EQ(Scene(), "Logo");
}

}  // namespace
}  // namespace Tintwell::test
