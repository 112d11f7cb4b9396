// music_render: renders a background music track of the app as a seamless stereo loop.
//
//   music_render --soundfont <file.sf2> --track <kids|carwash|colouring> --out <file.wav>
//                [--stamp <file>]
//
// The track's score is played twice in a row and the second playing is kept: notes still
// ringing from the end of the first playing sound under its start, exactly as they will when
// the loop wraps around, so the seam needs only a short cross-fade. Peaks sit at -3 dBFS.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/pcm_edit.h"
#include "tools/common/wav_file.h"
#include "tools/music/songs.h"
#include "tools/notes/fluid_renderer.h"

namespace {

constexpr double kMusicPeakDb = -3.0;
constexpr double kSeamFadeSeconds = 0.03;

struct MidiEvent {
  std::size_t frame;
  bool on;
  int channel;
  int key;
  int velocity;
};

sound::Pcm RenderTrack(const std::filesystem::path& soundfont, const sound::MusicTrack& track) {
  const sound::Score score = sound::Arrange(track);
  sound::FluidOptions options;
  options.reverb = true;
  options.reverbRoom = 0.55;
  options.reverbLevel = 0.6;
  options.gain = 0.3;
  sound::FluidRenderer synth(soundfont, options);
  for (const sound::ChannelSetup& c : score.channels) {
    synth.SelectProgram(c.channel, c.bank, c.instrument.program);
    synth.Control(c.channel, 7, c.instrument.volume);
    synth.Control(c.channel, 10, c.instrument.pan);
    synth.Control(c.channel, 91, c.instrument.reverb);
    synth.Control(c.channel, 93, 0);
  }
  const double framesPerTick = sound::kSampleRate * 60.0 / (track.bpm * sound::kTicksPerBeat);
  auto frameOf = [&](long long tick) { return static_cast<std::size_t>(std::llround(tick * framesPerTick)); };
  const std::size_t period = frameOf(score.ticks);

  std::vector<MidiEvent> events;
  for (int pass = 0; pass < 2; ++pass) {
    const long long offset = static_cast<long long>(pass) * score.ticks;
    for (const sound::ScoreEvent& e : score.events) {
      events.push_back({frameOf(offset + e.tick), true, e.channel, e.key, e.velocity});
      events.push_back({frameOf(offset + e.tick + e.length), false, e.channel, e.key, 0});
    }
  }
  // At equal frames a note-off goes first, so a key struck again right away sounds again.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
  });

  sound::Pcm render;
  render.channels = 2;
  std::size_t now = 0;
  for (const MidiEvent& e : events) {
    if (e.frame >= 2 * period) break;
    if (e.frame > now) {
      synth.Render(e.frame - now, render.samples);
      now = e.frame;
    }
    if (e.on) synth.NoteOn(e.channel, e.key, e.velocity);
    else synth.NoteOff(e.channel, e.key);
  }
  synth.Render(2 * period - now, render.samples);

  const auto fade = static_cast<std::size_t>(kSeamFadeSeconds * sound::kSampleRate);
  sound::Pcm loop = sound::CutLoop(render, period, period, fade);
  sound::Normalise(loop, kMusicPeakDb);
  return loop;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path soundfont;
  std::filesystem::path out;
  std::filesystem::path stamp;
  std::string name;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--soundfont" && i + 1 < argc) soundfont = argv[++i];
    else if (arg == "--track" && i + 1 < argc) name = argv[++i];
    else if (arg == "--out" && i + 1 < argc) out = argv[++i];
    else if (arg == "--stamp" && i + 1 < argc) stamp = argv[++i];
    else {
      std::fprintf(stderr, "usage: music_render --soundfont <sf2> --track <name> --out <file.wav> [--stamp <file>]\n");
      return 2;
    }
  }
  if (soundfont.empty() || out.empty() || name.empty()) {
    std::fprintf(stderr, "music_render: --soundfont, --track and --out are required\n");
    return 2;
  }
  const sound::MusicTrack* track = nullptr;
  for (const sound::MusicTrack& t : sound::MusicTracks())
    if (t.name == name) track = &t;
  if (!track) {
    std::fprintf(stderr, "music_render: no track named %s\n", name.c_str());
    return 1;
  }
  try {
    const sound::Pcm loop = RenderTrack(soundfont, *track);
    std::string error;
    if (!sound::WriteWav(out, loop, &error)) {
      std::fprintf(stderr, "music_render: %s\n", error.c_str());
      return 1;
    }
    std::printf("%s: %.1f s, peak %.1f dBFS, rms %.1f dBFS, seam %.2f\n", name.c_str(), loop.Seconds(),
                sound::LinearToDb(sound::Peak(loop)), sound::LinearToDb(sound::Rms(loop)), sound::LoopSeamRatio(loop));
    if (!stamp.empty()) std::ofstream(stamp) << name << "\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "music_render: %s: %s\n", name.c_str(), e.what());
    return 1;
  }
  return 0;
}
