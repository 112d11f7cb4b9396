#pragma once
// The world a fuzz target runs its inputs in: one headless test world for the whole process
// (an engine, a settings store and a content folder in a temporary folder, removed at exit).

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/test_world.h"

namespace fuzz {

// Made on the first input and never destroyed: libFuzzer ends the process with exit(), whose
// handlers tear down the engine's function statics (made during the first frames, after the
// world) before a static world could go. Only its temporary folder is removed at exit.
engine::test::TestWorld& World();

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Ends an input: drops what it left in the log's history and the asset cache, so that each
// input frees what it allocates (libFuzzer then needs no leak scan of the whole heap per input).
void EndInput();

// A broken invariant: libFuzzer keeps the input that led here as a crash.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
