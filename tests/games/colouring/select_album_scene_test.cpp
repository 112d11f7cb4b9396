// The shipped album choice scenes (SelectAlbum, SelectAlbumB): each cover opens its album through
// UIEvents behind the loading picture, the home button and the back key lead to the kids menu,
// and the music button switches the colouring music.
#include <gtest/gtest.h>

#include "kit/tessera_audio_sources.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "games/colouring/tintwell_audio_sources.h"
#include "games/colouring/ui_events.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "kit/promo/ads_manager.h"
#include "tests/games/colouring/colouring_world.h"
#include "tests/support/test_world.h"

namespace Tintwell::test {
namespace {

using engine::GameObject;

// Presses go straight to a scene's buttons, and whatever a press starts is then followed by
// stepping the world, so the scene change runs as it would in play.
class SelectAlbumSceneTest : public ::testing::Test {
 public:
  SelectAlbumSceneTest() : world(RealContent()) {
    // UIEvents::flag is static and outlives a test, so it is zeroed here and again in the
    // destructor; no test starts from a value an earlier one left.
    UIEvents::flag = 0;
    bramblet::AdsManager::ResetState();
  }
  ~SelectAlbumSceneTest() override { UIEvents::flag = 0; }

  void Load(const std::string& name) {
    world.LoadScene(name);
    world.Step();
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
  // Checks before each frame, so a condition that already holds costs no step, and once more after
  // the last. The default 400 frames come to 20 simulated seconds but at least 2 real ones,
  // because the 5 ms sleeps give worker threads time to finish.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world.Step(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // The pointers belong to the loaded scene, so they must be fetched again after each Load.
  static std::vector<engine::Image*> LoadingImages() {
    return GameObject::Find("Canvas/loading")->GetComponentsInChildren<engine::Image>(true);
  }
  // Calls the button directly and skips hit testing, so a covered button would still respond;
  // ATapOnACoverReachesItsButton goes through the screen instead. The path must name an object
  // with a Button, as neither lookup is checked.
  static void Press(const std::string& path) { GameObject::Find(path)->GetComponent<engine::Button>()->Press(); }

  engine::test::TestWorld world;
};

TEST_F(SelectAlbumSceneTest, EachCoverOpensItsAlbumBehindTheLoadingPicture) {
  struct Case {
    const char* scene;
    const char* button;
    int album, flag;
  } cases[] = {
      {"SelectAlbum", "Album1", 1, 1}, {"SelectAlbum", "Album2", 2, 1}, {"SelectAlbum", "Album3", 3, 1},
      {"SelectAlbum", "Album4", 4, 1}, {"SelectAlbumB", "Album5", 5, 2}, {"SelectAlbumB", "Album6", 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Load(c.scene);
    // The pass before left 1 or 2 here. Without the reset, Album2 would pass on the flag that
    // Album1 had set.
    UIEvents::flag = 0;
    const std::vector<engine::Image*> loading = LoadingImages();
    ASSERT_EQ(loading.size(), 2u) << "the backdrop and its spinner";
    for (engine::Image* image : loading) EXPECT_FALSE(image->enabled()) << "hidden at the start";

    // The capture starts just before the press and ends with the pass, so the prefab message must
    // come from this cover.
    engine::Log::Capture log;
    Press(std::string("Canvas/Albums/") + c.button);
    EXPECT_TRUE(log.Contains("str=prefabs/ShapesManager" + std::to_string(c.album)));
    EXPECT_FALSE(log.Contains("no FloodFill")) << "the stored fills are replayed";
    EXPECT_EQ(UIEvents::flag, c.flag);
    // No frame is stepped after the press: the loading picture has to be switched on within the
    // press itself.
    for (engine::Image* image : loading) EXPECT_TRUE(image->enabled());
  }
}

TEST_F(SelectAlbumSceneTest, ATapOnACoverReachesItsButton) {
  Load("SelectAlbum");
  engine::Log::Capture log;
  // The first cover's centre on the 1280 x 800 test screen (canvas scale about 0.70).
  world.TapScreen({461, 333});
  EXPECT_TRUE(log.Contains("str=prefabs/ShapesManager1"));
  EXPECT_TRUE(LoadingImages()[0]->enabled());
}

TEST_F(SelectAlbumSceneTest, TheHomeButtonAndTheBackKeyLeadToTheKidsMenu) {
  for (bool button : {true, false}) {
    for (const char* scene : {"SelectAlbum", "SelectAlbumB"}) {
      SCOPED_TRACE(testing::Message() << scene << (button ? ": home button" : ": back key"));
      Load(scene);
      if (button) {
        Press("Canvas/btnHome");
        // Looked up before any further step, while the album scene is still the active one.
        GameObject* click = GameObject::Find("SoundManager/ButtonClick");
        ASSERT_NE(click, nullptr);
        EXPECT_TRUE(click->GetComponent<engine::AudioSource>()->isPlaying()) << "the colouring menus' click";
      } else {
        world.Key(engine::KeyCode::Escape);
      }
      ASSERT_TRUE(StepUntil([] { return Active() == "menu"; }));
      ASSERT_NE(AudioSources::Instance(), nullptr);
      // Two classes share the name AudioSources. The unqualified one is Tintwell's colouring
      // music, which must have stopped, and Tessera's plays the menu song.
      EXPECT_FALSE(AudioSources::Instance()->MusicAudioSource()->isPlaying()) << "one song at a time";
      ASSERT_NE(Tessera::AudioSources::Instance(), nullptr);
      EXPECT_TRUE(Tessera::AudioSources::Instance()->MusicAudioSource()->isPlaying()) << "the kids menu's song";
    }
  }
}

// Each set's arrow leads to the other set with the click, so all six albums can be reached.
TEST_F(SelectAlbumSceneTest, EachSetsArrowLeadsToTheOtherSet) {
  struct Case {
    const char* from;
    const char* to;
    std::vector<const char*> albums;  // the covers the set shows
  };
  for (const Case& c : {Case{"SelectAlbum", "SelectAlbumB", {"Album1", "Album2", "Album3", "Album4"}},
                        Case{"SelectAlbumB", "SelectAlbum", {"Album5", "Album6"}}}) {
    SCOPED_TRACE(c.from);
    Load(c.from);
    for (const char* album : c.albums) EXPECT_NE(GameObject::Find(std::string("Canvas/Albums/") + album), nullptr);
    GameObject* arrow = GameObject::Find("Canvas/btnOtherSet");
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->activeInHierarchy());
    Press("Canvas/btnOtherSet");
    EXPECT_TRUE(GameObject::Find("SoundManager/ButtonClick")->GetComponent<engine::AudioSource>()->isPlaying());
    ASSERT_TRUE(StepUntil([&] { return Active() == c.to; }));
  }
}

TEST_F(SelectAlbumSceneTest, TheMusicButtonSwitchesTheColouringMusic) {
  Load("SelectAlbum");
  engine::AudioSource* music = AudioSources::Instance()->MusicAudioSource();
  engine::Image* picture = GameObject::Find("Canvas/MusicButton")->GetComponent<engine::Image>();
  ASSERT_TRUE(music->isPlaying());
  // The sprite shown while music is on; the first press must replace it and the second bring the
  // same one back.
  const auto onPicture = picture->sprite;
  Press("Canvas/MusicButton");
  // The button mutes the source and does not stop it, which is why isPlaying is still expected
  // after the second press.
  EXPECT_TRUE(music->mute);
  EXPECT_NE(picture->sprite, onPicture);
  Press("Canvas/MusicButton");
  EXPECT_FALSE(music->mute);
  EXPECT_EQ(picture->sprite, onPicture);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace Tintwell::test
