#pragma once
// Offline rendering with FluidSynth over a General MIDI soundfont. Only the content tools link
// FluidSynth; the app plays the files they write.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "tools/common/pcm.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace sound {

struct FluidOptions {
  bool reverb = false;
  double reverbRoom = 0.4;   // 0..1
  double reverbLevel = 0.3;  // 0..1
  double gain = 0.4;         // FluidSynth's master gain; the tools normalise afterwards
};

// One synthesiser with one soundfont loaded, rendering stereo at kSampleRate. Time only moves
// through Render, so events happen exactly at the frame where the caller sends them.
class FluidRenderer {
 public:
  // Loads the soundfont. Throws std::runtime_error when FluidSynth cannot start or load it.
  FluidRenderer(const std::filesystem::path& soundfont, const FluidOptions& options);
  ~FluidRenderer();
  FluidRenderer(const FluidRenderer&) = delete;
  FluidRenderer& operator=(const FluidRenderer&) = delete;

  // Sets the instrument of a channel (0..15; channel 9 is the General MIDI drum channel, whose
  // kits live in bank 128). Throws std::runtime_error when the soundfont lacks the preset.
  void SelectProgram(int channel, int bank, int program);
  void NoteOn(int channel, int key, int velocity);
  void NoteOff(int channel, int key);
  // A MIDI controller change (7 volume, 10 pan, 11 expression, 91 reverb send, ...).
  void Control(int channel, int controller, int value);
  // Stops every voice at once and lets the synthesiser settle, so the next render starts from
  // silence with no trace of what played before.
  void Silence();

  // Renders the next `frames` frames and appends them, interleaved left/right, to out.
  void Render(std::size_t frames, std::vector<float>& out);

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  int fontId_ = -1;
};

}  // namespace sound
