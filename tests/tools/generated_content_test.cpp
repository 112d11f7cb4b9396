// Checks the sounds the build generated, as the app will read them: every file the catalogues
// promise exists, is 16-bit 44.1 kHz PCM, is neither silent nor clipped, and loops where it should.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/common/pcm_edit.h"
#include "tools/common/wav_file.h"
#include "tools/music/songs.h"
#include "tools/notes/instruments.h"
#include "tools/sfx/effects.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(BRAMBLET_GENERATED_CONTENT) / "sounds";

// Takes a path below sounds/ without its extension. A failed read is recorded as a non-fatal
// failure and returns nothing; the tests then skip to the next file, so one run reports all the
// bad ones.
std::optional<sound::Pcm> Load(const std::string& path) {
  std::string error;
  auto pcm = sound::ReadWav(kSounds / (path + ".wav"), &error);
  EXPECT_TRUE(pcm) << error;
  return pcm;
}

// Samples at or beyond this are taken for clipping.
constexpr float kClip = 32767.0f / 32768.0f;

void CheckCommon(const std::string& path, const sound::Pcm& pcm, int channels) {
  EXPECT_EQ(pcm.sampleRate, 44100) << path;
  EXPECT_EQ(pcm.channels, channels) << path;
  // 1000 frames are about 23 ms at 44.1 kHz.
  EXPECT_GT(pcm.Frames(), 1000u) << path;
  EXPECT_GT(sound::Rms(pcm), sound::DbToLinear(-50.0)) << path << " is silent";
  EXPECT_LT(sound::Peak(pcm), kClip) << path << " clips";
}

TEST(GeneratedContentTest, EffectsAreFinishedAndLoopsAreSeamless) {
  for (const sound::Effect& effect : sound::Effects()) {
    const std::string path = "sfx/" + std::string(effect.name);
    const auto pcm = Load(path);
    if (!pcm) continue;
    CheckCommon(path, *pcm, 1);
    // A loop's ends meet in mid-sound, so it is judged by its seam. A one-shot has to start and
    // end near zero and peak between -1.1 and -0.9 dB, roughly 0.88 to 0.90 of full scale.
    if (effect.loop) {
      EXPECT_LT(sound::LoopSeamRatio(*pcm), 1.5) << path;
    } else {
      EXPECT_NEAR(sound::LinearToDb(sound::Peak(*pcm)), -1.0, 0.1) << path;
      EXPECT_LT(std::fabs(pcm->samples.front()), 1e-3) << path << " starts with a click";
      EXPECT_LT(std::fabs(pcm->samples.back()), 1e-3) << path << " ends with a click";
    }
  }
}

TEST(GeneratedContentTest, InstrumentNotesShareTheirSetsLevel) {
  for (const sound::NoteSet& set : sound::NoteSets()) {
    // Lower than the peak of a usable note, so if no file of the set loads, the check after the
    // loop fails as well.
    double loudest = -200.0;
    for (const sound::NoteJob& note : set.notes) {
      const std::string path = "notes/" + std::string(set.folder) + "/" + note.file;
      const auto pcm = Load(path);
      if (!pcm) continue;
      CheckCommon(path, *pcm, 1);
      EXPECT_LE(pcm->Seconds(), note.length + 0.01) << path;
      // The start may be as far as 0.05 from zero, while the end has to be within 0.001.
      EXPECT_LT(std::fabs(pcm->samples.front()), 0.05) << path;
      EXPECT_LT(std::fabs(pcm->samples.back()), 1e-3) << path;
      const double peakDb = sound::LinearToDb(sound::Peak(*pcm));
      EXPECT_LE(peakDb, -0.9) << path;
      // With Each, every note must reach -1 dB by itself. Otherwise only the loudest has to: peaks
      // of -6 and -1 dB pass for such a set, but the -6 would fail under Each.
      if (set.levelling == sound::Levelling::Each) {
        EXPECT_NEAR(peakDb, -1.0, 0.1) << path;
      }
      loudest = std::max(loudest, peakDb);
    }
    EXPECT_NEAR(loudest, -1.0, 0.1) << set.name;
  }
}

TEST(GeneratedContentTest, MusicLoopsAtMinusThreeDb) {
  for (const sound::MusicTrack& track : sound::MusicTracks()) {
    const std::string path = "music/" + std::string(track.name);
    const auto pcm = Load(path);
    if (!pcm) continue;
    CheckCommon(path, *pcm, 2);
    EXPECT_GE(pcm->Seconds(), 45.0) << path;
    EXPECT_LE(pcm->Seconds(), 90.0) << path;
    // -3 dB is about 0.71 of full scale, lower than the -1 dB asked of one-shot effects and note
    // sets.
    EXPECT_NEAR(sound::LinearToDb(sound::Peak(*pcm)), -3.0, 0.1) << path;
    EXPECT_LT(sound::LoopSeamRatio(*pcm), 1.5) << path;
  }
}

}  // namespace
