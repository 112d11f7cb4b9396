// The star total survives the program being killed (SIGKILL) in the middle of its saves: a child
// process awards and saves star after star into a real store; it is killed while it is still
// saving, and the store read back afterwards holds a whole total, at least the one it had
// reported as saved, never a damaged text, zero or more than was ever awarded.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/store/settings_store.h"
#include "kit/game_data.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

constexpr int kReported = 40;    // saves the child reports before it may be killed
constexpr int kAwards = 100000;  // far more than it can make before the kill arrives

int ReadBack(const std::string& file) {
  engine::SettingsStore store;
  store.Open(file);
  const auto stars = GameData::DecodeStars(store.GetString("Data1", ""));
  return stars ? *stars : -1;
}

TEST(StarsSurviveKillTest, AKillDuringTheSavesLeavesTheLastWholeTotal) {
  for (int round = 0; round < 3; ++round) {
    engine::test::TestWorld world;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      GameData d;
      d.Init();
      for (int k = 1; k <= kAwards; ++k) {
        d.AddStars(1);
        d.SetStarsToPP();  // each award reaches the disk before the next
        if (k == kReported + round * 25) {
          const char done = 1;
          if (write(fds[1], &done, 1) != 1) _exit(3);
        }
      }
      _exit(0);
    }
    close(fds[1]);
    char done = 0;
    ASSERT_EQ(read(fds[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill (round " << round << ")";
    const int stars = ReadBack(world.settingsFile());
    EXPECT_GE(stars, kReported + round * 25) << "round " << round;
    EXPECT_LE(stars, kAwards) << "round " << round;
  }
}

}  // namespace
}  // namespace bramblet
