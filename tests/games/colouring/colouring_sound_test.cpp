// The colouring book's sound service (Tintwell.AudioSources, .AudioClips, .MusicToggle): a fresh
// install, the music button, the popping bubble switched by the music player, the paint bucket
// playing its bubble through this service, and later copies of the service.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/colouring/flood_fill.h"
#include "games/colouring/tintwell_audio_clips.h"
#include "games/colouring/tintwell_audio_sources.h"
#include "games/colouring/tintwell_music_toggle.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/tessera_audio_sources.h"
#include "tests/games/colouring/colouring_world.h"
#include "tests/games/colouring/fill_fixture.h"
#include "tests/support/test_world.h"

namespace Tintwell::test {
namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Settings;

// Scene object fragments that tests join with ", " and hand to Load. The service and the button
// are kept apart so that a test can bring the service without any button.
const std::string kService = R"({"prefab": "prefabs/TintwellAudio"})";
// The object names form the path "Canvas/MusicButton" that Toggle() and ButtonImage() look up, so
// a rename here has to be made there too.
const std::string kButton = R"({"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
   "children": [{"name": "MusicButton", "rect": {"sizeDelta": [150, 150]},
                 "components": [{"type": "Image", "sprite": "picture/common/button_music_on"},
                                {"type": "Tintwell.MusicToggle", "musicOn": "picture/common/button_music_on",
                                 "musicOff": "picture/common/button_music_off"}]}]})";

// Each test gets its own fixture and world, built on the real content because the scenes refer to
// shipped prefabs and pictures. The accessors below ask for the current instance or object on
// every call and check nothing for null, so they may be used only after Load has brought in a
// scene holding what they look for.
class ColouringSoundTest : public ::testing::Test {
 public:
  ColouringSoundTest() : world(RealContent()) {}

  // Writes the scene file, loads it under the same name and runs one frame, so tests can check the
  // started service right after it. Settings that the service should find at its start must be
  // stored before this call.
  void Load(const std::string& name, const std::string& objects) {
    world.WriteContent("scenes/" + name + ".json", R"({"version": 1, "kind": "scene", "objects": [)" + objects + "]}");
    world.LoadScene(name);
    world.Step();
  }
  static AudioSource* Music() { return AudioSources::Instance()->MusicAudioSource(); }
  static AudioSource* Effects() { return AudioSources::Instance()->SFXAudioSource(); }
  static MusicToggle* Toggle() { return GameObject::Find("Canvas/MusicButton")->GetComponent<MusicToggle>(); }
  static engine::Image* ButtonImage() { return GameObject::Find("Canvas/MusicButton")->GetComponent<engine::Image>(); }

  engine::test::TestWorld world;
};

TEST_F(ColouringSoundTest, AFreshInstallStoresSoundOnAndStartsTheColouringMusicOnce) {
  // Without this precondition, the 1 read below could be a leftover instead of something stored
  // during the load.
  ASSERT_FALSE(Settings::HasKey("SoundOn"));
  Load("SelectAlbum", kService + ", " + kButton);
  // The default of -1 keeps a missing key apart from a stored 0 or 1.
  EXPECT_EQ(Settings::GetInt("SoundOn", -1), 1);
  ASSERT_NE(AudioSources::Instance(), nullptr);
  ASSERT_NE(Music()->clip, nullptr);
  EXPECT_EQ(Music()->clip->name(), "colouring");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_TRUE(Music()->loop);
  EXPECT_EQ(ButtonImage()->sprite, Toggle()->musicOn);
  // The service writes no volumes of its own: without stored ones the prefab's stay.
  EXPECT_FALSE(Settings::HasKey("MusicAudioSourceMute"));
  // These two numbers are the prefab's own volumes, so changing them there means changing them
  // here.
  EXPECT_FLOAT_EQ(Music()->volume, 0.1f);
  EXPECT_FLOAT_EQ(Effects()->volume, 1.0f);
}

TEST_F(ColouringSoundTest, StoredVolumesAreReadNotRewritten) {
  // Despite their names, these keys hold volumes. The two values differ from each other and from
  // the prefab's 0.1 and 1.0, so a swapped or ignored key would show.
  Settings::SetFloat("MusicAudioSourceMute", 0.3f);
  Settings::SetFloat("SFXAudioSourceMute", 0.6f);
  Load("SelectAlbum", kService);
  EXPECT_FLOAT_EQ(Music()->volume, 0.3f);
  EXPECT_FLOAT_EQ(Effects()->volume, 0.6f);
  EXPECT_FLOAT_EQ(Settings::GetFloat("MusicAudioSourceMute"), 0.3f);
  EXPECT_FLOAT_EQ(Settings::GetFloat("SFXAudioSourceMute"), 0.6f);
}

TEST_F(ColouringSoundTest, TheMusicButtonMutesAndUnmutesStoresSoundOnAndShowsItsPicture) {
  Load("SelectAlbum", kService + ", " + kButton);
  // Moves the track past 0.5 s, so that the check for under 0.1 s after unmuting can tell a
  // restart from a resume.
  world.Advance(1.0);
  ASSERT_GT(Music()->time(), 0.5f);

  Toggle()->ToggleMusic();
  EXPECT_TRUE(Music()->mute);
  EXPECT_FALSE(Music()->isPlaying()) << "paused";
  EXPECT_EQ(Settings::GetInt("SoundOn"), 0);
  EXPECT_EQ(ButtonImage()->sprite, Toggle()->musicOff);
  EXPECT_FALSE(Effects()->isPlaying()) << "the colouring button makes no sound of its own";

  // Something else took the player meanwhile: unmuting puts the colouring music back on, from
  // its start.
  Music()->clip = nullptr;
  Toggle()->ToggleMusic();
  EXPECT_FALSE(Music()->mute);
  ASSERT_NE(Music()->clip, nullptr);
  EXPECT_EQ(Music()->clip->name(), "colouring");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_LT(Music()->time(), 0.1f);
  EXPECT_EQ(Settings::GetInt("SoundOn"), 1);
  EXPECT_EQ(ButtonImage()->sprite, Toggle()->musicOn);
}

TEST_F(ColouringSoundTest, AStoredSoundOffMutesTheMusicAtTheStartAndShowsTheOffPicture) {
  Settings::SetInt("SoundOn", 0);
  Load("SelectAlbum", kService + ", " + kButton);
  EXPECT_TRUE(Music()->mute);
  EXPECT_EQ(ButtonImage()->sprite, Toggle()->musicOff);
  EXPECT_EQ(Settings::GetInt("SoundOn"), 0);
}

TEST_F(ColouringSoundTest, ABubblePlaysOnlyWhileTheMusicPlayerIsUnmutedAndSoundIsOn) {
  struct Case {
    const char* what;
    bool musicMuted, effectsMuted;
    int soundOn;  // -1: the key is missing
    bool plays;
  } cases[] = {
      {"music on, sound on", false, false, 1, true},
      {"the music player muted", true, false, 1, false},
      {"only the effects player muted: it is not the switch", false, true, 1, true},
      {"sound stored off", false, false, 0, false},
      {"sound never stored", false, false, -1, false},
  };
  Load("SelectAlbum", kService);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one loaded service, so each sets up everything it depends on. Without this
    // stop, the bubble from the first row could still be playing when the second expects silence.
    Effects()->Stop();
    Music()->mute = c.musicMuted;
    Effects()->mute = c.effectsMuted;
    // Loading the service has already stored the key, so the "never stored" row has to delete it.
    if (c.soundOn < 0) Settings::DeleteKey("SoundOn");
    else Settings::SetInt("SoundOn", c.soundOn);
    AudioClips::Instance()->PlayPoppingBubbleSFX();
    // A muted source still counts as playing, which is why the row that mutes only the effects
    // player expects true.
    EXPECT_EQ(Effects()->isPlaying(), c.plays);
  }
}

TEST_F(ColouringSoundTest, ThePaintBucketPopsThroughTheColouringServiceWhenOneIsThere) {
  Settings::SetInt("SoundOn", 1);
  // Both sound services are present, so the bubble could come from either one, and the test can
  // tell which.
  Load("Game", R"({"name": "FloodFill", "components": [{"type": "Tintwell.FloodFill"}]},
                  {"prefab": "prefabs/TesseraAudio"}, )" + kService);
  FloodFill* fill = FloodFill::Instance();
  ASSERT_NE(fill, nullptr);
  AudioSource* kidsEffects = Tessera::AudioSources::Instance()->SFXAudioSource();
  auto texture = std::make_shared<engine::Texture>(Picture({"..#", "..#"}));

  // The new colour comes before the one it replaces: white turns red from {0, 0}, and the "#"
  // column stays as it was.
  fill->Fill(texture, {0, 0}, kRed, kWhite, false, true);
  world.Step();
  EXPECT_EQ(Rows(texture->pixels()), (std::vector<std::string>{"rr#", "rr#"}));
  EXPECT_TRUE(Effects()->isPlaying());
  EXPECT_FALSE(kidsEffects->isPlaying()) << "not through the kids side as well";

  // The colouring music player muted: no bubble, and no fallback to the kids side either.
  world.Advance(1.0);
  // The first bubble must have ended, or the silence expected after the second fill could not be
  // checked.
  ASSERT_FALSE(Effects()->isPlaying());
  Music()->mute = true;
  // Red has to be allowed before it can be filled over; otherwise the second fill would be
  // dropped.
  fill->allowedColors.push_back(kRed);
  fill->Fill(texture, {0, 1}, kBlue, kRed, false, true);
  world.Step();
  // The changed pixels prove that the fill ran, so the silence comes from the muted player and not
  // from a dropped fill.
  EXPECT_EQ(Rows(texture->pixels()), (std::vector<std::string>{"bb#", "bb#"}));
  EXPECT_FALSE(Effects()->isPlaying());
  EXPECT_FALSE(kidsEffects->isPlaying());
}

TEST_F(ColouringSoundTest, ALaterCopyOfTheServiceGoesWithoutRestartingTheMusic) {
  Load("SelectAlbum", kService);
  AudioSources* sources = AudioSources::Instance();
  AudioClips* clips = AudioClips::Instance();
  world.Advance(1.0);
  const float position = Music()->time();
  // The position must be well past zero, or a restarted track could not be told from one that kept
  // playing.
  ASSERT_GT(position, 0.5f);
  Load("Album", kService);
  world.Step();
  EXPECT_EQ(AudioSources::Instance(), sources);
  EXPECT_EQ(AudioClips::Instance(), clips);
  EXPECT_GE(Music()->time(), position) << "the music was not started over";
  int services = 0;
  // Counts through the whole hierarchy of every root, because Instance() returns a single service
  // and would not reveal a second copy.
  for (engine::Transform* root : world.engine().AllRoots())
    services += static_cast<int>(root->gameObject()->GetComponentsInChildren<AudioSources>(true).size());
  EXPECT_EQ(services, 1);
}

TEST_F(ColouringSoundTest, TheColouringAndKidsMusicButtonsEachSwitchTheirOwnPlayer) {
  // With both services loaded, a button that reached the wrong player would show up in the kids
  // player's mute flag.
  Load("SelectAlbum", R"({"prefab": "prefabs/TesseraAudio"}, )" + kService + ", " + kButton);
  AudioSource* kidsMusic = Tessera::AudioSources::Instance()->MusicAudioSource();
  Toggle()->ToggleMusic();
  EXPECT_TRUE(Music()->mute);
  EXPECT_FALSE(kidsMusic->mute);
}

}  // namespace
}  // namespace Tintwell::test
