/*
 * Checks how host values and calls are turned into text, how the current host is chosen, and how
 * the recording host behaves. Callers go through a process-wide current host, which falls back to
 * a silent one when none is set. The recording host stores its calls in order, answers from
 * scripted results and can run a hook for a method, so other code can be tested against it.
 * Whoever sets a local host as current has to unset it before that host is destroyed.
 */
#include "engine/host/host_bridge.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/host/recording_host.h"

namespace engine {
namespace {

TEST(HostValueFormat, ValuesReadBackUnambiguouslyOnOneLine) {
  struct Case {
    HostValue value;
    std::string text;
  };
  // The text shows the type as well as the value: 1.0f keeps its decimal point so it cannot be
  // taken for the int 1, and strings are quoted. Quotes, backslashes, newlines and control bytes
  // are escaped, while UTF-8 text passes through unchanged.
  const Case cases[] = {
      {HostValue{}, "null"},
      {true, "true"},
      {false, "false"},
      {-3, "-3"},
      {1.0f, "1.0"},
      {0.25f, "0.25"},
      {std::string("com.example.app"), "\"com.example.app\""},
      {std::string("每日奖励"), "\"每日奖励\""},
      {std::string("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\x01\""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatHostValue(c.value), c.text);

  EXPECT_EQ(FormatHostCall("GoLLK", {std::string("com.example.app"), std::string("Name")}),
            "GoLLK(\"com.example.app\", \"Name\")");
  EXPECT_EQ(FormatHostCall("DoExit", {}), "DoExit()");
  EXPECT_EQ(FormatHostCall("SendNotification", {std::string("3600"), std::string("Hi"), 7}),
            "SendNotification(\"3600\", \"Hi\", 7)");
}

TEST(HostValueFormat, LongStringsAreCutOnACharacterBoundary) {
  std::string longText;
  // 200 characters of 3 bytes are 600 bytes, well over the limit checked below.
  for (int i = 0; i < 200; ++i) longText += "星";  // 3 bytes each
  std::string out = FormatHostValue(longText);
  EXPECT_LT(out.size(), 270u);
  EXPECT_EQ(out.substr(out.size() - 4), "\"...");
  // Everything between the quotes is whole characters.
  EXPECT_EQ((out.size() - 5) % 3, 0u);
}

TEST(HostCurrent, DefaultsToASilentHostAndRoutesToTheOneSet) {
  // Null selects the silent host. Doing this first removes any host that an earlier test in the
  // same process left current.
  Host::SetCurrent(nullptr);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Host::Current().Call("GetPackChannel", {})));
  EXPECT_EQ(Host::Current().CallString("GetPackChannel"), "");

  RecordingHost rec;
  rec.SetResult("GetPackChannel", std::string("honor"));
  Host::SetCurrent(&rec);
  EXPECT_EQ(&Host::Current(), &rec);
  EXPECT_EQ(Host::Current().CallString("GetPackChannel"), "honor");
  Host::Current().Call("DoExit", {});
  // The GetPackChannel and DoExit calls made after SetCurrent; those made earlier went to the
  // silent host.
  EXPECT_EQ(rec.Calls().size(), 2u);

  // Must come before rec goes out of scope, because the current host is this local object itself.
  Host::SetCurrent(nullptr);
  Host::Current().Call("DoExit", {});
  EXPECT_EQ(rec.Calls().size(), 2u);
}

TEST(RecordingHost, RecordsInOrderAndAnswersWithScriptedResults) {
  RecordingHost host;
  host.SetResult("GetPackChannel", std::string("huawei"));
  host.SetResult("Flag", true);

  EXPECT_EQ(host.CallString("GetPackChannel"), "huawei");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(host.Call("AddBannerAds", {1})));
  host.Call("GoLLK", {std::string("com.example.one"), std::string("One")});
  EXPECT_EQ(std::get<bool>(host.Call("Flag", {})), true);
  host.Call("AddBannerAds", {1});
  // No result is scripted for this method, so Call gives the null value and CallString turns it
  // into an empty string. The call is recorded all the same.
  EXPECT_EQ(host.CallString("AddBannerAds", {1}), "") << "non-string results read as empty";

  const std::vector<HostCall> expected = {
      {"GetPackChannel", {}},
      {"AddBannerAds", {1}},
      {"GoLLK", {std::string("com.example.one"), std::string("One")}},
      {"Flag", {}},
      {"AddBannerAds", {1}},
      {"AddBannerAds", {1}},
  };
  EXPECT_EQ(host.Calls(), expected);
  EXPECT_EQ(host.CallsTo("AddBannerAds").size(), 3u);
  EXPECT_EQ(host.CallsTo("GoLLK"), std::vector<HostCall>{expected[2]});
  EXPECT_TRUE(host.CallsTo("DoExit").empty());

  host.SetResult("GetPackChannel", std::string("vivo"));
  // Clear forgets the recorded calls but keeps the scripted results.
  host.Clear();
  EXPECT_TRUE(host.Calls().empty());
  EXPECT_EQ(host.CallString("GetPackChannel"), "vivo") << "Clear keeps the script";
}

TEST(RecordingHost, HooksSeeTheirCallAndMayCallBack) {
  RecordingHost host;
  int exits = 0;
  // The outer call is recorded before its hook runs, so DoExit is at index 0 and the nested
  // HideNativeAd at index 1. The scripted result 5 is still returned after the hook.
  host.SetHook("DoExit", [&](const HostCall& call) {
    ++exits;
    EXPECT_EQ(call.method, "DoExit");
    host.Call("HideNativeAd", {1});  // re-entrant call from inside a hook
  });
  host.SetResult("DoExit", 5);
  EXPECT_EQ(std::get<int>(host.Call("DoExit", {})), 5);
  EXPECT_EQ(exits, 1);
  ASSERT_EQ(host.Calls().size(), 2u);
  EXPECT_EQ(host.Calls()[0].method, "DoExit");
  EXPECT_EQ(host.Calls()[1].method, "HideNativeAd");

  // A null hook removes the old one, so the count of exits stays at 1.
  host.SetHook("DoExit", nullptr);
  host.Call("DoExit", {});
  EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace engine
