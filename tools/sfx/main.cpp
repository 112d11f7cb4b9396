// sfx_render: writes every sound effect of the app as sounds/sfx/<name>.wav.
//
//   sfx_render --out <folder> [--only <name>] [--stamp <file>] [--quiet]
//
// The stamp file is written last, only when every effect was written, so the build re-runs the
// tool after any failure.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tools/common/pcm_edit.h"
#include "tools/common/wav_file.h"
#include "tools/sfx/effects.h"

int main(int argc, char** argv) {
  std::filesystem::path out;
  std::filesystem::path stamp;
  std::string only;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--out" && i + 1 < argc) out = argv[++i];
    else if (arg == "--stamp" && i + 1 < argc) stamp = argv[++i];
    else if (arg == "--only" && i + 1 < argc) only = argv[++i];
    else if (arg == "--quiet") quiet = true;
    else {
      std::fprintf(stderr, "usage: sfx_render --out <folder> [--only <name>] [--stamp <file>] [--quiet]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "sfx_render: --out is required\n");
    return 2;
  }
  int written = 0;
  for (const sound::Effect& effect : sound::Effects()) {
    if (!only.empty() && effect.name != only) continue;
    const sound::Pcm pcm = sound::RenderEffect(effect);
    const std::filesystem::path path = out / (std::string(effect.name) + ".wav");
    std::string error;
    if (!sound::WriteWav(path, pcm, &error)) {
      std::fprintf(stderr, "sfx_render: %s\n", error.c_str());
      return 1;
    }
    ++written;
    if (!quiet)
      std::printf("%-14s %5.2f s  peak %6.1f dBFS  rms %6.1f dBFS%s\n", std::string(effect.name).c_str(), pcm.Seconds(),
                  sound::LinearToDb(sound::Peak(pcm)), sound::LinearToDb(sound::Rms(pcm)), effect.loop ? "  loop" : "");
  }
  if (written == 0) {
    std::fprintf(stderr, "sfx_render: no effect named %s\n", only.c_str());
    return 1;
  }
  if (!stamp.empty()) {
    std::ofstream(stamp) << written << " effects\n";
  }
  return 0;
}
