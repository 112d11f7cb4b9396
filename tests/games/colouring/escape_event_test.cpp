// The colouring book's back key (Tintwell.EscapeEvent): where a back press leads (the album
// table following the album flag), leaving for the kids menu with the colouring music, one load
// per press, and what each scene asks of the ads and the promotion when it starts.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "games/colouring/escape_event.h"
#include "games/colouring/tintwell_audio_clips.h"
#include "games/colouring/tintwell_audio_sources.h"
#include "games/colouring/ui_events.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/host/launch_settings.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "kit/promo/ads_manager.h"
#include "kit/promo/push_controller.h"
#include "tests/games/colouring/colouring_world.h"
#include "tests/support/test_world.h"

namespace Tintwell::test {
namespace {

using engine::GameObject;

// Counts how often a scene carrying it was built (Awake runs once per load of that scene).
int arrivals = 0;
class Arrival : public engine::Component {
 public:
  void Awake() override { ++arrivals; }
};
BRAMBLET_REGISTER(Arrival, "EscapeEventTest.Arrival", engine::Component) {}

std::string Scene(const std::string& objects) {
  return R"({"version": 1, "kind": "scene", "objects": [)" + objects + "]}";
}
std::string Escape(const std::string& sceneName, bool leave = false) {
  return R"({"name": "Escape", "components": [{"type": "Tintwell.EscapeEvent", "sceneName": ")" + sceneName +
         R"(", "leaveTheApplication": )" + (leave ? "true" : "false") + "}]}";
}
const std::string kArrival = R"({"name": "Arrival", "components": [{"type": "EscapeEventTest.Arrival"}]})";

class EscapeEventTest : public ::testing::Test {
 public:
  EscapeEventTest() : world(RealContent()) {}

  void SetUp() override {
    arrivals = 0;
    UIEvents::flag = 0;
    bramblet::AdsManager::ResetState();
    Push::PushController::Channel.clear();
    // The promotion reads the folder that ships with the app; no channel: its default folder.
    engine::LaunchSettings::Current().promotionServer =
        "file://" + (std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content" / "remote").string() + "/";
    engine::LaunchSettings::Current().channel.clear();
    // Where back presses lead: plain scenes that count their arrivals.
    for (const char* name : {"Album", "AlbumB", "SelectAlbum", "SelectAlbumB", "menu"})
      world.WriteContent(std::string("scenes/") + name + ".json", Scene(kArrival));
  }
  void TearDown() override {
    UIEvents::flag = 0;
    bramblet::AdsManager::ResetState();
    engine::LaunchSettings::Current().promotionServer.clear();
  }

  // Loads a scene named `name` holding `objects` (replacing any scene file of that name).
  void Load(const std::string& name, const std::string& objects) {
    world.WriteContent("scenes/" + name + ".json", Scene(objects));
    world.LoadScene(name);
    world.Step();
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }

  // Steps 0.05 s frames until `done` holds (a background load and the promotion's downloads
  // run on worker threads, so a little real time passes between frames); false after about
  // five seconds.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world.Step(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // Gives a pending background load the time to land.
  void Settle() {
    for (int i = 0; i < 40; ++i) {
      world.Step(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  static EscapeEvent* Event() { return GameObject::Find("Escape")->GetComponent<EscapeEvent>(); }

  engine::test::TestWorld world;
};

TEST_F(EscapeEventTest, TheBackKeyLeadsToTheSceneNameAndAlbumFollowsTheAlbumFlag) {
  struct Case {
    const char* sceneName;
    int flag;
    const char* lands;
  } cases[] = {
      {"Album", 0, "Album"},  {"Album", 1, "Album"},           {"Album", 2, "AlbumB"},
      {"Album", 7, "Album"},  {"SelectAlbumB", 2, "SelectAlbumB"}, {"SelectAlbum", 1, "SelectAlbum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sceneName << " with flag " << c.flag);
    EXPECT_EQ(EscapeEvent::TargetScene(c.sceneName, c.flag), c.lands);
    Load("Game", Escape(c.sceneName));
    UIEvents::flag = c.flag;
    world.Key(engine::KeyCode::Escape);
    EXPECT_TRUE(StepUntil([] { return Active() != "Game"; }));
    EXPECT_EQ(Active(), c.lands);
  }
}

TEST_F(EscapeEventTest, WithoutASceneNameTheBackKeyDoesNothing) {
  EXPECT_EQ(EscapeEvent::TargetScene("", 2), "");
  Load("Game", Escape(""));
  world.Key(engine::KeyCode::Escape);
  Settle();
  EXPECT_EQ(Active(), "Game");
  EXPECT_EQ(arrivals, 0);
}

TEST_F(EscapeEventTest, PressesDuringALoadDoNotLoadTheSceneAgain) {
  Load("Game", Escape("SelectAlbum"));
  Event()->OnEscapeClick();
  Event()->OnEscapeClick();  // the same frame: the first load cannot have landed yet
  world.Key(engine::KeyCode::Escape);
  ASSERT_TRUE(StepUntil([] { return Active() == "SelectAlbum"; }));
  Settle();
  EXPECT_EQ(arrivals, 1);
}

TEST_F(EscapeEventTest, AFailedLoadLetsTheBackKeyTryAgain) {
  Load("Game", Escape("NoSuchScene"));
  engine::Log::Capture quiet;
  Event()->OnEscapeClick();
  Settle();
  ASSERT_EQ(Active(), "Game");
  world.WriteContent("scenes/NoSuchScene.json", Scene(kArrival));
  world.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(StepUntil([] { return Active() == "NoSuchScene"; }));
}

TEST_F(EscapeEventTest, LeavingLoadsTheKidsMenuWhereOnlyItsOwnSongPlays) {
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "not muted");
    Load("Game", R"({"prefab": "prefabs/TintwellAudio"}, )" + Escape("SelectAlbum", true));
    engine::AudioSource* music = AudioSources::Instance()->MusicAudioSource();
    if (!music->isPlaying()) music->Play();  // the service outlived the previous round, paused
    music->mute = muted;
    world.Key(engine::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return Active() != "Game"; }));
    EXPECT_EQ(Active(), "menu") << "not the scene name, and the app does not quit";
    EXPECT_FALSE(world.engine().quitRequested());
    ASSERT_NE(AudioSources::Instance(), nullptr) << "the service outlives the load";
    if (!muted) EXPECT_FALSE(AudioSources::Instance()->MusicAudioSource()->isPlaying()) << "one song at a time";
    music->mute = false;
  }
}

TEST_F(EscapeEventTest, EachSceneSetsItsAdsWhenItStarts) {
  const std::set<std::string> adCalls{"AddBannerAds", "DestoryAds", "InitNativeAd", "ShowNativeAd", "HideNativeAd"};
  struct Case {
    const char* scene;
    std::vector<std::string> calls;
  } cases[] = {
      {"SelectAlbum", {"AddBannerAds"}},
      {"Album", {"AddBannerAds", "HideNativeAd"}},
      {"Game", {"DestoryAds"}},
      {"AlbumB", {}},
      {"SelectAlbumB", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    world.host().Clear();
    Load(c.scene, Escape("menu"));
    std::vector<std::string> seen;
    for (const engine::HostCall& call : world.host().Calls())
      if (adCalls.count(call.method)) seen.push_back(call.method);
    EXPECT_EQ(seen, c.calls);
  }
}

TEST_F(EscapeEventTest, EachScenePlacesTheListAndTheTileOfItsKind) {
  Push::PushController* push = nullptr;
  auto tile = [&]() -> GameObject* { return push ? push->itemObj.Get() : nullptr; };
  auto list = [&]() -> GameObject* { return push ? push->listObj.Get() : nullptr; };
  auto expectTileAt = [&](engine::Vector2 offset) {
    const engine::Vector2 size = push->ContainerSize();
    const engine::Vector3 p = tile()->transform()->localPosition();
    // Its centre at `offset` from the top-right corner, moved in as far as the whole scaled
    // tile needs to show (at the album choice the tile's corner used to be cut off).
    const engine::Vector2 half = static_cast<engine::RectTransform*>(tile()->transform())->size() * (0.5f * 1.3f);
    EXPECT_FLOAT_EQ(p.x, size.x / 2 + std::min(offset.x, -half.x - 12));
    EXPECT_FLOAT_EQ(p.y, size.y / 2 + std::min(offset.y, -half.y - 12));
    EXPECT_LE(p.x + half.x, size.x / 2);
    EXPECT_LE(p.y + half.y, size.y / 2);
    EXPECT_FLOAT_EQ(tile()->transform()->localScale().x, 1.3f);
  };

  Load("SelectAlbum", Escape("menu"));
  push = Push::PushController::instance();
  ASSERT_NE(push, nullptr) << "the scene brings the promotion service when none runs";
  ASSERT_TRUE(StepUntil([&] { return tile() && list(); }));
  ASSERT_GT(push->ContainerSize().x, 0);
  expectTileAt({-120, -120});

  // The second set's choice adds no tile of its own: the one shown stays; the list is new.
  GameObject* shownTile = tile();
  GameObject* shownList = list();
  Load("SelectAlbumB", Escape("SelectAlbum"));
  ASSERT_TRUE(StepUntil([&] { return list() && list() != shownList; }));
  EXPECT_EQ(tile(), shownTile);

  // The colouring screen's tile sits lower, below its top buttons. (Compared by id: the new tile
  // may be made in the memory the old one left.)
  const engine::ObjectId shownTileId = shownTile->Id();
  Load("Game", Escape("Album"));
  ASSERT_TRUE(StepUntil([&] { return tile() && tile()->Id() != shownTileId; }));
  expectTileAt({-120, -260});
  EXPECT_EQ(Push::PushController::instance(), push) << "one service for the whole run";
}

}  // namespace
}  // namespace Tintwell::test
