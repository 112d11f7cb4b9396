// Start-up: intro, splash and home hub on the injected clock with the real scenes; the launch
// count and first-run date across two starts; the twenty-step bar and its one second whatever
// the ad switch download does; the channel handed from the host to the switchboard; Config.
#include <gtest/gtest.h>

#include <utility>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/launch_settings.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/promo/ads_manager.h"
#include "kit/config.h"
#include "games/hubs/splash_scene.h"
#include "tests/games/hubs/hub_test_support.h"
#include "tests/support/http_test_server.h"

namespace bramblet {
namespace {

using engine::Settings;
using engine::test::TestWorld;
using hubtest::ActiveScene;

constexpr double kFrame = 1.0 / 60.0;

TEST(Startup, FirstStartCountsOneAndTheSecondTwoWhileTheFirstRunDateStays) {
  // Each world has its own settings file, so the first run's file is parked outside both worlds
  // and handed to the second one. That is how two starts of the same installation are imitated.
  std::filesystem::path kept = std::filesystem::temp_directory_path() / "bramblet-startup-settings.json";
  std::string firstDate;
  {
    TestWorld world(hubtest::RealContent(480, 270));
    ASSERT_FALSE(Settings::HasKey("DayAction"));
    world.LoadScene("Intro");
    double intro = hubtest::StepUntilScene(world, "Splash", 8.0, kFrame);
    ASSERT_EQ(ActiveScene(), "Splash") << "the intro's title never handed over";
    EXPECT_GT(intro, 0.3) << "the animated title is shown before the splash";
    EXPECT_LT(intro, 0.5) << "the intro is short: the child waits for the hub";
    double splash = hubtest::StepUntilScene(world, "MainScene", 3.0, kFrame);
    ASSERT_EQ(ActiveScene(), "MainScene");
    // Waits end on the first frame at or past their time: at 60 frames a second each 0.05 s
    // wait lasts 3 or 4 frames.
    EXPECT_GE(splash, 1.0);
    // Twenty waits of 3 frames make 60 frames or 1.0 s, and twenty of 4 frames make 80 frames or
    // about 1.33 s. The two bounds enclose that range.
    EXPECT_LE(splash, 1.4);
    EXPECT_EQ(Settings::GetInt("appStartedNumber"), 1);
    firstDate = Settings::GetString("DayAction");
    EXPECT_FALSE(firstDate.empty());
    // Written out before the copy, so that the file holds the count and date just set.
    ASSERT_TRUE(world.settings().Save());
    // Overwriting is needed because a run that stops at an ASSERT never reaches the removal at the
    // end and leaves the old copy behind.
    std::filesystem::copy_file(world.settingsFile(), kept, std::filesystem::copy_options::overwrite_existing);
  }
  {
    TestWorld world(hubtest::RealContent(480, 270));
    std::filesystem::create_directories(world.settingsFile().parent_path());
    std::filesystem::copy_file(kept, world.settingsFile(), std::filesystem::copy_options::overwrite_existing);
    // Opened again after the copy and before the intro loads; otherwise start-up would count from
    // the new world's empty settings and reach 1 again.
    ASSERT_TRUE(world.settings().Open(world.settingsFile()));
    world.LoadScene("Intro");
    hubtest::StepUntilScene(world, "MainScene", 10.0, kFrame);
    ASSERT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Settings::GetInt("appStartedNumber"), 2);
    EXPECT_EQ(Settings::GetString("DayAction"), firstDate);
  }
  std::filesystem::remove(kept);
}

// A tap during the intro skips the rest of it; the title's own hand-over then loads nothing more.
TEST(Startup, ATapDuringTheIntroGoesToTheSplashAtOnce) {
  // Touch and mouse take different input paths, so each gets its own world. The press and the
  // release fall into separate frames, at the middle of the 480 by 270 screen.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "a finger" : "a click");
    TestWorld world(hubtest::RealContent(480, 270));
    world.LoadScene("Intro");
    world.Step(kFrame);
    if (touch) {
      world.FingerDown(0, {240, 135});
      world.Step(kFrame);
      world.FingerUp(0);
    } else {
      world.MouseDown({240, 135});
      world.Step(kFrame);
      world.MouseUp({240, 135});
    }
    world.Step(kFrame);
    EXPECT_EQ(ActiveScene(), "Splash");
    // Capturing starts after the tap has already loaded the splash. The half second then runs past
    // the moment at which the title would have handed over, so a second load would show up in this
    // log.
    engine::Log::Capture log;
    world.Advance(0.5, kFrame);
    EXPECT_EQ(log.Count("scene 'Splash' loaded"), 0u) << log.Text();
  }
}

// The launch count saturates: a damaged count at the largest int does not wrap to a negative.
TEST(StartUpTest, TheLaunchCountStopsAtItsLargestValue) {
  // 2147483647 is the largest 32-bit int, and adding one to it would be signed overflow, which C++
  // leaves undefined. A negative count is treated like no count: -20 becomes 1, while an ordinary
  // 6 becomes 7.
  for (auto [stored, counted] : {std::pair{2147483647, 2147483647}, std::pair{-20, 1}, std::pair{6, 7}}) {
    SCOPED_TRACE(stored);
    TestWorld world(hubtest::RealContent(480, 270));
    Settings::SetInt("appStartedNumber", stored);
    world.LoadScene("Splash");
    world.Step();
    world.Step();
    EXPECT_EQ(Settings::GetInt("appStartedNumber"), counted);
  }
}

// What the promotion server does with the ad switch file while the splash runs.
struct ServerCase {
  const char* name;
  int status;
  const char* body;
  int delayMs;
};

// Sets up the route and the server address before a test loads the splash, so its download already
// meets the chosen answer. The destructor clears the address again because the launch settings
// outlive the test.
class SplashBar : public ::testing::TestWithParam<ServerCase> {
 protected:
  // A small screen: a thousand frames are drawn.
  SplashBar() : world(hubtest::RealContent(320, 180)) {
    engine::test::TestResponse r;
    r.status = GetParam().status;
    r.body = GetParam().body;
    r.delayMs = GetParam().delayMs;
    server.Route("/CarWashNEWAD1027.json", r);
    engine::LaunchSettings::Current().promotionServer = server.Url("/");
  }
  ~SplashBar() override { engine::LaunchSettings::Current().promotionServer.clear(); }

  // Declared before the world and therefore destroyed after it, so the server is still there while
  // the world shuts down.
  engine::test::HttpTestServer server;
  TestWorld world;
};

TEST_P(SplashBar, FillsInTwentyStepsAndLoadsTheHubOneSecondAfterTheSplashStarts) {
  engine::Log::Capture log;
  world.LoadScene("Splash");
  engine::GameObject* bar = world.Find("ProgressBar");
  ASSERT_NE(bar, nullptr);
  // A handle and not a plain pointer, because the bar goes away with the splash scene. In the
  // frame that brings the hub, Get() returns null and nothing is recorded.
  engine::Handle<engine::Image> image = bar->GetComponent<engine::Image>();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->type, engine::ImageType::Filled);
  EXPECT_EQ(image->fillMethod, engine::FillMethod::Horizontal);

  // Fine steps, so that every wait of 0.05 s ends within a millisecond of its time.
  constexpr double kStep = 0.001;
  std::vector<float> fills;
  double t = 0;
  // The limit of 2 s ends the loop if the hub never loads; the check after it then reports the
  // failure.
  while (ActiveScene() == "Splash" && t < 2.0) {
    world.Step(kStep);
    t += kStep;
    if (engine::Image* i = image.Get())
      if (fills.empty() || fills.back() != i->fillAmount) fills.push_back(i->fillAmount);
  }
  ASSERT_EQ(ActiveScene(), "MainScene");
  EXPECT_GE(t, 1.0);
  // Each wait can overrun by at most one step of a millisecond, which makes 1.02 s at worst for
  // twenty. A twenty-first wait would end at 1.05 s or later and fail.
  EXPECT_LE(t, 1.03) << "twenty waits of 0.05 s, not twenty-one";
  // Only changed values are recorded, so the list must be 0.05, 0.10 and so on up to 1.0. A first
  // frame that still showed an empty bar would add a value and fail the count.
  ASSERT_EQ(fills.size(), 20u);
  for (std::size_t k = 0; k < fills.size(); ++k) EXPECT_NEAR(fills[k], 0.05f * (k + 1), 1e-5) << "step " << k + 1;
  EXPECT_EQ(log.Count("offerwallInitialized"), 1u);
}

// The same expectations hold for a good, a missing, a malformed and a late answer, so the bar must
// never wait for the download or stop on its failure.
INSTANTIATE_TEST_SUITE_P(
    AdFile, SplashBar,
    ::testing::Values(ServerCase{"Good", 200, R"({"oppo": {"showNative": false, "showBanner": false}})", 0},
                      ServerCase{"Missing", 404, "", 0}, ServerCase{"Malformed", 200, "{\"oppo\": [", 0},
                      ServerCase{"Slow", 200, R"({"oppo": {"showNative": false, "showBanner": false}})", 2500}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

TEST(Startup, TheHostsChannelReachesTheSwitchboardAndItsDownload) {
  struct Case {
    const char* name;
    engine::HostValue answer;
    const char* channel;
    const char* logged;
  };
  for (const Case& c : {Case{"Redmi", engine::HostValue{std::string("Redmi")}, "Redmi", "channel=redmi"},
                        Case{"NoAnswer", engine::HostValue{}, "", "channel="}}) {
    SCOPED_TRACE(c.name);
    engine::test::HttpTestServer server;
    engine::test::TestResponse r;
    // The two entries differ in showBanner, so the flag checked at the end tells the Redmi case,
    // where it must be false, from the case without an answer, where it must be true.
    r.body = R"({"xiaomi": {"showNative": true, "showBanner": false}, "oppo": {"showNative": true, "showBanner": true}})";
    server.Route("/CarWashNEWAD1027.json", r);
    engine::LaunchSettings::Current().promotionServer = server.Url("/");
    TestWorld world(hubtest::RealContent());
    // The answer has to be in place before the splash loads, because the channel is asked for and
    // passed on within the first frame.
    world.host().SetResult("GetPackChannel", c.answer);
    engine::Log::Capture log;
    world.LoadScene("Splash");
    world.Step(kFrame);
    EXPECT_EQ(world.host().CallsTo("GetPackChannel").size(), 1u);
    EXPECT_EQ(SplashScene::state().ChannelString, c.channel);
    EXPECT_EQ(AdsManager::state().Channel, c.channel);
    // The download finishes in its own time, so the test steps until its result is logged before
    // it looks at the flag. The log has the channel in lower case, while the stored one keeps the
    // host's spelling.
    world.StepUntil([&] { return log.Contains("showBanner:"); }, 0.01, 300);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    EXPECT_EQ(AdsManager::state().showBanner, std::string(c.channel) != "Redmi");
    engine::LaunchSettings::Current().promotionServer.clear();
  }
}

TEST(StartupConfig, StartsWithoutChannelAndWithThePromotionFolderAsHost) {
  TestWorld world;
  // Set before the record is made, since Host is put together from this address and "pushGame/"
  // when a Config is constructed.
  engine::LaunchSettings::Current().promotionServer = "http://127.0.0.1:9/remote/";
  Config fresh;
  EXPECT_FALSE(fresh.Channel.has_value());
  EXPECT_EQ(fresh.Host, "http://127.0.0.1:9/remote/pushGame/");
  engine::LaunchSettings::Current().promotionServer.clear();
}

TEST(StartupConfig, RatedReadsTheStoreAndCreatesTheKeyOnAFreshInstall) {
  TestWorld world;
  Config& config = Config::sharedConfig();
  ASSERT_FALSE(Settings::HasKey("Rated"));
  EXPECT_FALSE(config.Rated());
  ASSERT_TRUE(Settings::HasKey("Rated"));
  // The fallback of -1 tells a stored 0 from a missing key. Reading Rated() is what writes that 0,
  // so a read has a side effect on the store.
  EXPECT_EQ(Settings::GetInt("Rated", -1), 0);
  config.SetRated(true);
  EXPECT_EQ(Settings::GetInt("Rated"), 1);
  EXPECT_TRUE(config.Rated());
  Settings::SetInt("Rated", 7);
  EXPECT_TRUE(config.Rated()) << "any non-zero value counts as rated";
}

TEST(StartupConfig, AStartUpStepCanSwapInAFreshRecord) {
  {
    TestWorld world;
    // The reference is taken before the swap on purpose: Replace has to change the shared record
    // in place, since handing out a new object would leave holders with the old channel.
    Config& held = Config::sharedConfig();
    Config fresh;
    fresh.Channel = "huawei";
    Config::Replace(fresh);
    EXPECT_EQ(held.Channel.value_or(""), "huawei") << "references taken earlier see the new record";
  }
  // Created after the first world has ended with its scope, so the check shows that the channel
  // does not carry over from one run to the next.
  TestWorld next;
  EXPECT_FALSE(Config::sharedConfig().Channel.has_value()) << "the next run starts with its own record";
}

}  // namespace
}  // namespace bramblet
