// What the mixer renders while a hand tool works and after it stops: each looping tool sound is
// heard while the child drags the tool, and nothing is heard once the finger is lifted or the
// wash is left in mid-drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "games/carwash/scene_paths.h"
#include "kit/hub_music.h"
#include "kit/sound_manager.h"
#include "tests/games/carwash/tool_drive.h"

namespace bramblet {
namespace {

using engine::AudioSystem;
using test::Finger;
using test::SeedKeeping;
using test::WashWorld;

// RMS of the recording between two times (seconds from its start).
double Rms(double from, double to) {
  const std::vector<float>& pcm = AudioSystem::RenderedSamples();
  const int rate = AudioSystem::Frequency();
  const auto a = std::min(pcm.size(), static_cast<std::size_t>(from * rate) * 2);
  const auto b = std::min(pcm.size(), static_cast<std::size_t>(to * rate) * 2);
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

struct ToolCase {
  const char* name;
  int code;
  const char* path;
  void (Gameplay::*bringOut)();
  bool leaveMidDrag;  // the home button instead of lifting the finger
};

TEST(ToolSoundsTest, ALoopingToolSoundPlaysWhileDraggingAndStopsAfter) {
  const ToolCase cases[] = {
      {"leaf blower", 1, "Tools/LeafBlower", &Gameplay::CleanLeaves, false},
      {"wheel brush", 5, "Tools/WheelBrush", &Gameplay::WheelBrush, false},
      {"polisher", 9, "Tools/Polisher", &Gameplay::PolishCar, false},
      {"wheel brush, home in mid-drag", 5, "Tools/WheelBrush", &Gameplay::WheelBrush, true},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t seed = SeedKeeping({c.code});
    ASSERT_NE(seed, 0u);
    WashWorld w(seed);
    w.SkipDriveIn();
    (w.gp().*c.bringOut)();
    w.world.Step();
    engine::GameObject* tool = FindEvenHidden(c.path);
    ASSERT_NE(tool, nullptr);
    // Only the tools are listened to: the bay's music is stopped.
    if (SoundManager* s = SoundManager::Instance()) PauseSong(s->gameplayMusic.Get());
    PauseKidsMusic();
    w.world.Advance(0.6, 1.0 / 60);  // the button's click and the song have faded out
    AudioSystem::SetRecording(true);
    AudioSystem::ClearRenderedSamples();
    w.world.Advance(0.3, 1.0 / 60);
    const double quiet = Rms(0.0, 0.3);
    Finger f(w, tool);
    // Up and over the roof, away from every target (no star, no other sound).
    f.To(f.at() + engine::Vector3{0, 3.0f, 0}, 6, 1.0 / 60);
    for (int k = 0; k < 48; ++k) {
      const float a = k * 0.4f;
      f.To(f.at() + engine::Vector3{0.15f * std::cos(a), 0.1f * std::sin(a), 0}, 1, 1.0 / 60);
    }
    const double working = Rms(0.6, 1.1);
    const double releasedAt = static_cast<double>(AudioSystem::RenderedSamples().size()) / 2 / AudioSystem::Frequency();
    if (c.leaveMidDrag) w.gp().btnHomeClicked();
    else f.Up();
    w.world.Advance(0.9, 1.0 / 60);
    if (c.leaveMidDrag) f.Up();
    EXPECT_LT(quiet, 1e-3);
    EXPECT_GT(working, 0.01) << "heard while the tool works";
    // (the home button's click has rung out by then)
    EXPECT_LT(Rms(releasedAt + 0.35, releasedAt + 0.85), 1e-3) << "silent after";
    AudioSystem::SetRecording(false);
  }
}

}  // namespace
}  // namespace bramblet
