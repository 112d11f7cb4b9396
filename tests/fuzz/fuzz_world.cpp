#include "tests/fuzz/fuzz_world.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/log/log.h"

namespace fuzz {

namespace {
engine::test::TestWorld* world = nullptr;
}  // namespace

engine::test::TestWorld& World() {
  if (!world) {
    // A small screen: the frames are drawn, and the pixels are not what is tested here.
    engine::test::TestWorldOptions options;
    options.screenWidth = 320;
    options.screenHeight = 200;
    world = new engine::test::TestWorld(options);
    // Content faults are what the inputs are made of: only errors reach the terminal.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(world->dir(), ec);
    });
  }
  return *world;
}

void EndInput() {
  engine::Assets::ClearCache();
  engine::Log::ClearHistory();
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
