// notes_render: renders the instrument notes of the app from a General MIDI soundfont.
//
//   notes_render --soundfont <file.sf2> --set <piano|xylophone|drum|keyboard|all> --out <folder>
//                [--stamp <file>]
//
// Writes <folder>/<set folder>/<note>.wav. Every file is mono, trimmed of silence at both ends
// and peak-normalised (see Levelling): notes of an evened set share the gain that puts the set's
// loudest note at -1 dBFS. The stamp file is written last, only after every note was written.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/pcm_edit.h"
#include "tools/common/wav_file.h"
#include "tools/notes/fluid_renderer.h"
#include "tools/notes/instruments.h"
#include "tools/notes/levelling.h"

namespace {

constexpr double kPeakDb = -1.0;
// Below this level relative to the set's peak a note's lead-in and tail count as silence.
constexpr double kSilenceDb = -66.0;
// The largest step an evened set may correct on one note.
constexpr double kMaxEvening = 8.0;

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * sound::kSampleRate + 0.5); }

sound::Pcm RenderNote(sound::FluidRenderer& synth, const sound::NoteSet& set, const sound::NoteJob& note) {
  synth.Silence();
  synth.SelectProgram(set.channel, set.bank, note.program >= 0 ? note.program : set.program);
  sound::Pcm stereo;
  stereo.channels = 2;
  synth.NoteOn(set.channel, note.key, note.velocity);
  synth.Render(Frames(note.hold), stereo.samples);
  synth.NoteOff(set.channel, note.key);
  synth.Render(Frames(note.length - note.hold), stereo.samples);
  sound::Pcm mono = sound::MixToMono(stereo);
  sound::FadeOut(mono, Frames(note.fade));
  return mono;
}

bool WriteSet(sound::FluidRenderer& synth, const sound::NoteSet& set, const std::filesystem::path& out) {
  std::vector<sound::Pcm> rendered;
  std::vector<int> keys;
  std::vector<double> loudness;
  for (const sound::NoteJob& note : set.notes) {
    rendered.push_back(RenderNote(synth, set, note));
    keys.push_back(note.key);
    loudness.push_back(sound::AttackLoudnessDb(rendered.back().samples, sound::kSampleRate, 0.25));
    if (sound::Peak(rendered.back()) <= 0.0f) {
      std::fprintf(stderr, "notes_render: %s/%s rendered silent\n", std::string(set.folder).c_str(), note.file.c_str());
      return false;
    }
  }
  const bool evened = set.levelling == sound::Levelling::EvenedShared;
  if (evened) {
    const std::vector<float> corrections = sound::EvenedGains(keys, loudness, kMaxEvening);
    for (std::size_t i = 0; i < rendered.size(); ++i) sound::ApplyGain(rendered[i], corrections[i]);
  }
  float setPeak = 0.0f;
  for (const sound::Pcm& pcm : rendered) setPeak = std::max(setPeak, sound::Peak(pcm));
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    sound::Pcm& pcm = rendered[i];
    const float reference = evened ? setPeak : sound::Peak(pcm);
    sound::ApplyGain(pcm, static_cast<float>(sound::DbToLinear(kPeakDb)) / reference);
    sound::TrimSilence(pcm, static_cast<float>(sound::DbToLinear(kPeakDb + kSilenceDb)), Frames(0.0005));
    sound::FadeIn(pcm, Frames(0.0005));
    sound::FadeOut(pcm, Frames(0.01));
    std::string error;
    if (!sound::WriteWav(out / set.folder / (set.notes[i].file + ".wav"), pcm, &error)) {
      std::fprintf(stderr, "notes_render: %s\n", error.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path soundfont;
  std::filesystem::path out;
  std::filesystem::path stamp;
  std::string which;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--soundfont" && i + 1 < argc) soundfont = argv[++i];
    else if (arg == "--set" && i + 1 < argc) which = argv[++i];
    else if (arg == "--out" && i + 1 < argc) out = argv[++i];
    else if (arg == "--stamp" && i + 1 < argc) stamp = argv[++i];
    else {
      std::fprintf(stderr, "usage: notes_render --soundfont <sf2> --set <name|all> --out <folder> [--stamp <file>]\n");
      return 2;
    }
  }
  if (soundfont.empty() || out.empty() || which.empty()) {
    std::fprintf(stderr, "notes_render: --soundfont, --set and --out are required\n");
    return 2;
  }
  try {
    sound::FluidRenderer synth(soundfont, sound::FluidOptions{});
    int written = 0;
    for (const sound::NoteSet& set : sound::NoteSets()) {
      if (which != "all" && set.name != which) continue;
      if (!WriteSet(synth, set, out)) return 1;
      written += static_cast<int>(set.notes.size());
    }
    if (written == 0) {
      std::fprintf(stderr, "notes_render: no note set named %s\n", which.c_str());
      return 1;
    }
    if (!stamp.empty()) std::ofstream(stamp) << written << " notes\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "notes_render: %s\n", e.what());
    return 1;
  }
  return 0;
}
