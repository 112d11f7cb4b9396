// The kids menu's own promotion button: reading "<icon>|<id>" entries, the trimming rules, the
// random pick, the fallback picture, and which page a tap opens before and after loading.
#include "kit/promo/app_info_promotion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/host/launch_settings.h"
#include "engine/log/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "tests/kit/promo/promo_test_support.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::HostValue;
using engine::Log;
using promo_test::IconPng;
using promo_test::RemoteFolder;
using promo_test::StepUntil;

// One object is reused for all three texts, which lets the last check see whether a refused text
// changes the fields.
TEST(PushAppInfoTest, SplitsAtTheFirstBarAndRefusesEntriesWithout) {
  MenuAppInfo::PushAppInfo info;
  EXPECT_TRUE(info.ParseInfo("a.png|com.x.a"));
  EXPECT_EQ(info.iconName, "a.png");
  EXPECT_EQ(info.llkId, "com.x.a");
  // An empty id still counts as a split: the bar alone decides whether ParseInfo returns true.
  EXPECT_TRUE(info.ParseInfo("b.png|"));
  EXPECT_EQ(info.llkId, "");
  EXPECT_FALSE(info.ParseInfo("no-bar.png"));
  EXPECT_EQ(info.iconName, "b.png");  // untouched
}

class AppInfoTest : public ::testing::Test {
 protected:
  // The server address and its files are in place before the scene loads. Because "loadOnStart" is
  // false, nothing is fetched until a test calls PushGame or ParseTXT itself.
  void SetUp() override {
    engine::LaunchSettings::Current().promotionServer = server.Url("/");
    server.ServeFolder(RemoteFolder());
    // The icon starts with alpha 0, which is how Shown() can tell that a picture has been put up.
    // "chickIcon" names the fallback picture.
    world.WriteContent("scenes/Kids.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Canvas", "rect": {"sizeDelta": [1920, 1080]}, "components": [{"type": "Canvas"}], "children": [
        {"name": "PushGame", "rect": {"sizeDelta": [300, 300]},
         "components": [{"type": "MenuAppInfo", "pushGameIcon": "./PushGameIcon",
                         "chickIcon": "picture/promo/chick_icon", "loadOnStart": false}],
         "children": [{"name": "PushGameIcon", "rect": {"sizeDelta": [220, 220]},
                       "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]}]}]})");
    world.LoadScene("Kids");
    menu = world.Find("Canvas/PushGame")->GetComponent<MenuAppInfo>();
    icon = world.Find("Canvas/PushGame/PushGameIcon")->GetComponent<engine::Image>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use menu without
    // checking it.
    ASSERT_NE(menu, nullptr);
    // Kept so that tests can recognise the fallback by comparing sprite pointers.
    chick = menu->chickIcon;
    ASSERT_NE(chick, nullptr);
  }
  void TearDown() override { engine::LaunchSettings::Current().promotionServer.clear(); }

  // Reduces the recorded calls to their arguments, so one comparison checks both how many there
  // were and what they carried.
  std::vector<std::vector<HostValue>> GoLLKArgs() {
    std::vector<std::vector<HostValue>> out;
    for (const auto& call : world.host().CallsTo("GoLLK")) out.push_back(call.args);
    return out;
  }
  // Exact comparison is enough here: the scene sets alpha to 0, and the button sets it to 1 when
  // it shows a picture.
  bool Shown() const { return icon->color.a == 1; }

  engine::test::TestWorld world{engine::test::TestWorldOptions{.useRealContent = true}};
  engine::test::HttpTestServer server;
  // The scene owns both objects. These pointers hold only while the "Kids" scene stays loaded.
  MenuAppInfo* menu = nullptr;
  engine::Image* icon = nullptr;
  std::shared_ptr<engine::Sprite> chick;
};

TEST_F(AppInfoTest, TapBeforeLoadingOpensTheOwnAppAndGlimmoHasItsOwnCall) {
  menu->DownLoadGame();
  menu->DownloadGlimmo();
  // Before any text has been parsed, the id is the app's own. The list has exactly one entry, so
  // DownloadGlimmo did not go through GoLLK as well.
  EXPECT_EQ(GoLLKArgs(), (std::vector<std::vector<HostValue>>{{HostValue{std::string("com.tovaro.Bramblet")}}}));
  auto glimmo = world.host().CallsTo("GoGlimmo");
  ASSERT_EQ(glimmo.size(), 1u);
  EXPECT_EQ(glimmo[0].args, (std::vector<HostValue>{HostValue{1}}));
}

TEST_F(AppInfoTest, BundledFileShowsARealIconAndTheTapOpensItsApp) {
  Log::Capture log;
  menu->PushGame();
  // tmpPng is set once the downloaded picture is there, so a non-null value means the icon has
  // arrived and the fallback was not used.
  ASSERT_TRUE(StepUntil(world, [&] { return menu->tmpPng != nullptr; })) << log.Text();
  // Tied to the bundled list: adding or removing entries there means changing this number.
  EXPECT_TRUE(log.Contains("length=4"));
  EXPECT_TRUE(Shown());
  EXPECT_NE(icon->sprite, chick);
  // The pick is random, so these checks compare the button with its own info and not with a fixed
  // entry.
  EXPECT_EQ(icon->sprite->texture(), menu->tmpPng);
  EXPECT_EQ(menu->packName, menu->info.llkId);
  EXPECT_TRUE(log.Contains("iconname=" + menu->info.iconName + ",llk=" + menu->info.llkId));
  menu->DownLoadGame();
  EXPECT_EQ(GoLLKArgs(), (std::vector<std::vector<HostValue>>{{HostValue{menu->info.llkId}}}));
}

TEST_F(AppInfoTest, TwoEntriesAreBothPickedAndTheTapFollowsThePick) {
  std::set<std::string> picked;
  // Each seed is set just before the parse, which makes the pick repeatable. Over 40 seeds both
  // entries have to turn up.
  for (unsigned seed = 0; seed < 40; ++seed) {
    menu->rng.seed(seed);
    menu->ParseTXT("one.png|com.x.one!two.png|com.x.two\n");
    picked.insert(menu->packName);
    // Icon and id must come from the same entry. A mix of "one.png" with "com.x.two" would send
    // the tap to the wrong app.
    EXPECT_EQ(menu->packName, menu->info.iconName == "one.png" ? "com.x.one" : "com.x.two");
  }
  EXPECT_EQ(picked, (std::set<std::string>{"com.x.one", "com.x.two"}));
  // Ends the icon loads that the repeated parses started, since this test looks only at the pick.
  menu->StopAllCoroutines();
}

struct TextCase {
  const char* label;
  const char* text;
  // A refused entry leaves the app's own id in place. An entry whose picture alone fails has
  // already set its id, so "com.x.three" stays.
  const char* packName;   // after parsing
  const char* logLine;
};

class AppInfoTextTest : public AppInfoTest, public ::testing::WithParamInterface<TextCase> {};

// Every entry of these files is unusable (the pick cannot miss it): the button shows the fallback.
TEST_P(AppInfoTextTest, UnusableEntryShowsTheFallback) {
  const TextCase& c = GetParam();
  Log::Capture log;
  menu->ParseTXT(c.text);
  // Waits for the button to show, since the fallback may only come after a download has failed.
  ASSERT_TRUE(StepUntil(world, [&] { return Shown(); })) << c.label << "\n" << log.Text();
  EXPECT_EQ(icon->sprite, chick) << c.label;
  EXPECT_EQ(menu->packName, c.packName) << c.label;
  EXPECT_TRUE(log.Contains(c.logLine)) << c.label << "\n" << log.Text();
}

// Each text has a single entry, so the random pick has no choice. "  \n" is trimmed to nothing and
// then fails like an entry without a bar. For "../../bin/sh" it is the id that is refused, and the
// fallback shows although the entry names a PNG.
INSTANTIATE_TEST_SUITE_P(
    Texts, AppInfoTextTest,
    ::testing::Values(TextCase{"no bar", "glimmo_stars.png", "com.tovaro.Bramblet", "has no '|'"},
                      TextCase{"empty", "  \n", "com.tovaro.Bramblet", "has no '|'"},
                      TextCase{"missing icon", "nothing.png|com.x.three", "com.x.three", "HTTP 404"},
                      TextCase{"not a picture", "appInfo.txt|com.x.four", "com.x.four", "url="},
                      TextCase{"id with a path", "glimmo_stars.png|../../bin/sh", "com.tovaro.Bramblet",
                               "is not a store id"}),
    [](const auto& info) {
      std::string name = info.param.label;
      // Test names may not contain spaces, so the readable labels get underscores.
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(AppInfoTest, TrailingNewlineIsTrimmedFromTheLastId) {
  menu->ParseTXT("glimmo_stars.png|com.x.one\n");
  // Checked before any frame is stepped: ParseTXT sets the id at once, and only the picture needs
  // time.
  EXPECT_EQ(menu->packName, "com.x.one");
  ASSERT_TRUE(StepUntil(world, [&] { return menu->tmpPng != nullptr; }));
  EXPECT_NE(icon->sprite, chick);
}

// Only the text as a whole is trimmed: a line break after a '!' stays in the next icon name, and
// such a name is refused (the fallback shows) while its id is still the one a tap opens.
TEST_F(AppInfoTest, LineBreakBetweenEntriesStaysInTheIconName) {
  // Tries seeds until the second entry is picked. A pick of "nobar" has no bar and leaves info as
  // it was, so the loop goes on. The limit of 64 stops it if that entry is never chosen.
  for (unsigned seed = 0; menu->info.llkId != "com.x.two"; ++seed) {
    ASSERT_LT(seed, 64u);
    menu->rng.seed(seed);
    menu->ParseTXT("  nobar!\nglimmo_stars.png|com.x.two\n");
  }
  // Traced: trimming removes the two leading spaces and the final line break, then the split at
  // '!' gives "nobar" and "\nglimmo_stars.png|com.x.two". The inner line break survives in front
  // of the icon name.
  EXPECT_EQ(menu->info.iconName, "\nglimmo_stars.png");
  EXPECT_EQ(menu->packName, "com.x.two");
  // No frame has been stepped, so a refused name puts up the fallback inside ParseTXT without
  // starting a download.
  EXPECT_TRUE(Shown());
  EXPECT_EQ(icon->sprite, chick);
}

struct FileCase {
  const char* label;
  int status;
  // Makes the response body large. 0 keeps the short text.
  std::size_t repeatBytes;
  int delayMs;
};

class AppInfoFileTest : public AppInfoTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(AppInfoFileTest, FailedFileShowsTheFallbackAndKeepsTheOwnApp) {
  const FileCase& c = GetParam();
  // "x|y" is a well-formed entry. If the body of a 404 or 503 were parsed anyway, packName would
  // become "y" and the test would notice.
  engine::test::TestResponse r{c.status, "x|y", "text/plain"};
  r.repeatBytes = c.repeatBytes;
  r.delayMs = c.delayMs;
  // Overrides the bundled list that SetUp serves under the same path.
  server.Route("/pushGame/appInfo.txt", r);
  MenuAppInfo::state().timeoutSeconds = 0.5;
  menu->PushGame();
  bool shown = StepUntil(world, [&] { return Shown(); });
  // The timeout is static, so it is put back before the assertion. A fatal failure would otherwise
  // leave 0.5 s behind for later tests.
  MenuAppInfo::state().timeoutSeconds = 15;
  ASSERT_TRUE(shown) << c.label;
  EXPECT_EQ(icon->sprite, chick) << c.label;
  EXPECT_EQ(menu->packName, "com.tovaro.Bramblet") << c.label;
}

// "oversized" asks for 3 MiB with a good status, so only its size can fail it. "slow" answers
// after 3000 ms, six times the 0.5 s timeout.
INSTANTIATE_TEST_SUITE_P(Files, AppInfoFileTest,
                         ::testing::Values(FileCase{"missing", 404, 0, 0}, FileCase{"server error", 503, 0, 0},
                                           FileCase{"oversized", 200, std::size_t{3} << 20, 0},
                                           FileCase{"slow", 200, 0, 3000}),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace bramblet
