// Bad options and script lines, run through the program itself: each one exits 2 with one line
// on stderr that names the option or the line, before any frame runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_runner.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;

struct BadStart {
  const char* what;
  std::vector<std::string> args;  // "@" stands for the test's folder
  const char* script;             // written to @/script.txt when not null
  const char* named;              // in the message
  bool noDisplay = false;         // run without any display and without a chosen video driver
};

class BadStarts : public ::testing::TestWithParam<BadStart> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bramblet-badstart-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "checks-folder");
    std::ofstream(dir_ / "checks-folder" / "1-first.txt") << "wait 0.1\n";
    std::ofstream(dir_ / "a-file") << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(BadStarts, ExitTwoWithOneLineNamingTheOptionOrTheLine) {
  const BadStart& c = GetParam();
  std::vector<std::string> args;
  for (std::string a : c.args) {
    if (auto at = a.find('@'); at != std::string::npos) a.replace(at, 1, dir_.string());
    args.push_back(a);
  }
  if (c.script) {
    std::ofstream(dir_ / "script.txt") << c.script;
    args.insert(args.end(), {"--script", (dir_ / "script.txt").string()});
  }
  args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
  test::ProgramRun run = test::RunProgram(args, c.noDisplay ? test::Display::None : test::Display::Dummy, 60);
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_FALSE(run.timedOut) << "the program ran on instead of refusing";
  // The log's own lines ("[info] ...") go to stderr too; the program's message is the line
  // that starts with its name.
  std::vector<std::string> messages;
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("bramblet: ", 0) == 0) messages.push_back(line);
  ASSERT_EQ(messages.size(), 1u) << run.err;
  EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
  EXPECT_FALSE(fs::exists(dir_ / "out.wav")) << "a refused run leaves no file behind";
}

const BadStart kBadStarts[] = {
    {"script folder", {"--headless", "--script", "@/checks-folder"}, nullptr, "--script"},
    {"missing script", {"--headless", "--script", "@/nothing.txt"}, nullptr, "--script"},
    {"huge wait", {"--headless"}, "wait 0.1\nwait 99999999\n", "line 2"},
    {"wait beyond a float", {"--headless"}, "wait 1e39\n", "line 1"},
    {"huge drag", {"--headless"}, "drag 1 2 3 4 1e30\n", "line 1"},
    {"frames without headless", {"--frames", "10"}, nullptr, "--frames"},
    {"audio without headless", {"--audio-out", "@/out.wav"}, nullptr, "--audio-out"},
    {"audio into a folder", {"--headless", "--frames", "1", "--audio-out", "@/checks-folder"}, nullptr, "--audio-out"},
    {"audio under a file", {"--headless", "--frames", "1", "--audio-out", "@/a-file/out.wav"}, nullptr, "--audio-out"},
    {"audio in a missing folder", {"--headless", "--frames", "1", "--audio-out", "@/no/such/out.wav"}, nullptr, "--audio-out"},
    {"no display", {"--scene", "Intro"}, nullptr, "--headless", true},
};

INSTANTIATE_TEST_SUITE_P(Program, BadStarts, ::testing::ValuesIn(kBadStarts), [](const auto& info) {
  std::string n = info.param.what;
  for (auto& ch : n)
    if (ch == ' ') ch = '_';
  return n;
});

// The good forms next to the refused ones still run.
TEST(GoodStarts, HeadlessFramesAndAudioStillRun) {
  const fs::path dir = fs::temp_directory_path() / ("bramblet-goodstart-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  test::ProgramRun run = test::RunProgram({"--headless", "--frames", "5", "--audio-out", (dir / "out.wav").string(),
                                           "--data-dir", (dir / "data").string()},
                                          test::Display::Dummy, 60);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_GT(fs::file_size(dir / "out.wav"), 44u) << "a WAV header and samples";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bramblet
