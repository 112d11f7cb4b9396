// The promotion tile and list: channel folders, the list file as a loopback server serves it
// (good, malformed, slow, failing, oversized), the tile's pick and cycling, taps before and after
// the icon loads, and the list's rotation across opens. The real prefabs and the bundled remote
// folder are used, so the content the app ships is what is tested.
#include "engine/ui/canvas_group.h"
#include "kit/promo/push_controller.h"

#include <gtest/gtest.h>

#include <utility>

#include <array>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/host/launch_settings.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "kit/promo/ads_manager.h"
#include "tests/kit/promo/promo_test_support.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_world.h"

namespace Push {
namespace {

using bramblet::promo_test::IconPng;
using bramblet::promo_test::RemoteFolder;
using bramblet::promo_test::StepUntil;
using engine::HostValue;
using engine::Log;

// ---- channel folders ---------------------------------------------------------------------

struct FolderCase {
  const char* channel;
  const char* folder;
};

class ChannelFolderTest : public ::testing::TestWithParam<FolderCase> {};

// The quotes around the channel make the empty one visible in a failure message.
TEST_P(ChannelFolderTest, MapsTheHostChannel) {
  EXPECT_EQ(ChannelFolder(GetParam().channel), GetParam().folder) << '"' << GetParam().channel << '"';
}

// This mapping differs from AdsManager::ChannelGroup, which puts "mi" and "redmi" with "xiaomi".
// Here they fall through to "oppo", as an empty or unknown channel does.
INSTANTIATE_TEST_SUITE_P(Channels, ChannelFolderTest,
                         ::testing::Values(FolderCase{"huawei", "huawei"}, FolderCase{"honor", "huawei"},
                                           FolderCase{"HONOR", "huawei"}, FolderCase{"xiaomi", "xiaomi"},
                                           FolderCase{"mi", "oppo"}, FolderCase{"redmi", "oppo"},
                                           FolderCase{"vivo", "vivo"}, FolderCase{"OPPO", "oppo"},
                                           FolderCase{"", "oppo"}, FolderCase{"other", "oppo"}));

// ---- the list file -------------------------------------------------------------------------

TEST(ParsePushMsgTest, KeepsFileOrderAndTakesNumbersAsText) {
  // The unknown "extra" field is ignored, and the number 42 is taken as the text "42" instead of
  // being refused.
  std::vector<PushInfo> out;
  ASSERT_TRUE(ParsePushMsg(R"({"body": [{"icon": "a", "ID": "com.x.a", "name": "A", "extra": 1},
                                        {"icon": "b", "ID": 42, "name": "B"}]})",
                           out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].icon, "a");
  EXPECT_EQ(out[0].id, "com.x.a");
  EXPECT_EQ(out[0].name, "A");
  EXPECT_EQ(out[1].id, "42");
}

struct BadFileCase {
  const char* label;
  const char* text;
  // Says only that "body" was found as an array. It stays true when each entry in it was dropped.
  bool accepted;          // the file as a whole is read
  std::size_t kept;       // entries kept
  // A fragment is enough: the check looks for it within the captured text.
  const char* logLine;
};

class ParsePushMsgBadTest : public ::testing::TestWithParam<BadFileCase> {};

// Two results are kept apart: the return value judges the file, out.size() judges its entries. One
// bad entry must not cost the good ones after it.
TEST_P(ParsePushMsgBadTest, LogsAndKeepsOnlyUsableEntries) {
  const BadFileCase& c = GetParam();
  Log::Capture log;
  std::vector<PushInfo> out;
  EXPECT_EQ(ParsePushMsg(c.text, out), c.accepted) << c.label;
  EXPECT_EQ(out.size(), c.kept) << c.label;
  EXPECT_TRUE(log.Contains(c.logLine)) << c.label << "\n" << log.Text();
}

// Entry numbers in the log start at 0. In "missing name", entry 0 lacks its name and is dropped
// while the second is kept, which gives true with 1 entry. Spaces, slashes and similar characters
// in an id or icon name make the entry unusable, because the icon name becomes part of a URL and
// the id is handed to the host.
INSTANTIATE_TEST_SUITE_P(
    Files, ParsePushMsgBadTest,
    ::testing::Values(
        BadFileCase{"not json", "<html>oops</html>", false, 0, "is not JSON"},
        BadFileCase{"no body", R"({"list": []})", false, 0, "\"body\" is missing or not an array"},
        BadFileCase{"body object", R"({"body": {"icon": "a"}})", false, 0, "\"body\" is missing or not an array"},
        BadFileCase{"top array", R"([1, 2])", false, 0, "\"body\" is missing or not an array"},
        BadFileCase{"missing name", R"({"body": [{"icon": "a", "ID": "x"}, {"icon": "b", "ID": "y", "name": "B"}]})",
                    true, 1, "entry 0 lacks"},
        BadFileCase{"entry not object", R"({"body": ["a", {"icon": "b", "ID": "y", "name": "B"}]})", true, 1,
                    "entry 0 lacks"},
        BadFileCase{"id with shell text", R"({"body": [{"icon": "a", "ID": "x; rm -rf ~", "name": "A"}]})", true,
                    0, "not a plain identifier"},
        BadFileCase{"id as address", R"({"body": [{"icon": "a", "ID": "https://evil.example/", "name": "A"}]})",
                    true, 0, "not a plain identifier"},
        BadFileCase{"icon path", R"({"body": [{"icon": "../../secret", "ID": "x", "name": "A"}]})", true, 0,
                    "not a plain identifier"}));

// ---- the tile's pick -----------------------------------------------------------------------

TEST(PickTileEntryTest, NeverPicksTheLastOfSeveral) {
  // The fixed seed gives the same draws in each run.
  std::mt19937 rng(7);
  // -1 stands for "nothing to pick", so a caller has to check before using the result as an index.
  EXPECT_EQ(PickTileEntry(0, rng), -1);
  std::set<int> seenOne, seenTwo, seenFour;
  // With 200 draws, the chance that one of the three possible values for four entries stays unseen
  // is negligible.
  for (int i = 0; i < 200; ++i) {
    seenOne.insert(PickTileEntry(1, rng));
    seenTwo.insert(PickTileEntry(2, rng));
    seenFour.insert(PickTileEntry(4, rng));
  }
  EXPECT_EQ(seenOne, (std::set<int>{0}));
  // For more than one entry the range stops before the last: 2 entries allow only index 0, 4
  // entries allow 0 to 2. A single entry is the exception and is picked.
  EXPECT_EQ(seenTwo, (std::set<int>{0}));
  EXPECT_EQ(seenFour, (std::set<int>{0, 1, 2}));
}

// ---- the service against a loopback server ---------------------------------------------------

std::string Body(const std::vector<std::string>& ids) {
  // Builds a list file from short ids. "a" becomes icon "ica", ID "com.tovaro.a" and name "App a",
  // and ServeIcons uses the same "ic" prefix for its routes.
  std::string out = R"({"body": [)";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) out += ",";
    out += R"({"icon": "ic)" + ids[i] + R"(", "ID": "com.tovaro.)" + ids[i] + R"(", "name": "App )" + ids[i] + "\"}";
  }
  return out + "]}";
}

class PushServiceTest : public ::testing::Test {
 protected:
  // The channel, the timeout and the launch settings are static and outlive a test, so they are
  // set to known values here and put back in TearDown.
  void SetUp() override {
    bramblet::AdsManager::ResetState();
    PushController::Channel.clear();
    PushController::timeoutSeconds = 15;
    engine::LaunchSettings::Current().promotionServer = server.Url("/");
    engine::LaunchSettings::Current().channel = "honor";
    // Serves the whole bundled folder first. ServeList and ServeIcons then replace single paths,
    // and the remaining ones keep their real content.
    server.ServeFolder(RemoteFolder());
  }
  void TearDown() override {
    bramblet::AdsManager::ResetState();
    PushController::timeoutSeconds = 15;
    engine::LaunchSettings::Current().promotionServer.clear();
    engine::LaunchSettings::Current().channel.clear();
  }

  // The default folder is "huawei" because that is where the channel "honor" used by StartUp
  // leads. A test with another channel has to name its own folder.
  void ServeList(engine::test::TestResponse response, const char* folder = "huawei") {
    server.Route(std::string("/apk/") + folder + "/pushMsg.json", std::move(response));
  }
  // Sends a real PNG for each id, so the icons decode as well as download. The delay applies to
  // each icon separately.
  void ServeIcons(const std::vector<std::string>& ids, int delayMs = 0) {
    for (const std::string& id : ids) {
      engine::test::TestResponse r{200, IconPng(), "image/png"};
      r.delayMs = delayMs;
      server.Route("/icons/ic" + id + ".png", r);
    }
  }

  // A scene that places the list and, with `tile`, the tile, as the hubs do.
  void LoadScene(bool tile, bool list = true) {
    // The placement component is the scene's only object. It says which of the two promotions the
    // scene wants, and the service creates them.
    world.WriteContent("scenes/PromoScene.json",
                       std::string(R"({"version": 1, "kind": "scene", "objects": [
        {"name": "Placement", "components": [{"type": "Push.PushPlacement", "createList": )") +
                           (list ? "true" : "false") + R"(, "tile": ")" + (tile ? "Create" : "None") + R"("}]}]})");
    world.LoadScene("PromoScene");
    world.Step();
  }

  // Sets the channel as the start-up does.
  void StartUp(const char* channel = "honor") { bramblet::AdsManager::Channel = channel; }

  PushController* Service() { return PushController::instance(); }
  // Looks the tile up anew on each call and returns null while the service, the object or the
  // component is absent. Tests use that null to wait for the tile, and to prove there is none.
  PushItem* Tile() {
    PushController* s = Service();
    engine::GameObject* go = s ? s->itemObj.Get() : nullptr;
    return go ? go->GetComponent<PushItem>() : nullptr;
  }
  PushList* List() {
    PushController* s = Service();
    engine::GameObject* go = s ? s->listObj.Get() : nullptr;
    return go ? go->GetComponent<PushList>() : nullptr;
  }
  // Has no null checks, so wait until List() returns something before calling it.
  std::vector<PushItem*> ListIcons() { return List()->itemParent.Get()->GetComponentsInChildren<PushItem>(true); }

  // The real content is needed for the prefabs from which the tile and the list are made.
  engine::test::TestWorld world{engine::test::TestWorldOptions{.useRealContent = true}};
  engine::test::HttpTestServer server;
};

TEST_F(PushServiceTest, BundledFolderShowsTileAndListWithRealIconsOncePerRun) {
  LoadScene(true);
  StartUp("honor");  // the channel comes in after the scene started: the service waits for it
  // The list file feeds both, so the wait covers both before the request count is checked.
  ASSERT_TRUE(StepUntil(world, [&] { return Tile() && Tile()->isCanTouch && List() && List()->isLoaded; }));
  // The controller keeps the mapped folder here, not the host's "honor".
  EXPECT_EQ(PushController::Channel, "huawei");
  EXPECT_EQ(server.RequestCount("/apk/huawei/pushMsg.json"), 1);
  ASSERT_NE(Tile()->icon.Get(), nullptr);
  EXPECT_NE(Tile()->icon.Get()->sprite, nullptr);
  EXPECT_FALSE(Tile()->id.empty());
  // isLoaded says the list has its entries, but each icon still downloads on its own, so the
  // pictures need a second wait.
  ASSERT_TRUE(StepUntil(world, [&] {
    for (PushItem* item : ListIcons())
      if (!item->isCanTouch) return false;
    return true;
  }));
  for (PushItem* item : ListIcons()) EXPECT_NE(item->icon.Get()->sprite, nullptr);

  // A second scene replaces the list and drops the tile; the file is not fetched again.
  LoadScene(false);
  ASSERT_TRUE(StepUntil(world, [&] { return List() && List()->isLoaded; }));
  EXPECT_EQ(Tile(), nullptr);
  // The count stays at 1: the new list is filled from the entries the service kept from the first
  // scene.
  EXPECT_EQ(server.RequestCount("/apk/huawei/pushMsg.json"), 1);
}

TEST_F(PushServiceTest, TapOpensTheStorePageOnlyOnceTheIconHasLoaded) {
  ServeList({200, Body({"a"}), "application/json"});
  // The 600 ms delay opens a gap in which the tile exists but has no picture yet.
  ServeIcons({"a"}, 600);
  StartUp();
  LoadScene(true);
  // Waits only for the tile to exist. Waiting for isCanTouch would skip the early tap this test is
  // about.
  ASSERT_TRUE(StepUntil(world, [&] { return Tile() != nullptr; }));
  Tile()->onBtnEvent();
  EXPECT_TRUE(world.host().CallsTo("GoLLK").empty());
  ASSERT_TRUE(StepUntil(world, [&] { return Tile()->isCanTouch; }));
  Tile()->onBtnEvent();
  auto calls = world.host().CallsTo("GoLLK");
  ASSERT_EQ(calls.size(), 1u);
  // The argument order is part of the host call: the id first, then the display name.
  EXPECT_EQ(calls[0].args, (std::vector<HostValue>{HostValue{std::string("com.tovaro.a")},
                                                   HostValue{std::string("App a")}}));
}

TEST_F(PushServiceTest, TileWithTwoEntriesShowsTheFirstAndCyclesEveryTenSeconds) {
  // With two entries the pick is index 0 each time, so a change of tile requests "ica" again and
  // never "icb". The request count is what makes the cycling visible.
  ServeList({200, Body({"a", "b"}), "application/json"});
  ServeIcons({"a", "b"});
  StartUp();
  LoadScene(true, false);  // the tile alone, so every icon request is the tile's
  ASSERT_TRUE(StepUntil(world, [&] { return Tile() && Tile()->isCanTouch; }));
  EXPECT_EQ(Tile()->id, "com.tovaro.a");
  EXPECT_EQ(server.RequestCount("/icons/ica.png"), 1);
  // 9.5 s is still short of the ten-second change. The following 0.7 s brings the total to 10.2 s
  // and passes it.
  world.Advance(9.5, 0.1);
  EXPECT_EQ(server.RequestCount("/icons/ica.png"), 1);
  world.Advance(0.7, 0.1);
  // Both conditions are needed: the count rises as soon as the request is made, while the tile can
  // be tapped again only when the picture is in.
  ASSERT_TRUE(StepUntil(world, [&] { return server.RequestCount("/icons/ica.png") == 2 && Tile()->isCanTouch; }));
  EXPECT_EQ(Tile()->id, "com.tovaro.a");
  EXPECT_EQ(server.RequestCount("/icons/icb.png"), 0);

  // The server goes away: the next change fails, the tile stops, nothing else is touched.
  server.Stop();
  // Starts after the server has stopped, so the failure line can only come from the coming change.
  Log::Capture log;
  world.Advance(10.2, 0.1);
  ASSERT_TRUE(StepUntil(world, [&] { return log.Contains("读取ica失败"); }));
  // The tile gives up its tap but keeps its picture, so it looks unchanged while a tap does
  // nothing.
  EXPECT_FALSE(Tile()->isCanTouch);
  EXPECT_NE(Tile()->icon.Get()->sprite, nullptr);  // the last picture stays
}

TEST_F(PushServiceTest, ListRotatesThroughTheEntriesAcrossOpens) {
  // Six entries for four places, so the second page has to wrap around.
  ServeList({200, Body({"a", "b", "c", "d", "e", "f"}), "application/json"});
  ServeIcons({"a", "b", "c", "d", "e", "f"});
  StartUp();
  LoadScene(false);
  ASSERT_TRUE(StepUntil(world, [&] { return List() && List()->isLoaded; }));
  // Reads the icons afresh on each call, because closing the list gives them new entries.
  auto ids = [&] {
    std::vector<std::string> out;
    for (PushItem* item : ListIcons()) out.push_back(item->id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<std::string>{"com.tovaro.a", "com.tovaro.b", "com.tovaro.c", "com.tovaro.d"}));
  PushList* list = List();
  engine::Image* tab = list->putImage.Get();
  EXPECT_EQ(tab->sprite, list->outSprite);
  auto anchoredX = [&] { return static_cast<engine::RectTransform*>(list->transform())->anchoredPosition.x; };
  // Taken while the list is closed, before the first tap on the tab, as the position it has to
  // return to.
  float closedX = anchoredX();
  float openX = list->OpenX();
  EXPECT_GT(openX, closedX);

  list->OnPutEvent();  // open
  EXPECT_TRUE(list->isMoving);
  // If this call counted, the list would turn back and the wait below would end at closedX instead
  // of openX.
  list->OnPutEvent();  // ignored while moving
  ASSERT_TRUE(StepUntil(world, [&] { return !list->isMoving; }));
  EXPECT_FLOAT_EQ(anchoredX(), openX);
  EXPECT_EQ(tab->sprite, list->inSprite);
  EXPECT_EQ(ids()[0], "com.tovaro.a");  // opening does not refresh

  list->OnPutEvent();  // close: the icons move on to the next entries, wrapping around
  // Closing also refills the icons, so the wait covers both the slide and the new load.
  ASSERT_TRUE(StepUntil(world, [&] { return !list->isMoving && list->isLoaded; }));
  EXPECT_FLOAT_EQ(anchoredX(), closedX);
  EXPECT_EQ(tab->sprite, list->outSprite);
  // The first page used entries 0 to 3. The next starts at 4 and wraps after 5, giving 4, 5, 0, 1,
  // which is e, f, a, b.
  EXPECT_EQ(ids(), (std::vector<std::string>{"com.tovaro.e", "com.tovaro.f", "com.tovaro.a", "com.tovaro.b"}));
}

// The list keeps to the container's left edge and the tile to its top-right corner when the
// window changes size (F11, a resized window): at 1024 x 768 the tab used to be off the screen,
// at 2400 x 1080 the list sat half open.
TEST_F(PushServiceTest, ListAndTileFollowTheirEdgesWhenTheScreenIsResized) {
  ServeList({200, Body({"a", "b", "c", "d"}), "application/json"});
  ServeIcons({"a", "b", "c", "d"});
  StartUp();
  LoadScene(true);
  ASSERT_TRUE(StepUntil(world, [&] { return List() && List()->isLoaded && Tile(); }));
  // Returns left, lower y, right, upper y. Corners 0 and 2 are opposite each other, and min and
  // max make the result independent of which one comes first.
  auto screenBox = [&](engine::GameObject* go) {
    engine::Vector2 c[4];
    static_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(c);
    return std::array<float, 4>{std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                std::max(c[0].y, c[2].y)};
  };
  // The sizes cover a nearly square window, a very wide one and one in between, and go down as
  // well as up.
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}, std::pair{1280, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    world.engine().SetScreenSize(w, h);
    // The boxes are read only after two frames at the new size, which gives the layout and what
    // follows it time to settle.
    world.Step();
    world.Step();
    const auto list = screenBox(List()->gameObject());
    // A closed list lies wholly off the screen. Only its tab sticks out beyond the list's right
    // edge, so the tab gets its own checks.
    EXPECT_NEAR(list[2], 0.0f, 0.5f) << "closed: its right edge on the screen's left edge";
    engine::GameObject* tab = List()->putImage.Get()->gameObject();
    const auto t = screenBox(tab);
    EXPECT_GT(t[2], 10.0f) << "the tab shows";
    EXPECT_LT(t[0], 1.0f) << "the tab starts at the left edge";
    const auto tile = screenBox(Tile()->gameObject());
    EXPECT_GE(tile[0], 0.0f);
    EXPECT_GE(tile[1], 0.0f);
    EXPECT_LE(tile[2], static_cast<float>(w));
    EXPECT_LE(tile[3], static_cast<float>(h));
    // At 1024 wide the tile must start beyond 614.4, at 2400 beyond 1440. A tile that kept its old
    // pixel position would miss one of these.
    EXPECT_GT(tile[0], w * 0.6f) << "near the right edge";
  }
  // Opened at one size and closed at another, it ends closed at the new left edge.
  List()->OnPutEvent();
  ASSERT_TRUE(StepUntil(world, [&] { return !List()->isMoving; }));
  // The window shrinks while the list is open. The closed position then has to suit the new size,
  // not the one the list was opened at.
  world.engine().SetScreenSize(1024, 768);
  world.Step();
  List()->OnPutEvent();
  ASSERT_TRUE(StepUntil(world, [&] { return !List()->isMoving && List()->isLoaded; }));
  EXPECT_NEAR(screenBox(List()->gameObject())[2], 0.0f, 0.5f);
}

TEST_F(PushServiceTest, ACoveredPromotionIsHiddenAndTakesNoTaps) {
  ServeList({200, Body({"a", "b", "c", "d"}), "application/json"});
  ServeIcons({"a", "b", "c", "d"});
  StartUp();
  LoadScene(true);
  ASSERT_TRUE(StepUntil(world, [&] { return List() && List()->isLoaded && Tile() && Tile()->isCanTouch; }));
  engine::GameObject* tab = List()->putImage.Get()->gameObject();
  engine::Vector2 c[4];
  static_cast<engine::RectTransform*>(tab->transform())->GetWorldCorners(c);
  const float height = static_cast<float>(world.engine().screenHeight());
  // The corners are measured from the bottom of the screen and taps from the top, so y is flipped.
  // On a screen 1080 high, a tab centre at 700 becomes 380.
  const engine::Vector2 tabPoint{(c[0].x + c[2].x) / 2, height - (c[0].y + c[2].y) / 2};  // from the top left
  PushController::SetCovered(true);
  world.TapScreen(tabPoint);
  // A full second gives a slide that had wrongly begun time to show before the position is
  // checked.
  world.Advance(1.0);
  EXPECT_FALSE(List()->isMoving);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(List()->transform())->anchoredPosition.x, List()->startPos.x)
      << "a tap on the covered tab does not open the list";
  // Covering works through the group on the common parent: its alpha goes to 0 and the objects
  // under it stay alive, so nothing has to load again afterwards.
  const engine::CanvasGroup* group = Service()->itemParent.Get()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 0.0f);
  PushController::SetCovered(false);
  // The same point as before. That it opens the list now proves the first tap did hit the tab and
  // was held back only by the cover.
  world.TapScreen(tabPoint);
  ASSERT_TRUE(StepUntil(world, [&] { return !List()->isMoving; }));
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(List()->transform())->anchoredPosition.x, List()->OpenX())
      << "uncovered, the tab opens it again";
  EXPECT_EQ(group->alpha, 1.0f);
}

// A scene that places no promotion shows none (the kids menu's list stayed over the drawing pad
// and the instruments); back in a scene that places it, it shows again.
TEST_F(PushServiceTest, AScenePlacingNoPromotionShowsNone) {
  // Even two entries are enough here, since only the presence of the tile and the list is checked.
  ServeList({200, Body({"a", "b"}), "application/json"});
  ServeIcons({"a", "b"});
  StartUp();
  LoadScene(true);
  ASSERT_TRUE(StepUntil(world, [&] { return List() && Tile(); }));
  world.WriteContent("scenes/Quiet.json", R"({"version": 1, "kind": "scene", "objects": []})");
  world.LoadScene("Quiet");
  world.Step();
  world.Step();
  // Service() is used without a check: the service outlives the scene change, and only the two
  // objects it created are gone.
  EXPECT_EQ(Service()->listObj.Get(), nullptr);
  EXPECT_EQ(Service()->itemObj.Get(), nullptr);
  LoadScene(true);
  EXPECT_TRUE(StepUntil(world, [&] { return List() && Tile(); })) << "placed again";
  // One more frame after both are back, so a clean-up left over from the quiet scene would be
  // caught removing them.
  world.Step();
  EXPECT_NE(Service()->listObj.Get(), nullptr) << "the placing scene keeps it";
}

struct FailCase {
  const char* label;
  int status;
  // A std::string because some rows pass the result of Body(). A plain pointer into that temporary
  // would be left dangling.
  std::string body;
  std::size_t repeatBytes;
  int delayMs;
  // Tells the stage that failed: the transfer, the parsing, or a list without entries.
  const char* logLine;
};

class PushServiceFailTest : public PushServiceTest, public ::testing::WithParamInterface<FailCase> {};

// Serves one bad response and waits for its log line, since nothing on screen signals a failure.
TEST_P(PushServiceFailTest, ShowsNothingAndLogsOneLine) {
  const FailCase& c = GetParam();
  engine::test::TestResponse r{c.status, c.body, "application/json"};
  r.repeatBytes = c.repeatBytes;
  r.delayMs = c.delayMs;
  ServeList(r);
  // Short enough for the delayed case to fail quickly. TearDown puts back 15 s, even if an
  // assertion ends the test early.
  PushController::timeoutSeconds = 0.5;
  Log::Capture log;
  StartUp();
  LoadScene(true);
  ASSERT_TRUE(StepUntil(world, [&] { return log.Contains(c.logLine); })) << c.label << "\n" << log.Text();
  // After the failure is logged, another second passes so that a tile or list created late would
  // still be noticed.
  world.Advance(1.0, 0.1);
  EXPECT_FALSE(Service()->isGetPushInfo) << c.label;
  EXPECT_EQ(Tile(), nullptr) << c.label;
  EXPECT_EQ(List(), nullptr) << c.label;
}

// The first four rows fail in the transfer and share one line; the other three arrive with status
// 200 and fail on their content. "timeout" carries a valid body, so only its 3000 ms delay against
// the 0.5 s limit can fail it. "oversized" is 4 MiB with a good status.
INSTANTIATE_TEST_SUITE_P(
    Responses, PushServiceFailTest,
    ::testing::Values(FailCase{"http error", 500, "oops", 0, 0, "读取pushMsg失败"},
                      FailCase{"missing file", 404, "", 0, 0, "读取pushMsg失败"},
                      FailCase{"timeout", 200, Body({"a"}), 0, 3000, "读取pushMsg失败"},
                      FailCase{"oversized", 200, "x", std::size_t{4} << 20, 0, "读取pushMsg失败"},
                      FailCase{"not json", 200, "{\"body\": [", 0, 0, "is not JSON"},
                      FailCase{"body not array", 200, R"({"body": 3})", 0, 0, "not an array"},
                      FailCase{"empty body", 200, R"({"body": []})", 0, 0, "no usable entry"}),
    [](const auto& info) {
      // The labels contain spaces for readable messages, but a test name may not.
      std::string name = info.param.label;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(PushServiceTest, IconThatIsNotAPictureStaysUntappable) {
  ServeList({200, Body({"a"}), "application/json"});
  // Status and content type are both good, so only decoding can reject this body.
  server.Route("/icons/ica.png", {200, "this is not a png", "image/png"});
  Log::Capture log;
  StartUp();
  LoadScene(true);
  // A picture that cannot be decoded is logged with the same line as a failed download.
  ASSERT_TRUE(StepUntil(world, [&] { return log.Contains("读取ica失败"); }));
  ASSERT_NE(Tile(), nullptr);
  EXPECT_FALSE(Tile()->isCanTouch);
  // There was no earlier picture to keep, unlike the cycling tile whose server goes away. The tile
  // stays in place, empty and without a tap.
  EXPECT_EQ(Tile()->icon.Get()->sprite, nullptr);
  Tile()->onBtnEvent();
  EXPECT_TRUE(world.host().CallsTo("GoLLK").empty());
}

}  // namespace
}  // namespace Push
