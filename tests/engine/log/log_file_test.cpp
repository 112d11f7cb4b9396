// The log file of a run: a new file each start, the previous run's kept beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, in which nothing is found. That is why the
// test pairs each check for absent text with one for present text in the same file.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFileTest, EachStartWritesANewFileAndKeepsThePreviousRunsLog) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "log_file_test";
  // Logs left by an earlier, interrupted test run would otherwise be taken for a previous run's.
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "bramblet.log";
  const std::filesystem::path previous = dir / "bramblet.log.1";
  // Three runs are the fewest that show a kept log being replaced in its turn.
  for (const char* run : {"first run", "second run", "third run"}) {
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info(run);
    Log::OpenFile({});
  }
  EXPECT_NE(Read(file).find("third run"), std::string::npos);
  EXPECT_EQ(Read(file).find("second run"), std::string::npos) << "a new file each start";
  EXPECT_NE(Read(previous).find("second run"), std::string::npos) << "the run before is kept";
  EXPECT_EQ(Read(previous).find("first run"), std::string::npos) << "one generation only";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
