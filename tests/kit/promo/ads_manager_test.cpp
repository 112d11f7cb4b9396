// The ad switchboard: channel groups, the switch file as served by a real loopback server (good,
// malformed, incomplete, missing), the bundled file, and which host calls each switch lets out.
#include "kit/promo/ads_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/host/launch_settings.h"
#include "engine/log/log.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::HostCall;
using engine::HostValue;
using engine::Log;

// ---- channel groups ----------------------------------------------------------------------

struct GroupCase {
  // Host channel name as passed in. Mixed-case rows such as "ReDmI" are there because matching
  // must ignore letter case.
  const char* channel;
  const char* group;
};

class ChannelGroupTest : public ::testing::TestWithParam<GroupCase> {};

// Each row passes one name to the static ChannelGroup. The name is also streamed into the failure
// text, since the rows have no names of their own.
TEST_P(ChannelGroupTest, MapsTheChannelInAnyLetterCase) {
  EXPECT_EQ(AdsManager::ChannelGroup(GetParam().channel), GetParam().group) << GetParam().channel;
}

// Matching is on the whole name once case is ignored. "huawei2" and " mi" both land in "oppo", so
// there is neither prefix matching nor trimming. "oppo" is also the group for an empty or unknown
// channel.
INSTANTIATE_TEST_SUITE_P(Channels, ChannelGroupTest,
                         ::testing::Values(GroupCase{"huawei", "huawei"}, GroupCase{"Honor", "huawei"},
                                           GroupCase{"HONOR", "huawei"}, GroupCase{"mi", "xiaomi"},
                                           GroupCase{"xiaomi", "xiaomi"}, GroupCase{"redmi", "xiaomi"},
                                           GroupCase{"ReDmI", "xiaomi"}, GroupCase{"vivo", "vivo"},
                                           GroupCase{"oppo", "oppo"}, GroupCase{"", "oppo"},
                                           GroupCase{"samsung", "oppo"}, GroupCase{"huawei2", "oppo"},
                                           GroupCase{" mi", "oppo"}));

// ---- the switch file -----------------------------------------------------------------------

constexpr const char* kGoodFile = R"({
  "huawei": {"showNative": false, "showBanner": true},
  "xiaomi": {"showNative": true, "showBanner": false},
  "vivo":   {"showNative": false, "showBanner": false},
  "oppo":   {"showNative": true, "showBanner": true}})";

class AdsFetchTest : public ::testing::Test {
 protected:
  // The launch settings are process-wide, so the loopback address has to be set before a test
  // starts the fetch.
  void SetUp() override {
    engine::LaunchSettings::Current().promotionServer = server.Url("/");
  }
  // Clears the shared address again, so a later test does not inherit the URL of a server that has
  // been destroyed.
  void TearDown() override {
    engine::LaunchSettings::Current().promotionServer.clear();
  }

  // Call this before RunFetch: the request goes to whatever the route holds when it arrives. The
  // JSON content type is sent even for bodies that are not JSON, so the body alone decides those
  // cases.
  void Serve(int status, std::string body, int delayMs = 0) {
    engine::test::TestResponse r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = "application/json";
    r.delayMs = delayMs;
    server.Route("/CarWashNEWAD1027.json", r);
  }

  // Steps frames until the routine has ended (the transfer runs on a worker thread; the world
  // finishes it before each frame, and the game clock only decides how often the routine looks).
  void RunFetch(const std::string& channel) {
    engine::Coroutine c = AdsManager::StartGetADInfo(channel);
    // A fatal assertion here only leaves this helper. The calling test goes on to its own checks.
    ASSERT_TRUE(c);
    // The limit is 400 frames of 0.05 s, which is 20 s of game time. A routine that never ends
    // fails the test instead of hanging it.
    ASSERT_TRUE(world.StepUntil([&] { return !world.engine().routines().IsRunning(c); }, 0.05, 400))
        << "the fetch never ended";
  }

  // Declared before the world, so it is destroyed after it. A transfer still running while the
  // world shuts down has a live server behind it.
  engine::test::HttpTestServer server;
  engine::test::TestWorld world;
};

struct FetchCase {
  const char* name;
  int status;
  const char* body;
  const char* channel;
  // Cases in which nothing usable is read expect true for both, so a failed fetch leaves the ads
  // on.
  bool native;  // switches after the fetch
  bool banner;
  std::vector<const char*> logs;    // lines that must be written
  // Shows how far the routine got. With malformed JSON, for example, neither the "channel=" line
  // nor the failure line may appear.
  std::vector<const char*> absent;  // lines that must not
};

class AdsFetchCases : public AdsFetchTest, public ::testing::WithParamInterface<FetchCase> {};

// Serves one file, runs one fetch to its end, then compares both switches and the log. Together
// they tell a file that was read from one that was given up part way.
TEST_P(AdsFetchCases, SetsTheSwitchesOfTheChannelsGroup) {
  const FetchCase& c = GetParam();
  Serve(c.status, c.body);
  // The capture has to exist before the fetch starts, otherwise the early lines would be missed.
  Log::Capture log;
  RunFetch(c.channel);
  EXPECT_EQ(AdsManager::state().showNative, c.native);
  EXPECT_EQ(AdsManager::state().showBanner, c.banner);
  for (const char* line : c.logs) EXPECT_TRUE(log.Contains(line)) << "missing log line " << line << "\n" << log.Text();
  for (const char* line : c.absent) EXPECT_FALSE(log.Contains(line)) << "unexpected log line " << line;
}

// The logs give the order of work. A 404 or 500 stops with the failure line before "channel=" is
// written. Broken JSON also stops before it, but without the failure line. A readable file without
// the wanted group gets as far as "channel=" and then writes no "showNative:" line. That line
// appears only when both fields were read, so "BannerFieldMissing" lacks it although showNative
// has already become false.
INSTANTIATE_TEST_SUITE_P(
    Files, AdsFetchCases,
    ::testing::Values(
        FetchCase{"RedmiReadsXiaomi", 200, kGoodFile, "Redmi", true, false,
                  {"channel=redmi", "showNative:True", "showBanner:False"}, {"读取CarWashNEWAD失败"}},
        FetchCase{"HonorReadsHuawei", 200, kGoodFile, "honor", false, true,
                  {"channel=honor", "showNative:False", "showBanner:True"}, {}},
        FetchCase{"EmptyChannelReadsOppo", 200, kGoodFile, "", true, true, {"channel=", "showBanner:True"}, {}},
        FetchCase{"Vivo", 200, kGoodFile, "VIVO", false, false, {"channel=vivo"}, {}},
        FetchCase{"MissingFile", 404, "", "xiaomi", true, true, {"读取CarWashNEWAD失败"}, {"channel="}},
        FetchCase{"ServerError", 500, "{}", "xiaomi", true, true, {"读取CarWashNEWAD失败"}, {"channel="}},
        FetchCase{"MalformedJson", 200, R"({"xiaomi": {"showNative": false,)", "xiaomi", true, true, {},
                  {"channel=", "读取CarWashNEWAD失败", "showNative:"}},
        FetchCase{"NotAnObject", 200, "[1, 2]", "xiaomi", true, true, {"channel=xiaomi"}, {"showNative:"}},
        FetchCase{"GroupMissing", 200, R"({"huawei": {"showNative": false, "showBanner": false}})", "oppo", true, true,
                  {"channel=oppo"}, {"showNative:"}},
        // The native switch is read first: a bad banner field leaves the two half set.
        FetchCase{"BannerFieldMissing", 200, R"({"oppo": {"showNative": false}})", "oppo", false, true, {}, {"showNative:"}},
        FetchCase{"NativeNotABoolean", 200, R"({"oppo": {"showNative": "false", "showBanner": false}})", "oppo", true, true,
                  {}, {"showNative:"}}),
    [](const ::testing::TestParamInfo<FetchCase>& info) { return std::string(info.param.name); });

// With no server to connect to, the result is the same as for an HTTP error: the failure line, and
// both switches on.
TEST_F(AdsFetchTest, AServerThatIsGoneLeavesBothSwitchesOn) {
  server.Stop();
  Log::Capture log;
  RunFetch("xiaomi");
  EXPECT_TRUE(AdsManager::state().showNative);
  EXPECT_TRUE(AdsManager::state().showBanner);
  EXPECT_TRUE(log.Contains("读取CarWashNEWAD失败"));
}

TEST_F(AdsFetchTest, ASlowAnswerStillSetsTheSwitchesAfterTheSceneThatAskedIsGone) {
  world.WriteContent("scenes/First.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "A"}]})");
  world.WriteContent("scenes/Second.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "B"}]})");
  world.LoadScene("First");
  // The 300 ms delay keeps the answer outstanding while the second scene is loaded.
  Serve(200, kGoodFile, 300);
  // RunFetch is not used here because the scene change has to happen between the start of the
  // routine and its end.
  engine::Coroutine c = AdsManager::StartGetADInfo("xiaomi");
  world.LoadScene("Second");
  world.StepUntil([&] { return !world.engine().routines().IsRunning(c); }, 0.05, 400);
  // This is the check that proves the answer was applied. "xiaomi" turns the banner off, whereas
  // showNative would be true even if the fetch had failed.
  EXPECT_FALSE(AdsManager::state().showBanner);
  EXPECT_TRUE(AdsManager::state().showNative);
  // Loading the second scene neither cancels the request nor sends another one.
  EXPECT_EQ(server.RequestCount("/CarWashNEWAD1027.json"), 1);
}

TEST_F(AdsFetchTest, TheBundledFileGivesEveryGroupBothSwitches) {
  // Replaces the loopback address from SetUp with a file URL into the repository, so the content
  // itself is tested. The trailing slash matches the form of the server address.
  engine::LaunchSettings::Current().promotionServer =
      "file://" + (std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content" / "remote").string() + "/";
  for (const char* channel : {"huawei", "xiaomi", "vivo", "oppo"}) {
    // A new capture for each channel, so a line written for the previous one cannot satisfy the
    // checks. The values are left open, because the bundled file may switch ads on or off.
    Log::Capture log;
    RunFetch(channel);
    EXPECT_TRUE(log.Contains("showNative:")) << channel << "\n" << log.Text();
    EXPECT_TRUE(log.Contains("showBanner:")) << channel;
  }
}

// ---- ad calls --------------------------------------------------------------------------

struct CallCase {
  // Becomes the name of the generated test, so it may hold only letters, digits and underscores.
  const char* name;
  bool native;
  bool banner;
  std::function<void()> call;
  // The complete list of calls in order. An empty list means the host must hear nothing.
  std::vector<const char*> expectedHostCalls;
};

class AdCallCases : public ::testing::TestWithParam<CallCase> {
 protected:
  engine::test::TestWorld world;
};

// Sets both switches, makes one ad call and compares everything the host received. A surplus call
// fails the case just as a missing one does.
TEST_P(AdCallCases, PassesOnlyWhatTheSwitchesAllow) {
  const CallCase& c = GetParam();
  // The switches are static state, so both are written in each case and none depends on what ran
  // before.
  AdsManager::state().showNative = c.native;
  AdsManager::state().showBanner = c.banner;
  c.call();
  std::vector<HostCall> expected;
  // Each host call carries the single argument 1. The "car" given to ShowNativeAds is therefore
  // not passed on.
  for (const char* m : c.expectedHostCalls) expected.push_back({m, {HostValue{1}}});
  EXPECT_EQ(world.host().Calls(), expected);
}

// The native rows give the banner switch the opposite value, so a method that read the wrong
// switch would fail. CloseBanner is expected to reach the host in both positions, so a banner
// already on screen can still be removed after the switch went off.
INSTANTIATE_TEST_SUITE_P(
    Calls, AdCallCases,
    ::testing::Values(CallCase{"InitBannerOn", true, true, [] { AdsManager::InitBanner(); }, {"AddBannerAds"}},
                      CallCase{"InitBannerOff", true, false, [] { AdsManager::InitBanner(); }, {}},
                      CallCase{"CloseBannerOff", true, false, [] { AdsManager::CloseBanner(); }, {"DestoryAds"}},
                      CallCase{"CloseBannerOn", false, true, [] { AdsManager::CloseBanner(); }, {"DestoryAds"}},
                      CallCase{"InitNativeOn", true, false, [] { AdsManager::InitNativeAds(); }, {"InitNativeAd"}},
                      CallCase{"InitNativeOff", false, true, [] { AdsManager::InitNativeAds(); }, {}},
                      CallCase{"ShowNativeOn", true, false, [] { AdsManager::ShowNativeAds("car"); }, {"ShowNativeAd"}},
                      CallCase{"ShowNativeOff", false, true, [] { AdsManager::ShowNativeAds("car"); }, {}},
                      CallCase{"HideNativeOn", true, false, [] { AdsManager::HideNativeAds(); }, {"HideNativeAd"}},
                      CallCase{"HideNativeOff", false, true, [] { AdsManager::HideNativeAds(); }, {}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST(AdCallLog, BannerLinesComeBeforeTheirCalls) {
  engine::test::TestWorld world;
  Log::Capture log;
  // 99 can't be a real count here. It tells a hook that never ran (99) from a call made before its
  // log line (0).
  std::size_t callsAtLog = 99;
  // The hook runs during the host call, so the count it takes shows whether the line had already
  // been written at that moment.
  world.host().SetHook("AddBannerAds", [&](const HostCall&) { callsAtLog = log.Count("显示banner"); });
  AdsManager::InitBanner();
  AdsManager::CloseBanner();
  EXPECT_EQ(callsAtLog, 1u);
  EXPECT_EQ(log.Count("关闭banner"), 1u);
  AdsManager::state().showBanner = false;
  AdsManager::InitBanner();
  // The count covers the whole capture. It stays at 1 from the first InitBanner, so the second one
  // added nothing.
  EXPECT_EQ(log.Count("显示banner"), 1u) << "a switched-off banner is not announced";
}

}  // namespace
}  // namespace bramblet
