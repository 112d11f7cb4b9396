// The program killed with SIGKILL, in a loop: in the middle of saves, during play, and while a
// drawing is coloured. After every kill the settings file reads as a whole (never set aside as
// damaged), and it holds every change made more than a second before the kill.
//
// Bounded for the test suite (a few dozen kills, a few seconds); a longer soak:
//   BRAMBLET_KILL_ROUNDS=400 build/release/tests/app/test_app --gtest_filter='Kill*'
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "tests/app/program_runner.h"

namespace bramblet::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Journal values: run * kRunStride + frame, so that they grow across the runs of one test.
constexpr int kRunStride = 1000000;
constexpr std::size_t kBulkBytes = 256 * 1024;  // a store big enough that a write takes a while

std::int64_t Nanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// What the child process was started for (only the child sets it).
struct ChildRun {
  std::string mode;  // "saves": a whole write on every frame; "play": the program's batched saves
  int run = 0;
  int journal = -1;  // file descriptor, appended to without a buffer: a kill loses no line
};
ChildRun& Child() {
  static ChildRun child;
  return child;
}

// Notes a change in the journal with the time, then makes it in the store, on every frame.
class KillJournal : public engine::Component {
 public:
  void Update() override {
    ++frame_;
    const int value = Child().run * kRunStride + frame_;
    // The journal first: a value in the store is always one the journal has.
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%d %lld\n", value, static_cast<long long>(Nanos()));
    if (::write(Child().journal, line, static_cast<std::size_t>(n)) != n) std::abort();
    if (Child().mode == "saves") {
      engine::Settings::SetString("bulk", std::string(kBulkBytes, static_cast<char>('a' + value % 26)));
      engine::Settings::SetInt("journal.last", value);
      // A whole write on every frame, past the batching: kills land in the middle of writes.
      engine::Settings::Current()->Save();
    } else {
      engine::Settings::SetInt("journal.last", value);
      engine::Settings::Save();
    }
  }

 private:
  int frame_ = 0;
};
BRAMBLET_REGISTER(KillJournal, "Test.KillJournal", engine::Component) {}

struct JournalLine {
  int value;
  std::int64_t nanos;
};

std::vector<JournalLine> ReadJournal(const fs::path& file) {
  std::vector<JournalLine> lines;
  std::ifstream in(file);
  JournalLine l{};
  long long nanos = 0;
  while (in >> l.value >> nanos) {
    l.nanos = nanos;
    lines.push_back(l);
  }
  return lines;
}

// The rounds of a loop: fewer under the sanitizer, whose program starts take several times
// longer; BRAMBLET_KILL_ROUNDS sets them for a soak.
int Rounds([[maybe_unused]] int normal, [[maybe_unused]] int sanitizer) {
  if (const char* r = std::getenv("BRAMBLET_KILL_ROUNDS"); r && std::atoi(r) > 0) return std::min(std::atoi(r), 2000);
#if defined(__SANITIZE_ADDRESS__)
  return sanitizer;
#else
  return normal;
#endif
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bramblet-kill-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "content" / "scenes");
    std::ofstream(dir_ / "content" / "scenes" / "Journal.json")
        << R"({"version": 1, "kind": "scene", "objects": [{"name": "Journal", "components": [{"type": "Test.KillJournal"}]}]})";
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  fs::path Data() const { return dir_ / "data"; }
  fs::path Store() const { return Data() / "settings.json"; }
  fs::path Journal() const { return dir_ / "journal.txt"; }

  pid_t StartChild(const std::string& mode, int run) {
    return StartProcess("/proc/self/exe",
                        {"--program-child", mode, std::to_string(run), Data().string(), (dir_ / "content").string(),
                         Journal().string()},
                        Display::Dummy, dir_ / "child.err");
  }

  // Waits until the child has journaled a change (it is up and playing): the journal has grown
  // past its size before the start.
  bool WaitForRun(pid_t pid, std::uintmax_t journalBefore) {
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < giveUp) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return false;  // it ended by itself
      std::error_code ec;
      const std::uintmax_t size = fs::file_size(Journal(), ec);
      if (!ec && size > journalBefore) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  std::uintmax_t JournalSize() const {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(Journal(), ec);
    return ec ? 0 : size;
  }

  static void Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }

  // The store after a kill: it reads whole, nothing was set aside as damaged.
  void CheckStoreReads(engine::SettingsStore& store) {
    engine::Log::Capture quiet;
    EXPECT_TRUE(store.Open(Store())) << quiet.Text();
    EXPECT_FALSE(quiet.Contains(engine::LogLevel::Error, "settings")) << quiet.Text();
    for (const auto& entry : fs::directory_iterator(Data()))
      EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
  }

  fs::path dir_;
  std::mt19937 random_{20261225};
};

TEST_F(KillTest, InTheMiddleOfSavesTheFileIsAlwaysOneWholeDocument) {
  const int rounds = Rounds(20, 8);
  int midWrite = 0;
  std::set<int> journaled;
  // Kills land at random moments; until one has hit a write in progress, a few more rounds run.
  for (int run = 1; run <= rounds || (midWrite == 0 && run <= 3 * rounds); ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::uintmax_t before = JournalSize();
    pid_t pid = StartChild("saves", run);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForRun(pid, before)) << "the program did not start playing";
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 60000)(random_)));
    Kill(pid);
    if (fs::exists(Store().string() + ".tmp")) ++midWrite;
    for (const JournalLine& l : ReadJournal(Journal())) journaled.insert(l.value);

    engine::SettingsStore store;
    if (!fs::exists(Store())) continue;  // killed before the first write of all
    CheckStoreReads(store);
    const int last = store.GetInt("journal.last", -1);
    const std::string bulk = store.GetString("bulk");
    // One document: the big value and the number were written together.
    EXPECT_EQ(bulk.size(), kBulkBytes);
    EXPECT_EQ(bulk, std::string(kBulkBytes, static_cast<char>('a' + last % 26)));
    EXPECT_TRUE(journaled.count(last)) << "the stored value " << last << " was made by the program";
  }
  EXPECT_GT(midWrite, 0) << "no kill landed in the middle of a write: the test did not test that";
}

TEST_F(KillTest, DuringPlayEveryChangeOlderThanASecondIsKept) {
  const int rounds = Rounds(4, 4);
  int guaranteed = -1;  // the newest value the store must hold (older than a second at a kill)
  for (int run = 1; run <= rounds; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::uintmax_t before = JournalSize();
    pid_t pid = StartChild("play", run);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForRun(pid, before)) << "the program did not start playing";
    // Every other run lives past a second; the others are killed young.
    const int micros = run % 2 ? std::uniform_int_distribution<int>(1150000, 1500000)(random_)
                               : std::uniform_int_distribution<int>(20000, 400000)(random_);
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    const std::int64_t killedAt = Nanos();
    Kill(pid);

    std::set<int> journaled;
    for (const JournalLine& l : ReadJournal(Journal())) {
      journaled.insert(l.value);
      if (l.value / kRunStride == run && l.nanos < killedAt - 1000000000LL) guaranteed = std::max(guaranteed, l.value);
    }
    engine::SettingsStore store;
    if (guaranteed < 0 && !fs::exists(Store())) continue;
    CheckStoreReads(store);
    const int last = store.GetInt("journal.last", -1);
    EXPECT_GE(last, guaranteed) << "a change made more than a second before the kill is missing";
    if (last >= 0) {
      EXPECT_TRUE(journaled.count(last)) << "the stored value " << last << " was made by the program";
    }
  }
  EXPECT_GT(guaranteed, 0) << "no run lived long enough to check what is kept";
}

// The real program colouring a drawing (the colouring book's own check, then more time to
// live): the fills it saved more than a second before the kill are on disk.
TEST_F(KillTest, WhileColouringTheSavedFillsSurviveTheKill) {
  std::ifstream check(fs::path(BRAMBLET_SOURCE_DIR) / "checks" / "colouring-book" / "1-colour-a-drawing.txt");
  std::stringstream script;
  // Its last line quits (which saves everything); here the program plays on until it is killed.
  for (std::string line; std::getline(check, line);)
    if (line != "quit") script << line << "\n";
  script << "wait 80000\n";
  std::ofstream(dir_ / "colour.txt") << script.str();
  const int rounds = Rounds(2, 2);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(Data());
    const fs::path log = Data() / "bramblet.log";
    pid_t pid = StartProgram({"--headless", "--seed", "20261225", "--size", "640x400", "--data-dir", Data().string(),
                              "--script", (dir_ / "colour.txt").string()},
                             Display::Dummy, dir_ / "colour.err");
    ASSERT_GT(pid, 0);
    // The book logs each save of its history; the first one after the fills comes on leaving
    // the drawing.
    std::optional<Clock::time_point> saved;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (!saved && Clock::now() < giveUp) {
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      if (text.str().find("Saving Data...") != std::string::npos) saved = Clock::now();
      else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(saved) << "the colouring book never saved";
    std::this_thread::sleep_until(*saved + std::chrono::microseconds(
                                               std::uniform_int_distribution<int>(1050000, 1300000)(random_)));
    Kill(pid);
    engine::SettingsStore store;
    CheckStoreReads(store);
    EXPECT_GE(store.GetInt("Album0-Shape1-HistorySize"), 1) << "the dog's fills were lost";
    EXPECT_NE(store.GetString("Album0-Shape1-Element0-newColor"), "");
  }
}

}  // namespace

// The child: the program on the test's scene, on the injected clock as fast as it goes, until
// it is killed. Arguments: MODE RUN DATA_DIR CONTENT_DIR JOURNAL.
int ProgramChildMain(int argc, char** argv) {
  if (argc != 5) return 64;
  Child().mode = argv[0];
  Child().run = std::atoi(argv[1]);
  Child().journal = ::open(argv[4], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (Child().journal < 0) return 65;
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  Options o;
  o.headless = true;
  o.dataDir = argv[2];
  o.contentDir = argv[3];
  o.startScene = "Journal";
  o.frames = 100000000;
  Program program(o);
  return program.Run();
}

}  // namespace bramblet::test
