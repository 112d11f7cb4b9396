// The program's options and scripts: parsing, and the exit codes of a headless run against a
// real scene file.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "app/options.h"
#include "app/program.h"
#include "app/quit_signals.h"
#include "app/script.h"
#include "app/window_state.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "kit/config.h"
#include "engine/host/launch_settings.h"
#include "kit/parental_gate.h"

namespace bramblet {
namespace {

// Leaves the app the way the home hub does: through the host's exit call.
class ExitSoon : public engine::Component {
 public:
  int frames = 3;
  void Update() override {
    if (--frames == 0) engine::Host::Current().Call("DoExit", {});
  }
};
BRAMBLET_REGISTER(ExitSoon, "Test.ExitSoon", engine::Component) { t.Field("frames", &ExitSoon::frames); }

// Counts frames into the settings store without saving: only the program's quit saves it.
class CountFrames : public engine::Component {
 public:
  void Update() override { engine::Settings::SetInt("frames", engine::Settings::GetInt("frames") + 1); }
};
BRAMBLET_REGISTER(CountFrames, "Test.CountFrames", engine::Component) {}

struct BadLine {
  const char* text;
  const char* expect;
};

class BadScripts : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScripts, NameTheLineAndWhy) {
  std::string error;
  auto s = ParseScript(std::string("wait 1\n# fine\n") + GetParam().text + "\n", error);
  EXPECT_FALSE(s);
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expect), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(BadLine{"wait", "seconds"}, BadLine{"wait -1", "seconds"},
                                           BadLine{"tap 10", "X Y"}, BadLine{"tap a b", "X Y"},
                                           BadLine{"down 1 2", "ID X Y"}, BadLine{"key home", "back"},
                                           BadLine{"expect-object X shown", "active|inactive"},
                                           BadLine{"expect-component X Image on", "enabled|disabled"},
                                           BadLine{"fly 1 2", "unknown command"}, BadLine{"quit now", "nothing"},
                                           BadLine{"signal kill", "term, int or hup"},
                                           BadLine{"close-window now", "nothing"}));

TEST(Scripts, ParseEveryCommandAndSkipComments) {
  std::string error;
  auto s = ParseScript(R"(# a comment
wait 0.5
tap 10 20   # trailing comment
tap-object Canvas/Next
tap-button ChoseNextScene 3
down 1 5 6
move 1 7 8
up 1
mouse-down 1 2
mouse-up 1 2
wheel -1
key back
expect-scene MainScene
expect-object Canvas/BlockAll inactive
expect-component Canvas/Marker Image enabled
expect-object Main Camera active
expect-log 读取pushMsg失败 #1
screenshot out.png
expect-quit
quit
)",
                       error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->lines.size(), 19u);
  EXPECT_EQ(s->lines[14].args, (std::vector<std::string>{"Main Camera", "active"})) << "names may hold spaces";
  EXPECT_EQ(s->lines[13].args, (std::vector<std::string>{"Canvas/Marker", "Image", "enabled"}));
  EXPECT_DOUBLE_EQ(s->lines[0].seconds, 0.5);
  EXPECT_EQ(s->lines[1].x, 10);
  EXPECT_EQ(s->lines[3].args, (std::vector<std::string>{"ChoseNextScene", "3"}));
  EXPECT_EQ(s->lines[15].args[0], "读取pushMsg失败 #1") << "a log text keeps its '#'";
}

TEST(Options, DesktopSwitches) {
  std::string error;
  auto o = ParseOptions({"--no-gate", "--version"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->noGate);
  EXPECT_TRUE(o->version);
  EXPECT_FALSE(o->sizeGiven) << "the window state decides the size unless --size is given";
  o = ParseOptions({"--size", "1024x768"}, error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->sizeGiven);
  EXPECT_FALSE(o->noGate);
  EXPECT_EQ(VersionText(), std::string("bramblet ") + AppVersion() + "\n") << "the kids menu's version";
}

TEST(Options, BadValuesAreOneLineErrors) {
  std::string error;
  EXPECT_FALSE(ParseOptions({"--size", "big"}, error));
  EXPECT_NE(error.find("--size"), std::string::npos);
  EXPECT_FALSE(ParseOptions({"--fps", "0"}, error));
  EXPECT_FALSE(ParseOptions({"--bogus"}, error));
  EXPECT_FALSE(ParseOptions({"--scene"}, error));
  auto o = ParseOptions({"--headless", "--size", "800x600", "--channel", "huawei"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->channel, "huawei");
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("bramblet-app-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "content" / "scenes");
    Write("content/scenes/Start.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Canvas", "rect": {"stretch": true}, "children": [
        {"name": "Hidden", "active": false, "rect": {}}]}]})");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel) << text;
  }
  int RunScript(const std::string& script) {
    Write("script.txt", script);
    Options o;
    o.headless = true;
    o.contentDir = dir_ / "content";
    o.dataDir = dir_ / "data";
    o.startScene = "Start";
    o.script = dir_ / "script.txt";
    engine::Log::Capture quiet;
    Program p(o);
    return p.Run();
  }
  std::filesystem::path dir_;
};

TEST_F(HeadlessRun, ExitCodesFollowTheExpectations) {
  EXPECT_EQ(RunScript("wait 0.1\nexpect-scene Start\nexpect-object Canvas/Hidden inactive\n"), 0);
  EXPECT_EQ(RunScript("expect-scene Elsewhere\n"), 1);
  EXPECT_EQ(RunScript("expect-object Canvas/Hidden active\n"), 1);
  EXPECT_EQ(RunScript("expect-log no such line at all\n"), 1);
  EXPECT_EQ(RunScript("expect-log scene 'Start' loaded\n"), 0);
  EXPECT_EQ(RunScript("tap-object Canvas/Nope\n"), 1);
  EXPECT_EQ(RunScript("quit\nexpect-scene Elsewhere\n"), 0) << "nothing runs after quit";
  EXPECT_EQ(RunScript("expect-quit\n"), 1) << "the app did not quit";
  EXPECT_EQ(RunScript("wait x\n"), 2);
}

TEST_F(HeadlessRun, QuittingByItselfEndsTheScript) {
  Write("content/scenes/Start.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Exit", "components": [{"type": "Test.ExitSoon", "frames": 5}]}]})");
  EXPECT_EQ(RunScript("wait 1\nexpect-quit\n"), 0);
  EXPECT_EQ(RunScript("wait 1\nexpect-scene Start\n"), 1) << "the line after the quit is not expect-quit";
  EXPECT_EQ(RunScript("wait 1\n"), 1) << "quitting by itself with no expect-quit line after it";
}

TEST_F(HeadlessRun, AMissingContentFolderIsASetupError) {
  Options o;
  o.headless = true;
  o.contentDir = dir_ / "nowhere";
  o.dataDir = dir_ / "data";
  engine::Log::Capture quiet;
  Program p(o);
  EXPECT_EQ(p.Run(), 2);
}

TEST_F(HeadlessRun, ScreenshotWritesAPngOfTheFrame) {
  auto shot = dir_ / "shot.png";
  EXPECT_EQ(RunScript("wait 0.1\nscreenshot " + shot.string() + "\n"), 0);
  std::ifstream in(shot, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(HeadlessRun, EverySignalThatEndsTheProgramSavesLikeANormalQuit) {
  Write("content/scenes/Start.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Counter", "components": [{"type": "Test.CountFrames"}]}]})");
  for (const char* sig : {"term", "int", "hup"}) {
    SCOPED_TRACE(sig);
    std::filesystem::remove_all(dir_ / "data");
    EXPECT_EQ(RunScript(std::string("wait 0.5\nsignal ") + sig + "\nexpect-quit\n"), 0);
    ClearQuitSignal();
    std::ifstream in(dir_ / "data" / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"frames\""), std::string::npos) << "what the run stored is on disk: " << text.str();
  }
  EXPECT_EQ(RunScript("wait 0.2\nsignal term\nwait 1\n"), 1) << "a signal ends the run like any quit";
  ClearQuitSignal();
}

// The quit question comes from the real content (the second content root here).
TEST_F(HeadlessRun, TheWindowsCloseButtonAsksFirst) {
  auto run = [&](const std::string& script) {
    Write("script.txt", script);
    Options o;
    o.headless = true;
    o.contentDir = dir_ / "content";
    o.generatedDir = std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content";
    o.dataDir = dir_ / "data";
    o.startScene = "Start";
    o.script = dir_ / "script.txt";
    o.width = 640;
    o.height = 400;
    engine::Log::Capture quiet;
    Program p(o);
    return p.Run();
  };
  EXPECT_EQ(run("close-window\nwait 0.3\nexpect-object QuitQuestion active\ntap-object QuitQuestion/Body/No\n"
                "wait 0.3\nexpect-log quit question: no\nexpect-scene Start\n"),
            0);
  EXPECT_EQ(run("close-window\nwait 0.3\nkey back\nwait 0.3\nclose-window\nwait 0.3\n"
                "tap-object QuitQuestion/Body/Yes\nexpect-quit\n"),
            0)
      << "back answers no; Yes ends";
  EXPECT_EQ(run("close-window\nwait 0.5\nexpect-scene Start\n"), 0) << "nothing ends before the answer";
}

TEST_F(HeadlessRun, TheGateOptionReachesTheGate) {
  Options o;
  o.headless = true;
  o.contentDir = dir_ / "content";
  o.dataDir = dir_ / "data";
  o.startScene = "Start";
  o.frames = 1;
  o.noGate = true;
  {
    engine::Log::Capture quiet;
    Program p(o);
    EXPECT_EQ(p.Run(), 0);
  }
  EXPECT_FALSE(engine::LaunchSettings::Current().parentalGate);
  engine::LaunchSettings::Current().parentalGate = true;
}

struct WindowFile {
  const char* name;
  const char* text;  // nullptr: no file
  std::optional<WindowState> expect;
};

TEST(WindowStateFile, KeepsSizeAndFullScreenAndRefusesWhatItCannotUse) {
  const auto file = std::filesystem::temp_directory_path() / ("bramblet-window-" + std::to_string(::getpid()) + ".json");
  const WindowState big{1600, 900, true};
  ASSERT_TRUE(big.Save(file));
  EXPECT_EQ(WindowState::Load(file), big);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  const std::vector<WindowFile> cases = {
      {"missing", nullptr, std::nullopt},
      {"not json", "{width", std::nullopt},
      {"no height", R"({"width": 800})", std::nullopt},
      {"too small", R"({"width": 10, "height": 10})", std::nullopt},
      {"too big", R"({"width": 100000, "height": 800})", std::nullopt},
      {"a size given as text", R"({"width": "800", "height": 600})", std::nullopt},
      {"windowed by default", R"({"width": 800, "height": 600})", WindowState{800, 600, false}},
  };
  for (const WindowFile& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    if (c.text) std::ofstream(file) << c.text;
    EXPECT_EQ(WindowState::Load(file), c.expect);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace bramblet
