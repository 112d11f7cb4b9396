#pragma once
// Shared pieces of the promotion tests: the repository's remote folder, a real PNG body, and a
// loop that steps the game until a condition holds (downloads run on worker threads, so a little
// real time has to pass between frames; the game clock stays injected).
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/test_world.h"

namespace bramblet::promo_test {

inline std::filesystem::path RemoteFolder() {
  return std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content" / "remote";
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A real icon of the bundled folder.
inline std::string IconPng() { return ReadFile(RemoteFolder() / "icons" / "glimmo_stars.png"); }

// Steps 0.05 s frames, finishing the transfers before each, until `done` holds; false after
// `maxFrames` frames.
inline bool StepUntil(engine::test::TestWorld& world, const std::function<bool()>& done, int maxFrames = 1000) {
  return world.StepUntil(done, 0.05, maxFrames);
}

}  // namespace bramblet::promo_test
