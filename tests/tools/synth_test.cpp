/*
 * Checks the sound effect generator from its building blocks up to the finished catalogue. Filters
 * are measured with steady sines and noise is compared sample by sample, then the effects are
 * checked by name, level, length, edges and likeness to each other. The tests on rendered audio
 * share one set of buffers built before the first of them runs. Entry i of those buffers belongs
 * to entry i of Effects(), so the catalogue must keep its order between calls, and tests must
 * leave the buffers unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tools/common/pcm_edit.h"
#include "tools/sfx/effects.h"
#include "tools/sfx/filter.h"
#include "tools/sfx/random.h"

namespace {

// Level (dB) at which a steady sine of hz comes out of a filter.
template <class Filter>
double ResponseDb(Filter filter, double hz) {
  // Half a second is fed in, but only the second half is measured, so the filter's start-up
  // transient does not count. The input peaks at 1, which makes the result the filter's gain: 0 dB
  // means unchanged.
  double peak = 0.0;
  const int frames = sound::kSampleRate / 2;
  for (int i = 0; i < frames; ++i) {
    const float y = filter(static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / sound::kSampleRate)));
    if (i > frames / 2) peak = std::max(peak, static_cast<double>(std::fabs(y)));
  }
  return sound::LinearToDb(peak);
}

TEST(StateVariableFilterTest, PassesAndStopsTheRightBands) {
  struct Case {
    const char* name;
    sound::FilterMode mode;
    double hz;
    double minDb, maxDb;
  };
  // With the cutoff at 1000 Hz, 4000 Hz is two octaves up, where a second-order low-pass is down
  // by about 24 dB. The floor of -99 matters too: a filter that outputs only silence reads as -200
  // dB and fails.
  const Case cases[] = {
      {"low-pass keeps the bass", sound::FilterMode::Low, 100, -0.5, 0.5},
      {"low-pass cuts two octaves up", sound::FilterMode::Low, 4000, -99, -20},
      {"high-pass keeps the treble", sound::FilterMode::High, 10000, -0.5, 0.5},
      {"high-pass cuts the bass", sound::FilterMode::High, 100, -99, -30},
      {"band-pass is unity at its centre", sound::FilterMode::Band, 1000, -0.5, 0.5},
      {"band-pass cuts far below", sound::FilterMode::Band, 60, -99, -20},
  };
  for (const Case& c : cases) {
    sound::StateVariableFilter f;
    f.Set(1000.0, 0.707);
    // The lambda refers to f, so the filter's state carries on from sample to sample although
    // ResponseDb takes its argument by value. A new f for each case keeps one case's state out of
    // the next.
    const double db = ResponseDb(
        [&](float x) {
          const auto o = f.Process(x);
          return c.mode == sound::FilterMode::Low ? o.low : c.mode == sound::FilterMode::Band ? o.band : o.high;
        },
        c.hz);
    EXPECT_GE(db, c.minDb) << c.name;
    EXPECT_LE(db, c.maxDb) << c.name;
  }
}

TEST(NoiseTest, SameSeedSameNoiseAndAPeriodRepeatsExactly) {
  sound::Noise a(42, sound::NoiseColour::White), b(42, sound::NoiseColour::White), c(43, sound::NoiseColour::White);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.Next();
    EXPECT_EQ(x, b.Next());
    // One differing sample among the 1000 is enough, since two seeds may still agree on single
    // values.
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);

  // Pink noise of period n: once its filter has settled, sample i equals sample i + n.
  const std::size_t n = 5000;
  sound::Noise pink(7, sound::NoiseColour::Pink, n);
  // Four periods are drawn and the last is compared with the third, which leaves the filter two
  // whole periods to settle. The small tolerance covers what remains of its start-up state.
  std::vector<float> s(4 * n);
  for (float& v : s) v = pink.Next();
  for (std::size_t i = 3 * n; i < 4 * n; i += 97) EXPECT_NEAR(s[i], s[i - n], 1e-5) << i;
}

TEST(EffectCatalogueTest, HoldsEveryEffectTheAppPlaysOnce) {
  const std::set<std::string> required = {
      "ButtonClick", "PopUpShow", "PopUpHide", "Correct", "Error", "Error2", "Fuel", "TirePump", "Sponge",
      "WaterHose", "Compressor", "Shears", "Leaves", "Air", "WheelBrush", "RotatingBrush", "Coins", "Star",
      "CarStart", "CarDrive", "CarDrive2", "poppingBubble", "rocketMusic", "win", "explode", "select", "bubble",
      "bubbleSFX", "playJigsaw", "startPlay", "shutter", "FoamSpot", "WaterRun",
      "creamSquirt", "pieceReturn", "sparkle",  // the puzzles' own (effects_puzzles.cpp)
      "padClear",
      "StarsBurst"};  // the tracing book's stars effect (effects_tracing.cpp)
  const std::set<std::string> loops = {"Fuel", "WaterHose", "Compressor", "Air", "WheelBrush", "RotatingBrush",
                                       "CarDrive", "CarDrive2", "WaterRun"};
  std::set<std::string> names;
  for (const sound::Effect& e : sound::Effects()) {
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << "duplicate " << e.name;
    // Checks both directions: a listed effect must be marked as a loop and an unlisted one must
    // not be.
    EXPECT_EQ(e.loop, loops.count(std::string(e.name)) == 1) << e.name;
  }
  // The sets must match exactly, so adding, renaming or removing an effect means changing the list
  // above as well.
  EXPECT_EQ(names, required);
}

// One render of the whole catalogue, shared by the checks below (it is the slow part).
class EffectsTest : public ::testing::Test {
 protected:
  // googletest calls this once before the suite's first test, not before each test. Results are
  // stored in catalogue order because the tests pair them with effects by index.
  static void SetUpTestSuite() {
    rendered_ = new std::vector<sound::Pcm>();
    for (const sound::Effect& e : sound::Effects()) rendered_->push_back(sound::RenderEffect(e));
  }
  static void TearDownTestSuite() {
    delete rendered_;
    rendered_ = nullptr;
  }
  static std::vector<sound::Pcm>* rendered_;
};
std::vector<sound::Pcm>* EffectsTest::rendered_ = nullptr;

// Renders every effect a second time and requires bit-identical samples. A recipe that draws on
// the clock, or on random state left over from an earlier render, would fail here.
TEST_F(EffectsTest, RenderingIsDeterministic) {
  const auto& effects = sound::Effects();
  for (std::size_t i = 0; i < effects.size(); ++i)
    EXPECT_EQ(sound::RenderEffect(effects[i]).samples, (*rendered_)[i].samples) << effects[i].name;
}

TEST_F(EffectsTest, LevelsLengthsAndEdgesAreFinished) {
  const auto& effects = sound::Effects();
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const sound::Pcm& pcm = (*rendered_)[i];
    const std::string name(effects[i].name);
    // Stops the test here because front() and back() further down need at least one sample.
    ASSERT_FALSE(pcm.samples.empty()) << name;
    EXPECT_EQ(pcm.channels, 1) << name;
    EXPECT_GT(pcm.Seconds(), 0.05) << name;
    EXPECT_LT(pcm.Seconds(), 4.0) << name;
    const double peakDb = sound::LinearToDb(sound::Peak(pcm));
    EXPECT_LE(peakDb, sound::kEffectPeakDb + 0.01) << name;
    if (effects[i].loop) {
      // Either the peak or the RMS cap sets a loop's level.
      const double rmsDb = sound::LinearToDb(sound::Rms(pcm));
      EXPECT_LE(rmsDb, sound::kLoopMaxRmsDb + 0.01) << name;
      // Whichever cap is reached first decides the gain, so one of the two levels must sit on its
      // limit. A loop below both was not levelled as intended.
      EXPECT_TRUE(std::fabs(peakDb - sound::kEffectPeakDb) < 0.01 || std::fabs(rmsDb - sound::kLoopMaxRmsDb) < 0.01)
          << name;
      EXPECT_GE(pcm.Seconds(), 1.9) << name;
      // The step across the seam may be at most half as large again as the largest step close to
      // it; a bigger one would be heard as a click on each repeat.
      EXPECT_LT(sound::LoopSeamRatio(pcm), 1.5) << name;
    } else {
      // One-shots are levelled by their peak alone. They must start and end on exactly zero so
      // that playback neither begins nor stops with a jump; loops are spared this, since fading
      // their ends would leave a dip at every repeat.
      EXPECT_NEAR(peakDb, sound::kEffectPeakDb, 0.01) << name;
      EXPECT_EQ(pcm.samples.front(), 0.0f) << name;
      EXPECT_EQ(pcm.samples.back(), 0.0f) << name;
    }
  }
}

TEST_F(EffectsTest, NoTwoEffectsSoundAlike) {
  // A recipe copied and barely changed would give the app two names for one sound. Compare the
  // length, the brightness (zero crossings per second), where the energy sits in time, how peaky
  // it is and how much its level flutters.
  struct Features {
    double seconds, crossings, centroid, crestDb, flutter;
  };
  auto features = [](const sound::Pcm& pcm) {
    double crossings = 0.0, weighted = 0.0, total = 0.0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
      // A zero sample counts as positive, so touching zero from above is no crossing, while going
      // from negative to zero is one.
      if (i > 0 && (pcm.samples[i - 1] < 0.0f) != (pcm.samples[i] < 0.0f)) crossings += 1.0;
      weighted += std::fabs(pcm.samples[i]) * static_cast<double>(i);
      total += std::fabs(pcm.samples[i]);
    }
    // How much the level moves from one 10 ms frame to the next: pulses flutter, hums do not.
    std::vector<double> levels;
    // 441 frames are 10 ms at 44100 Hz. A shorter remainder at the end is left out.
    for (std::size_t i = 0; i + 441 <= pcm.samples.size(); i += 441) {
      double sum = 0.0;
      for (std::size_t k = i; k < i + 441; ++k) sum += pcm.samples[k] * pcm.samples[k];
      levels.push_back(std::sqrt(sum / 441.0));
    }
    double flutter = 0.0;
    for (std::size_t i = 1; i < levels.size(); ++i) flutter += std::fabs(levels[i] - levels[i - 1]);
    // The mean change between frames is divided by the RMS, so the same sound at another volume
    // gives the same flutter.
    flutter /= std::max<std::size_t>(1, levels.size() - 1) * sound::Rms(pcm);
    // Dividing by the total weight and then by the length places the centroid between 0 and 1:
    // about 0.5 for an even sound, lower for one that dies away.
    return Features{pcm.Seconds(), crossings / pcm.Seconds(), weighted / total / pcm.samples.size(),
                    sound::LinearToDb(sound::Peak(pcm) / sound::Rms(pcm)), flutter};
  };
  const auto& effects = sound::Effects();
  std::vector<Features> f;
  for (const sound::Pcm& pcm : *rendered_) f.push_back(features(pcm));
  for (std::size_t i = 0; i < f.size(); ++i)
    for (std::size_t j = i + 1; j < f.size(); ++j) {
      // All five features must be close for a pair to count as alike, so one clear difference is
      // enough. Crossings and flutter use relative limits: 4000 and 4300 crossings per second
      // differ by 300, under 0.08 * 4300 = 344, and count as close.
      const bool alike = std::fabs(f[i].seconds - f[j].seconds) < 0.03 &&
                         std::fabs(f[i].crossings - f[j].crossings) < 0.08 * std::max(f[i].crossings, f[j].crossings) &&
                         std::fabs(f[i].centroid - f[j].centroid) < 0.03 && std::fabs(f[i].crestDb - f[j].crestDb) < 1.5 &&
                         std::fabs(f[i].flutter - f[j].flutter) < 0.2 * std::max(f[i].flutter, f[j].flutter);
      EXPECT_FALSE(alike) << effects[i].name << " and " << effects[j].name << " sound alike";
    }
}

}  // namespace
