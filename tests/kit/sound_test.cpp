// The three sound switches across the car-wash service (SoundManager with the settings pop-up)
// and the kids-side service (Tessera.AudioSources, .AudioClips, .MusicToggle): a fresh install,
// the car-wash switch reaching the kids side at once, the puzzle toggle reaching the car wash
// only at the next start, the music fade, and later copies of the services.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "kit/parental_gate.h"
#include "kit/sound_manager.h"
#include "kit/sound_settings.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_audio_sources.h"
#include "kit/tessera_music_toggle.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Settings;
using engine::test::TestWorld;

// Callers join several objects with ", " themselves, so a fragment must not begin or end with a
// comma.
std::string Scene(const std::string& objects) {
  return R"({"version": 1, "kind": "scene", "objects": [)" + objects + "]}";
}
const std::string kCarWash = R"({"prefab": "prefabs/SoundManager"})";
// Two top-level objects in one fragment: the audio service and a canvas with the music button. The
// toggle's two pictures are given here so that tests can compare the image with toggle->musicOff.
const std::string kKids = R"({"prefab": "prefabs/TesseraAudio"},
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
   "children": [{"name": "MusicButton", "rect": {"sizeDelta": [160, 160]},
                 "components": [{"type": "Image", "sprite": "picture/common/button_music_on"},
                                {"type": "Tessera.MusicToggle", "musicOn": "picture/common/button_music_on",
                                 "musicOff": "picture/common/button_music_off"}]}]})";
// The pop-up is made active in the scene itself, so its switches can be used right after loading
// without a menu manager to show it.
const std::string kSettings = R"({"name": "Settings", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
   "children": [{"prefab": "prefabs/PopUpSettings", "active": true}]})";

// The helpers are public and static because SoundRestart, a plain TEST without this fixture, calls
// them too. They look up the services through GameObject::Find and Instance(), so they act on
// whichever world is current.
class SoundTest : public ::testing::Test {
 public:
  // The switches' own behaviour, as with --no-gate; the gate in front of them is tested in
  // parental_gate_test.cpp.
  SoundTest() : world(Options()) {
    // The switches are static and outlive a TestWorld, so a value left by an earlier test would
    // otherwise carry over into this one.
    ResetRun();
    ParentalGate::required = false;
  }
  // The gate flag is static as well; left at false it would change the tests that run later in the
  // same process.
  ~SoundTest() override { ParentalGate::required = true; }
  static engine::test::TestWorldOptions Options() {
    engine::test::TestWorldOptions o;
    o.useRealContent = true;
    return o;
  }
  // What a fresh start of the program begins with.
  static void ResetRun() {
    SoundManager::soundOn = 1;
    SoundManager::musicOn = 1;
  }
  // The frame after the load lets the new objects start before a test looks at them. A test that
  // has to see the state before that frame must load the scene itself.
  void Load(const std::string& name, const std::string& objects) {
    world.WriteContent("scenes/" + name + ".json", Scene(objects));
    world.LoadScene(name);
    world.Step();
  }
  // Gives null when there is no such child under SoundManager or it has no AudioSource. Tests that
  // go straight to a member of the result need a scene with kCarWash loaded.
  static AudioSource* Player(const char* name) {
    GameObject* go = GameObject::Find(std::string("SoundManager/") + name);
    return go ? go->GetComponent<AudioSource>() : nullptr;
  }
  // Needs kKids to have been loaded first, because the result of Instance() is used without a null
  // check; the same holds for KidsEffects.
  static AudioSource* KidsMusic() { return Tessera::AudioSources::Instance()->MusicAudioSource(); }
  static AudioSource* KidsEffects() { return Tessera::AudioSources::Instance()->SFXAudioSource(); }
  static SoundSettings* PopUp() { return GameObject::Find("Settings/PopUpSettings")->GetComponent<SoundSettings>(); }
  // A marker stands for "off": it is shown when its switch is stored as 0 and hidden when it is 1.
  static bool MarkerShown(const char* name) {
    return GameObject::Find("Settings/PopUpSettings")->FindDescendant(name)->GetComponent<engine::Image>()->enabled();
  }

  TestWorld world;
};

TEST_F(SoundTest, AFreshInstallStoresSoundOnAtTheFirstStartOfEitherService) {
  for (const std::string& objects : {kCarWash, kKids}) {
    SCOPED_TRACE(objects.substr(0, 40));
    // The second round runs in the same world, so the key stored by the car-wash service has to go
    // before the kids service can prove that it stores its own.
    Settings::DeleteAll();
    Load("Fresh", objects);
    EXPECT_TRUE(Settings::HasKey("SoundOn"));
    EXPECT_EQ(Settings::GetInt("SoundOn"), 1);
  }
}

TEST_F(SoundTest, AtAFreshStartBothMusicsPlayTheKidsOneAtATenth) {
  Load("Both", kCarWash + ", " + kKids);
  AudioSource* carWash = Player("gameplayMusic");
  ASSERT_NE(carWash, nullptr);
  EXPECT_TRUE(carWash->isPlaying());
  EXPECT_FLOAT_EQ(carWash->volume, SoundManager::Instance()->OriginalMusicVolume);
  EXPECT_FALSE(Player("ButtonClick")->mute);

  ASSERT_NE(Tessera::AudioSources::Instance(), nullptr);
  EXPECT_TRUE(KidsMusic()->isPlaying());
  EXPECT_EQ(KidsMusic()->clip->name(), "kids");
  EXPECT_TRUE(KidsMusic()->loop);
  EXPECT_FLOAT_EQ(KidsMusic()->volume, 0.1f);
  EXPECT_FLOAT_EQ(KidsEffects()->volume, 1.0f);
  // Despite the "Mute" in their names, these keys hold volumes as floats: 0.1 for the music and 1
  // for the effects.
  EXPECT_FLOAT_EQ(Settings::GetFloat("MusicAudioSourceMute"), 0.1f);
  EXPECT_FLOAT_EQ(Settings::GetFloat("SFXAudioSourceMute"), 1.0f);
}

// Goes through a full off and on. While the switch is off, two different effects are asked for and
// neither may start; once it is on again, the same button effect must play.
TEST_F(SoundTest, TurningSoundOffInTheCarWashSettingsSilencesTheKidsEffectsAtOnce) {
  Load("Both", kCarWash + ", " + kKids + ", " + kSettings);
  Tessera::AudioClips* clips = Tessera::AudioClips::Instance();
  clips->ButtonSFX();
  EXPECT_TRUE(KidsEffects()->isPlaying());
  world.Advance(0.5);  // the effect has ended
  // The player has to be silent before the switch is turned, or the later check could not tell a
  // refused effect from one still running.
  ASSERT_FALSE(KidsEffects()->isPlaying());

  PopUp()->SoundOnOff();
  EXPECT_EQ(Settings::GetInt("SoundOn"), 0);
  EXPECT_TRUE(Player("ButtonClick")->mute);
  EXPECT_TRUE(Player("gameplayMusic")->mute);
  EXPECT_TRUE(MarkerShown("SoundOnOff"));
  clips->ButtonSFX();
  clips->PlayPoppingBubbleSFX();
  EXPECT_FALSE(KidsEffects()->isPlaying()) << "the kids side reads \"SoundOn\" at every effect";

  // The choice was saved to the file, not only kept in memory.
  engine::SettingsStore reread;
  ASSERT_TRUE(reread.Open(world.settingsFile()));
  // The default of -1 separates a key missing from the file from a stored 0.
  EXPECT_EQ(reread.GetInt("SoundOn", -1), 0);

  PopUp()->SoundOnOff();
  EXPECT_EQ(Settings::GetInt("SoundOn"), 1);
  EXPECT_FALSE(MarkerShown("SoundOnOff"));
  EXPECT_TRUE(Player("ButtonClick")->isPlaying()) << "turning sound on clicks";
  clips->ButtonSFX();
  EXPECT_TRUE(KidsEffects()->isPlaying());
}

// Two runs of the app, one after the other, each with a fresh engine; only the stored
// settings pass from the first to the second.
TEST(SoundRestart, ThePuzzleMusicToggleReachesTheCarWashOnlyAtTheNextStart) {
  // Declared outside the block so that the value outlives the first world, which is destroyed at
  // the closing brace before the second one is built.
  int stored = -1;
  {
    TestWorld first(SoundTest::Options());
    // No fixture constructor runs for this test, so the static switches are reset by hand here and
    // again for the second run.
    SoundTest::ResetRun();
    first.WriteContent("scenes/Both.json", Scene(kCarWash + ", " + kKids));
    first.LoadScene("Both");
    first.Step();
    auto* toggle = GameObject::Find("Canvas/MusicButton")->GetComponent<Tessera::MusicToggle>();
    auto* image = GameObject::Find("Canvas/MusicButton")->GetComponent<engine::Image>();
    // One toggle has three effects: the kids music is muted and paused, the picture changes to
    // musicOff, and "SoundOn" is stored as 0.
    toggle->ToggleMusic();
    EXPECT_TRUE(SoundTest::KidsMusic()->mute);
    EXPECT_FALSE(SoundTest::KidsMusic()->isPlaying()) << "paused";
    EXPECT_EQ(image->sprite, toggle->musicOff);
    stored = Settings::GetInt("SoundOn");
    EXPECT_EQ(stored, 0);

    // The car wash works from its own static copy of the switch. The toggle changed the stored
    // value but not this copy, so it still reads 1 and the click is heard.
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_FALSE(SoundTest::Player("ButtonClick")->mute);
    SoundManager::Instance()->Play_ButtonClick();
    EXPECT_TRUE(SoundTest::Player("ButtonClick")->isPlaying()) << "the car wash still sounds in this run";
  }
  TestWorld next(SoundTest::Options());
  SoundTest::ResetRun();
  // Must come before the scene is loaded, because SoundManager takes its switch from the settings
  // as it starts. With 0 stored, soundOn becomes 0 and the click is refused.
  Settings::SetInt("SoundOn", stored);
  next.WriteContent("scenes/Garage.json", Scene(kCarWash));
  next.LoadScene("Garage");
  next.Step();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(SoundTest::Player("ButtonClick")->mute);
  SoundManager::Instance()->Play_ButtonClick();
  EXPECT_FALSE(SoundTest::Player("ButtonClick")->isPlaying());
}

TEST_F(SoundTest, TheToggleShowsTheMutedPictureWhenSoundIsStoredOff) {
  // Stored before the load so that the service and the toggle both start from "off". The toggle
  // then has to go from 0 to 1; one that assumed it began at "on" would store 0 again.
  Settings::SetInt("SoundOn", 0);
  Load("Kids", kKids);
  auto* toggle = GameObject::Find("Canvas/MusicButton")->GetComponent<Tessera::MusicToggle>();
  EXPECT_TRUE(KidsMusic()->mute);
  EXPECT_EQ(GameObject::Find("Canvas/MusicButton")->GetComponent<engine::Image>()->sprite, toggle->musicOff);
  toggle->ToggleMusic();
  EXPECT_FALSE(KidsMusic()->mute);
  EXPECT_TRUE(KidsMusic()->isPlaying());
  EXPECT_EQ(Settings::GetInt("SoundOn"), 1);
}

// With musicOn at 1 the music fades and stops; with 0, Stop_Music leaves it playing at its full
// volume.
TEST_F(SoundTest, StopMusicFadesOutOnlyWhileTheMusicSwitchIsOn) {
  struct Case {
    int musicOn;
    bool playingAfter;
  };
  for (Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.musicOn);
    Load("Garage", kCarWash);
    AudioSource* music = Player("gameplayMusic");
    const float original = SoundManager::Instance()->OriginalMusicVolume;
    ASSERT_TRUE(music->isPlaying());
    // Set directly on the static, past the settings pop-up, so that only Stop_Music's own
    // condition is tested.
    SoundManager::musicOn = c.musicOn;
    SoundManager::Instance()->Stop_Music();
    if (c.musicOn == 1) {
      EXPECT_NEAR(music->volume, original - 0.1f, 1e-4) << "the first step is at once";
    }
    world.Step();
    if (c.musicOn == 1) {
      EXPECT_NEAR(music->volume, original - 0.2f, 1e-4) << "then 0.1 lower each frame";
    }
    // Two steps of 0.1 are done by now, so for a volume of up to 1 ten more frames are enough to
    // reach the end of the fade.
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_EQ(music->isPlaying(), c.playingAfter);
    EXPECT_FLOAT_EQ(music->volume, original) << "the volume is put back for the next start";
    // The service survives the next Load, so the second round meets this same player. Without the
    // restart its first check, that the music is playing, would fail. The switch is put back for
    // the same reason.
    music->Play();
    SoundManager::musicOn = 1;
  }
}

TEST_F(SoundTest, TheSettingsMusicSwitchFadesTheMusicAndStoresTheChoice) {
  Load("Garage", kCarWash + ", " + kSettings);
  AudioSource* music = Player("gameplayMusic");
  PopUp()->MusicOnOff();
  EXPECT_EQ(Settings::GetInt("MusicOn"), 0);
  EXPECT_TRUE(MarkerShown("MusicOnOff"));
  EXPECT_TRUE(Player("ButtonClick")->isPlaying());
  // Time for the whole fade to run out, after which the music has stopped.
  world.Advance(0.2);
  EXPECT_FALSE(music->isPlaying());
  PopUp()->MusicOnOff();
  EXPECT_EQ(Settings::GetInt("MusicOn"), 1);
  EXPECT_FALSE(MarkerShown("MusicOnOff"));
  EXPECT_TRUE(music->isPlaying());
  // Off and on again within the fade: the music keeps playing.
  PopUp()->MusicOnOff();
  // A single frame leaves the fade unfinished. The 0.3 s after switching on again is longer than
  // the 0.2 s that sufficed for a full fade above, so a fade that had not been cancelled would
  // have stopped the music by then.
  world.Step();
  PopUp()->MusicOnOff();
  world.Advance(0.3);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, SoundManager::Instance()->OriginalMusicVolume);
}

// Covers the four combinations, so a marker tied to the wrong switch would fail in the rows where
// the two differ. No SoundManager is in the scene: the pop-up reads the stored values on its own.
TEST_F(SoundTest, TheSettingsPopUpShowsBothStoredSwitches) {
  struct Case {
    int soundOn, musicOn;
  };
  for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", music " << c.musicOn);
    // Both values are stored before each load, so the newly created pop-up has to show them from
    // its start.
    Settings::SetInt("SoundOn", c.soundOn);
    Settings::SetInt("MusicOn", c.musicOn);
    Load("Settings", kSettings);
    EXPECT_EQ(MarkerShown("SoundOnOff"), c.soundOn == 0);
    EXPECT_EQ(MarkerShown("MusicOnOff"), c.musicOn == 0);
  }
}

TEST_F(SoundTest, ALaterSoundManagerAppliesTheStoredSwitchToItsOwnPlayersThenGoes) {
  Load("Garage", kCarWash);
  SoundManager* service = SoundManager::Instance();
  Settings::SetInt("SoundOn", 0);
  // Load() is not used here because it runs a frame, and after that frame the copy is gone.
  world.WriteContent("scenes/Wash.json", Scene(kCarWash));
  world.LoadScene("Wash");
  // In the frame of its creation the copy is still there, with its players muted.
  GameObject* copy = nullptr;
  // The surviving service has the same name, so only the new scene's root objects are searched; a
  // lookup by path could return the old one.
  for (engine::GameObject* root : world.engine().activeScene()->GetRootGameObjects())
    if (root->name() == "SoundManager") copy = root;
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->FindChild("ButtonClick")->GetComponent<AudioSource>()->mute);
  EXPECT_FALSE(copy->FindChild("gameplayMusic")->GetComponent<AudioSource>()->isPlaying())
      << "the copy does not start a second music";
  world.Step();
  EXPECT_EQ(SoundManager::Instance(), service);
  int services = 0;
  // Counts across the roots of the whole engine, not just the active scene, so that both the
  // surviving service and a leftover copy would be found.
  for (engine::Transform* root : world.engine().AllRoots())
    services += static_cast<int>(root->gameObject()->GetComponentsInChildren<SoundManager>(true).size());
  EXPECT_EQ(services, 1);
  EXPECT_TRUE(Player("gameplayMusic")->isPlaying());
}

TEST_F(SoundTest, ALaterKidsServiceGoesWithoutRestartingTheMusic) {
  Load("Kids", kKids);
  Tessera::AudioSources* service = Tessera::AudioSources::Instance();
  world.Advance(1.0);
  const float position = KidsMusic()->time();
  // Makes sure the music is well past its beginning. Otherwise a restart could go unnoticed in the
  // comparison below.
  ASSERT_GT(position, 0.5f);
  Load("Kids2", kKids);
  world.Step();
  EXPECT_EQ(Tessera::AudioSources::Instance(), service);
  EXPECT_GE(KidsMusic()->time(), position) << "the music was not started over";
}

// The first two names show that a bare effect name and a path within the content both work. The
// other two, a path that climbs out of the content and an unknown name, must leave the player
// silent.
TEST_F(SoundTest, JigsawEffectsLoadByNameInsideTheContentOnly) {
  struct Case {
    const char* name;
    bool plays;
  };
  Load("Kids", kKids);
  engine::Log::Capture quiet;
  for (Case c : {Case{"playJigsaw", true}, Case{"sounds/sfx/bubble", true}, Case{"../../../etc/passwd", false},
                 Case{"noSuchEffect", false}}) {
    SCOPED_TRACE(c.name);
    // Without this stop, the effect started by the second case could still be playing in the third
    // and look like a success.
    KidsEffects()->Stop();
    Tessera::AudioClips::Instance()->JigsawSFX(c.name);
    EXPECT_EQ(KidsEffects()->isPlaying(), c.plays);
  }
}

}  // namespace
}  // namespace bramblet
