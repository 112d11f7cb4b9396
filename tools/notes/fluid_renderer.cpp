#include "tools/notes/fluid_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sound {

FluidRenderer::FluidRenderer(const std::filesystem::path& soundfont, const FluidOptions& options) {
  // FluidSynth's warnings (unused soundfont generators and the like) are noise in a build log;
  // its errors still reach stderr.
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  settings_ = new_fluid_settings();
  if (!settings_) throw std::runtime_error("FluidSynth: cannot create settings");
  fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(settings_, "synth.gain", options.gain);
  fluid_settings_setint(settings_, "synth.polyphony", 256);
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  fluid_settings_setint(settings_, "synth.reverb.active", options.reverb ? 1 : 0);
  fluid_settings_setnum(settings_, "synth.reverb.room-size", options.reverbRoom);
  fluid_settings_setnum(settings_, "synth.reverb.level", options.reverbLevel);
  fluid_settings_setnum(settings_, "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings_, "synth.reverb.width", 0.8);
  // Only the presets a tool selects are read from the (large) soundfont file.
  fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
  synth_ = new_fluid_synth(settings_);
  if (!synth_) {
    delete_fluid_settings(settings_);
    throw std::runtime_error("FluidSynth: cannot create the synthesiser");
  }
  fontId_ = fluid_synth_sfload(synth_, soundfont.c_str(), 1);
  if (fontId_ == FLUID_FAILED) {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
    throw std::runtime_error("FluidSynth: cannot load the soundfont " + soundfont.string());
  }
}

FluidRenderer::~FluidRenderer() {
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

void FluidRenderer::SelectProgram(int channel, int bank, int program) {
  if (fluid_synth_program_select(synth_, channel, fontId_, bank, program) != FLUID_OK)
    throw std::runtime_error("FluidSynth: no preset " + std::to_string(bank) + ":" + std::to_string(program) +
                             " in the soundfont");
}

void FluidRenderer::NoteOn(int channel, int key, int velocity) { fluid_synth_noteon(synth_, channel, key, velocity); }

void FluidRenderer::NoteOff(int channel, int key) { fluid_synth_noteoff(synth_, channel, key); }

void FluidRenderer::Control(int channel, int controller, int value) { fluid_synth_cc(synth_, channel, controller, value); }

void FluidRenderer::Silence() {
  fluid_synth_all_sounds_off(synth_, -1);
  // Voices are released on the next block; render a few blocks and drop them.
  std::vector<float> discard;
  Render(1024, discard);
}

void FluidRenderer::Render(std::size_t frames, std::vector<float>& out) {
  const std::size_t start = out.size();
  out.resize(start + 2 * frames);
  float* data = out.data() + start;
  // FluidSynth takes an int length; render in blocks to stay far from its limits.
  constexpr std::size_t kBlock = 4096;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t n = std::min(kBlock, frames - done);
    fluid_synth_write_float(synth_, static_cast<int>(n), data + 2 * done, 0, 2, data + 2 * done, 1, 2);
    done += n;
  }
}

}  // namespace sound
