// The AudioSource component in a scene, on the engine's clock: authored fields, play on
// enable, the clip's end, and a missing sound file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/wav_codec.h"
#include "engine/log/log.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Writes a real WAV file into the test world's content folder, which each test then names from a
// scene it writes itself. Time moves only when a test calls Advance, so the clip's end falls at a
// known step.
class AudioSourceInScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // A 0.5 s, 440 Hz tone as a content file.
    std::vector<float> tone(22050);
    // 22050 samples at 44100 Hz make the 0.5 s that the times in the tests are measured against.
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * i / 44100.0f);
    std::filesystem::create_directories(world.contentDir() / "sounds");
    ASSERT_TRUE(WriteWavFile(tone, world.contentDir() / "sounds" / "tone.wav"));
  }
  // Returns false when encoding fails or the stream reports an error. The stream closes as the
  // function returns, before a scene loads the file.
  static bool WriteWavFile(const std::vector<float>& mono, const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (!EncodeWav(mono, 1, 44100, WavEncoding::Pcm16, bytes)) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
  }
  test::TestWorld world;
};

TEST_F(AudioSourceInScene, PlaysOnEnableAndStopsAtTheClipEndOnTheInjectedClock) {
  // Clips are named without the .wav extension. Music leaves out playOnAwake and still has to
  // start by itself.
  world.WriteContent("scenes/S.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/tone", "volume": 0.5}]},
    {"name": "Quiet", "active": false, "components": [{"type": "AudioSource", "clip": "sounds/tone", "playOnAwake": false}]}]})");
  world.LoadScene("S");
  auto* music = world.Find("Music")->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->clip);
  EXPECT_NEAR(music->clip->length(), 0.5f, 1e-3f);
  EXPECT_TRUE(music->isPlaying());
  // 0.46 s is short of the 0.5 s clip; the next 0.06 s brings the clock to 0.52 s, past its end.
  world.Advance(0.46, 0.02);
  EXPECT_TRUE(music->isPlaying());
  world.Advance(0.06, 0.02);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceInScene, AOneShotAtAPointPlaysOnceAndTidiesItselfAway) {
  world.WriteContent("scenes/S.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Holder", "components": [{"type": "AudioSource", "clip": "sounds/tone", "playOnAwake": false}]}]})");
  world.LoadScene("S");
  auto clip = world.Find("Holder")->GetComponent<AudioSource>()->clip;
  ASSERT_TRUE(clip);
  // The two refused calls must leave this count as it is: no sound means no object left in the
  // scene either.
  std::size_t before = world.engine().objectCount();
  EXPECT_EQ(AudioSource::PlayClipAtPoint(clip, {0, 0, 0}, 0.0f), nullptr) << "nothing plays at volume 0";
  EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0}), nullptr);
  EXPECT_EQ(world.engine().objectCount(), before);
  AudioSource* shot = AudioSource::PlayClipAtPoint(clip, {2, 3, 0}, 0.7f);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->gameObject()->name(), "one shot audio");
  EXPECT_EQ(shot->transform()->position(), (Vector3{2, 3, 0}));
  EXPECT_FLOAT_EQ(shot->volume, 0.7f);
  EXPECT_FALSE(shot->loop);
  EXPECT_TRUE(shot->isPlaying());
  // A handle, because the object is due to be destroyed: Get() then gives null, whereas shot would
  // be left dangling and must not be used after the second Advance.
  Handle<GameObject> object(shot->gameObject());
  // 0.44 s is before the end of the 0.5 s clip, and 0.54 s is after it.
  world.Advance(0.44, 0.02);
  ASSERT_TRUE(object.Get()) << "kept while the clip plays";
  world.Advance(0.1, 0.02);
  EXPECT_FALSE(object.Get()) << "gone once the clip's length has passed";
}

TEST_F(AudioSourceInScene, FieldsSetByNameReachThePlayer) {
  world.WriteContent("scenes/S.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/tone", "loop": true}]}]})");
  world.LoadScene("S");
  auto* music = world.Find("Music")->GetComponent<AudioSource>();
  // Twice the clip's length, so only looping can explain that it still plays.
  world.Advance(1.0, 0.02);
  EXPECT_TRUE(music->isPlaying()) << "looping";
  music->loop = false;
  // Longer than a whole 0.5 s pass, so the clip ends wherever in the pass looping was turned off.
  world.Advance(0.6, 0.02);
  EXPECT_FALSE(music->isPlaying()) << "the loop flag set on the field reached the player";
  // Hiding and showing the object runs the enable step again, which starts the clip from a stopped
  // state.
  music->gameObject()->SetActive(false);
  music->gameObject()->SetActive(true);
  EXPECT_TRUE(music->isPlaying()) << "showing the object again plays it again";
}

TEST_F(AudioSourceInScene, AMissingSoundIsLoggedAndTheSceneStillLoads) {
  world.WriteContent("scenes/S.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/none"}]}]})");
  // Must exist before LoadScene, since the missing clip is reported while the scene loads.
  Log::Capture capture;
  world.LoadScene("S");
  EXPECT_TRUE(capture.Contains("sounds/none"));
  auto* music = world.Find("Music")->GetComponent<AudioSource>();
  music->Play();  // no clip: nothing, and no crash
  world.Advance(0.1);
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
}  // namespace engine
