// Run state: one record of each type per engine, kept across scene loads, gone with the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/run_state.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

struct Counters {
  int taps = 0;
  std::vector<std::string> seen;
};

// The token makes the record's end visible from outside: its count falls to zero when the record
// is destroyed.
struct Lifetime {
  std::shared_ptr<int> token = std::make_shared<int>(1);
};

TEST(RunState, EachTypeHasOneRecordThatOutlivesSceneLoads) {
  test::TestWorld world;
  world.WriteContent("scenes/A.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InA"}]})");
  world.WriteContent("scenes/B.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InB"}]})");
  world.LoadScene("A");
  RunState<Counters>().taps = 3;
  RunState<Counters>().seen.push_back("A");
  // Compares addresses, so a function returning equal copies would fail.
  EXPECT_EQ(&RunState<Counters>(), &RunState<Counters>());
  world.LoadScene("B");
  world.Step();
  EXPECT_EQ(RunState<Counters>().taps, 3);
  EXPECT_EQ(RunState<Counters>().seen, std::vector<std::string>{"A"});
  // One owner means that asking for the record didn't copy it.
  EXPECT_EQ(RunState<Lifetime>().token.use_count(), 1) << "another type has its own record";
}

TEST(RunState, ANewRunStartsFromTheDefaultsAndTheOldRecordsAreDestroyed) {
  // Declared outside the block so that it outlives the first engine, and weak so that it doesn't
  // keep the token alive itself.
  std::weak_ptr<int> left;
  {
    test::TestWorld first;
    RunState<Counters>().taps = 7;
    left = RunState<Lifetime>().token;
    EXPECT_FALSE(left.expired());
  }
  EXPECT_TRUE(left.expired()) << "the records end with their engine";
  test::TestWorld second;
  // The same type held 7 in the first world, so a record stored per process instead of per engine
  // would show here.
  EXPECT_EQ(RunState<Counters>().taps, 0);
  EXPECT_TRUE(RunState<Counters>().seen.empty());
}

}  // namespace
}  // namespace engine
