// The program's options and scripts: parsing, and the exit codes of a headless run against a
// real scene file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/log/log.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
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
  // Default for scenes that leave the field out; the quit test's scene sets it to 5.
  int frames = 3;
  void Update() override {
    // The count drops before the comparison, so a value of 5 leaves on the fifth Update.
    // Afterwards the count runs below zero and the call does not repeat on the next frames.
    if (--frames == 0) engine::Host::Current().Call("DoExit", {});
  }
};
// The quoted name is what a scene file gives as "type", and registering the field lets the same
// JSON object set "frames".
BRAMBLET_REGISTER(ExitSoon, "Test.ExitSoon", engine::Component) { t.Field("frames", &ExitSoon::frames); }

// Writes a roll of the run's random source at start and the clock's time whenever its second
// changes, so scripts can check --seed and --now through the log.
class DiceAndDate : public engine::Component {
 public:
  // Tests compare this line between runs instead of against fixed numbers. Two rolls from a wide
  // range make an accidental match between two seeds very unlikely.
  void Start() override { engine::Log::Info("dice ", engine::Random::Range(0, 1000000), " ", engine::Random::Range(0, 1000000)); }
  void Update() override {
    engine::DateTime now = engine::WallClock::Now();
    // Several frames fall within one second, so this keeps the log to one line for each change. A
    // run of 2.1 s from 08:00:00 logs seconds 0, 1 and 2.
    if (now.second == last_) return;
    last_ = now.second;
    engine::Log::Info("date ", now.ToString());
  }

 private:
  // No clock second equals -1, so the first Update logs the starting time.
  int last_ = -1;
};
BRAMBLET_REGISTER(DiceAndDate, "Test.DiceAndDate", engine::Component) {}

// Stores a few settings at start, answers a button, and logs what the scripts' fingers did:
// where the mouse (the lead finger) was let go, and the ratio of a two-finger pinch.
class Probe : public engine::Component {
 public:
  // One value each of int, float and string, so that expect-setting is tried against all three
  // kinds. The '#' in the name shows that the script does not cut the expected value off as a
  // comment.
  void Start() override {
    engine::Settings::SetInt("probe.count", 3);
    engine::Settings::SetFloat("probe.ratio", 0.25f);
    engine::Settings::SetString("probe.name", "Mia #2");
  }
  // Reached through the onClick entry of the button "Go". The new text is how a script sees that a
  // tap really got to the method. A missing label is ignored, but a label found must carry a Text
  // component, since that pointer is used unchecked.
  void Hit() {
    if (auto* label = engine::GameObject::Find("Canvas/Label")) label->GetComponent<engine::Text>()->text = "tapped";
  }
  // Wired to the button "Off", which is not interactable, so that expect-button has a method name
  // to look up there.
  void Rest() {}
  void Update() override {
    using engine::Input;
    // Positions are floats, so they are rounded to give the log line whole numbers. Script
    // coordinates count y from the top and these from the bottom: a drag ending at 300 100 on a
    // screen 800 high logs 300 700.
    if (Input::GetMouseButtonUp(0))
      engine::Log::Info("mouse up at ", std::lround(Input::mousePosition().x), " ", std::lround(Input::mousePosition().y));
    // The ratio is the last finger distance divided by the one at the start, so fingers that end
    // twice as far apart log "pinch 2.0". The phase of touch 0 stands for both fingers.
    if (Input::touchCount() == 2) {
      float d = engine::Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
      if (Input::GetTouch(0).phase == engine::TouchPhase::Began) first_ = d;
      last_ = d;
      // The test for a positive first_ prevents a division by zero when both fingers began on the
      // same point or no beginning was seen.
      if (Input::GetTouch(0).phase == engine::TouchPhase::Ended && first_ > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "pinch %.1f", last_ / first_);
        engine::Log::Info(buf);
      }
    }
  }

 private:
  float first_ = 0, last_ = 0;
};
// Buttons in a scene file name their target method as text, so both methods have to be registered
// under the names used there.
BRAMBLET_REGISTER(Probe, "Test.Probe", engine::Component) {
  t.Method("Hit", &Probe::Hit);
  t.Method("Rest", &Probe::Rest);
}

// Follows the finger that drags it and logs where it was dropped (screen pixels).
class DragMe : public engine::Component, public engine::IDragHandler, public engine::IEndDragHandler {
 public:
  // The event position can serve directly as the world position because the test canvas has one
  // unit per screen pixel. The box has its pivot in the middle, so its centre lands under the
  // finger.
  void OnDrag(engine::PointerEventData& e) override { transform()->SetPosition({e.position.x, e.position.y, 0}); }
  // This logs the pointer's position, not the object's, so the line shows where the script let go.
  void OnEndDrag(engine::PointerEventData& e) override {
    engine::Log::Info("dropped at ", std::lround(e.position.x), " ", std::lround(e.position.y));
  }
};
BRAMBLET_REGISTER(DragMe, "Test.DragMe", engine::Component) {}

// Counts frames into the settings store without saving: only the program's quit saves it.
class CountFrames : public engine::Component {
 public:
  // The signal test looks for the key "frames" in the settings file and does not check the count,
  // which depends on the frame rate.
  void Update() override { engine::Settings::SetInt("frames", engine::Settings::GetInt("frames") + 1); }
};
BRAMBLET_REGISTER(CountFrames, "Test.CountFrames", engine::Component) {}

// One script line that must be refused, with a fragment that the error message must contain.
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

// The cases cover missing and surplus words, text where a number belongs, negative times, a zero
// pinch factor and unknown states. In most of them the expected fragment is the usage text for
// that command, so rewording a usage message means changing the case here too.
INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(BadLine{"wait", "seconds"}, BadLine{"wait -1", "seconds"},
                                           BadLine{"tap 10", "X Y"}, BadLine{"tap a b", "X Y"},
                                           BadLine{"down 1 2", "ID X Y"}, BadLine{"key home", "back"},
                                           BadLine{"expect-object X shown", "active|inactive"},
                                           BadLine{"expect-component X Image on", "enabled|disabled"},
                                           BadLine{"fly 1 2", "unknown command"}, BadLine{"quit now", "nothing"},
                                           BadLine{"drag 1 2 3 4", "FROM_X FROM_Y TO_X TO_Y SECONDS"},
                                           BadLine{"drag 1 2 3 4 -1", "SECONDS"},
                                           BadLine{"drag-object A", "PATH TO_PATH SECONDS"},
                                           BadLine{"drag-object A B C", "PATH X Y SECONDS"},
                                           BadLine{"pinch 1 2 0 1", "FACTOR"}, BadLine{"pinch 1 2 3", "X Y FACTOR SECONDS"},
                                           BadLine{"expect-text", "PATH TEXT"}, BadLine{"expect-setting Key", "KEY VALUE"},
                                           BadLine{"expect-button Hit shown", "interactable|not-interactable|absent"},
                                           BadLine{"expect-object X gone", "active|inactive|absent"},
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
drag 1 2 3 4 0.5
drag-object Canvas/Box Canvas/Slot 1
drag-object Canvas/Box 10 20 0.25
pinch 100 200 1.5 0.5
expect-text Canvas/Label Stars: 3 #1
expect-setting Album1 a b # c
expect-button ChoseNextScene 3 not-interactable
expect-object Canvas/Gone absent
)",
                       error);
  // A failed parse must stop the test here, because the checks below dereference the result.
  ASSERT_TRUE(s) << error;
  // The opening comment produces no entry, so index 0 is "wait 0.5" and index 26 is the final
  // expect-object. Inserting a command into the middle of the text shifts the indexes used below.
  ASSERT_EQ(s->lines.size(), 27u);
  EXPECT_EQ(s->lines[19].toX, 3);
  EXPECT_DOUBLE_EQ(s->lines[19].seconds, 0.5);
  // A second word that is not a number is taken as the path of the target object and stays in
  // args.
  EXPECT_EQ(s->lines[20].args, (std::vector<std::string>{"Canvas/Box", "Canvas/Slot"}));
  // With numbers in that place the target goes to toX and toY, so args holds just the dragged
  // object's path.
  EXPECT_EQ(s->lines[21].args, (std::vector<std::string>{"Canvas/Box"}));
  EXPECT_EQ(s->lines[21].toY, 20);
  EXPECT_FLOAT_EQ(s->lines[22].factor, 1.5f);
  // The first word is the path and the rest of the line is the text, including its spaces and '#'.
  EXPECT_EQ(s->lines[23].args, (std::vector<std::string>{"Canvas/Label", "Stars: 3 #1"}));
  EXPECT_EQ(s->lines[24].args, (std::vector<std::string>{"Album1", "a b # c"}));
  EXPECT_EQ(s->lines[26].args, (std::vector<std::string>{"Canvas/Gone", "absent"}));
  // The state is split off as the last word, which is what lets the name in front of it hold a
  // space.
  EXPECT_EQ(s->lines[14].args, (std::vector<std::string>{"Main Camera", "active"})) << "names may hold spaces";
  EXPECT_EQ(s->lines[13].args, (std::vector<std::string>{"Canvas/Marker", "Image", "enabled"}));
  EXPECT_DOUBLE_EQ(s->lines[0].seconds, 0.5);
  EXPECT_EQ(s->lines[1].x, 10);
  // The value after the method name is kept as text, "3", not converted to a number by the parser.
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
  // The second parse starts from defaults, so --no-gate from the first one does not carry over.
  EXPECT_FALSE(o->noGate);
  EXPECT_EQ(VersionText(), std::string("bramblet ") + AppVersion() + "\n") << "the kids menu's version";
}

TEST(Options, BadValuesAreOneLineErrors) {
  std::string error;
  EXPECT_FALSE(ParseOptions({"--size", "big"}, error));
  EXPECT_NE(error.find("--size"), std::string::npos);
  // Zero is a well-formed number but not a usable frame rate, so it is refused like text would be.
  EXPECT_FALSE(ParseOptions({"--fps", "0"}, error));
  EXPECT_FALSE(ParseOptions({"--bogus"}, error));
  // A switch that needs a value is refused when it is the last word.
  EXPECT_FALSE(ParseOptions({"--scene"}, error));
  auto o = ParseOptions({"--headless", "--size", "800x600", "--channel", "huawei"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->channel, "huawei");
  // Without --seed the option stays empty rather than zero, so a run can tell "not given" from a
  // seed of 0.
  EXPECT_FALSE(o->seed);
  // The first word of each case is the switch at fault and must appear in the message. The cases
  // include trailing characters after a number, an empty value, a date that does not exist in
  // either form, and a wrong letter between date and time.
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"--seed", "-1"}, {"--seed", "12x"}, {"--seed", ""}, {"--now", "2026-02-30 10:00:00"}, {"--now", "tomorrow"}, {"--now"},
           {"--now", "2026-12-24X18:30:00"}, {"--now", "2026-02-30T10:00:00"}}) {
    EXPECT_FALSE(ParseOptions(bad, error)) << bad[0];
    EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
  }
  o = ParseOptions({"--seed", "18446744073709551615", "--now", "2026-12-24 18:30:00"}, error);
  ASSERT_TRUE(o) << error;
  // This is the largest 64-bit unsigned value, so a parser that went through a signed type or a
  // double would fail here.
  EXPECT_EQ(*o->seed, 18446744073709551615ull);
  EXPECT_EQ(o->now, "2026-12-24 18:30:00");
  // The one-word form of a check's options line is the same moment.
  o = ParseOptions({"--now", "2026-12-24T18:30:00"}, error);
  ASSERT_TRUE(o) << error;
  // The 'T' is replaced by a space during parsing, so later code meets one form of the date.
  EXPECT_EQ(o->now, "2026-12-24 18:30:00");
}

// Gives each test its own folder with a small content tree, and runs the whole program on it in
// this process. A test may overwrite Start.json before calling RunScript, which writes the script,
// runs it, and leaves the log in lastLog_.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() / ("bramblet-app-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a folder of the same name, and its settings would leak
    // into this test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "content" / "scenes");
    // The default scene has one inactive object, enough for scene and object expectations.
    Write("content/scenes/Start.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Canvas", "rect": {"stretch": true}, "children": [
        {"name": "Hidden", "active": false, "rect": {}}]}]})");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& rel, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program opens the file. A stream creates no folders, so the parent folder must exist
    // already.
    std::ofstream(dir_ / rel) << text;
  }
  // Returns the program's exit code. The data folder survives from one call to the next within a
  // test, so a test that needs fresh settings has to delete it itself.
  int RunScript(const std::string& script, std::vector<std::string> extraOptions = {}) {
    Write("script.txt", script);
    std::string error;
    auto parsed = ParseOptions(extraOptions, error);
    EXPECT_TRUE(parsed) << error;
    // EXPECT_TRUE above does not stop the function, so a failed parse falls back to default
    // options instead of dereferencing an empty result.
    Options o = parsed.value_or(Options{});
    // These are set after parsing, so extra options cannot point the run away from the test's own
    // folder.
    o.headless = true;
    o.contentDir = dir_ / "content";
    o.dataDir = dir_ / "data";
    o.startScene = "Start";
    o.script = dir_ / "script.txt";
    // The capture has to exist before the Program so that lines logged at startup, such as the
    // seed, are in it.
    engine::Log::Capture capture;
    Program p(o);
    int code = p.Run();
    // Taken while the Program still exists, so what its destructor might log is not part of the
    // text.
    lastLog_ = capture.Text();
    return code;
  }
  // The first log line that starts with this text (after the level), or "".
  std::string LogLine(const std::string& start) const {
    std::size_t at = lastLog_.find(start);
    if (at == std::string::npos) return "";
    // If the match is in a last line without a newline, find gives npos and substr simply stops at
    // the end of the text.
    return lastLog_.substr(at, lastLog_.find('\n', at) - at);
  }
  std::string lastLog_;
  std::filesystem::path dir_;
};

// The three codes are 0 when the script held, 1 when an expectation or a command failed, and 2
// when the script could not be parsed. A tap on an object that does not exist counts as a failure,
// not as a tap on nothing.
TEST_F(HeadlessRun, ExitCodesFollowTheExpectations) {
  EXPECT_EQ(RunScript("wait 0.1\nexpect-scene Start\nexpect-object Canvas/Hidden inactive\n"), 0);
  EXPECT_EQ(RunScript("expect-scene Elsewhere\n"), 1);
  EXPECT_EQ(RunScript("expect-object Canvas/Hidden active\n"), 1);
  EXPECT_EQ(RunScript("expect-log no such line at all\n"), 1);
  // The scene loads before the first script line runs, so expect-log must also find lines logged
  // earlier.
  EXPECT_EQ(RunScript("expect-log scene 'Start' loaded\n"), 0);
  EXPECT_EQ(RunScript("tap-object Canvas/Nope\n"), 1);
  EXPECT_EQ(RunScript("quit\nexpect-scene Elsewhere\n"), 0) << "nothing runs after quit";
  EXPECT_EQ(RunScript("expect-quit\n"), 1) << "the app did not quit";
  EXPECT_EQ(RunScript("wait x\n"), 2);
}

TEST_F(HeadlessRun, QuittingByItselfEndsTheScript) {
  Write("content/scenes/Start.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Exit", "components": [{"type": "Test.ExitSoon", "frames": 5}]}]})");
  // The app leaves on its fifth frame, in the middle of the wait. The script then moves on to the
  // next line, and expect-quit there is what makes the early end a success.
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
  // The same code as for a script that does not parse: the run never got as far as checking
  // anything.
  EXPECT_EQ(p.Run(), 2);
}

TEST_F(HeadlessRun, TheSeedRepeatsARunAndNowFixesTheDate) {
  Write("content/scenes/Start.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Dice", "components": [{"type": "Test.DiceAndDate"}]}]})");
  // The wait is slightly over two seconds, so the clock has reached second 2 but not yet second 3.
  const std::string script = "wait 2.1\nexpect-log date 2026-03-01 08:00:02\n";
  // The roll compared later comes from this run's log, so there is no point in going on if it
  // failed.
  ASSERT_EQ(RunScript(script, {"--seed", "42", "--now", "2026-03-01 08:00:00"}), 0) << lastLog_;
  std::string first = LogLine("dice ");
  // LogLine returns an empty string when nothing matches, and two empty strings would make the
  // comparison below pass without any roll.
  EXPECT_NE(first, "");
  EXPECT_NE(LogLine("random seed 42"), "");
  EXPECT_NE(LogLine("clock starts at 2026-03-01 08:00:00"), "");
  EXPECT_EQ(RunScript(script, {"--seed", "42", "--now", "2026-03-01 08:00:00"}), 0);
  EXPECT_EQ(LogLine("dice "), first) << "the same seed, the same rolls";
  EXPECT_EQ(RunScript("wait 0.1\n", {"--seed", "43"}), 0);
  EXPECT_NE(LogLine("dice "), first);
  EXPECT_EQ(RunScript("wait 1\nexpect-log date 2026-03-01 08:00:05\n", {"--now", "2026-03-01 08:00:00"}), 1)
      << "one second later is not five";
  // Without --seed the seed the run used is logged, so it can be repeated.
  EXPECT_EQ(RunScript("wait 0.1\n"), 0);
  std::string seedLine = LogLine("random seed ");
  ASSERT_NE(seedLine, "");
  std::string unseeded = LogLine("dice ");
  // Cutting the prefix off the logged line leaves the seed as text, ready to be passed back as an
  // option value.
  EXPECT_EQ(RunScript("wait 0.1\n", {"--seed", seedLine.substr(std::string("random seed ").size())}), 0);
  EXPECT_EQ(LogLine("dice "), unseeded);
}

// A pixel canvas (one canvas unit a screen pixel) with a text, two buttons, a box to drag and a
// slot to drag it to; positions are screen pixels from the bottom left of a 1280 x 800 screen.
constexpr const char* kCommandsScene = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Probe", "components": [{"type": "Test.Probe"}]},
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"},
     {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}], "children": [
    {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 700],
       "sizeDelta": [300, 60]}, "components": [{"type": "Text", "text": "Hello #1"}]},
    {"name": "Go", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [900, 600],
       "sizeDelta": [100, 100]}, "components": [{"type": "Image"},
       {"type": "Button", "onClick": [{"target": "Probe", "method": "Hit"}]}]},
    {"name": "Off", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [1100, 600],
       "sizeDelta": [100, 100]}, "components": [{"type": "Image"},
       {"type": "Button", "interactable": false, "onClick": [{"target": "Probe", "method": "Rest"}]}]},
    {"name": "Slot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [550, 150],
       "sizeDelta": [100, 100]}},
    {"name": "Box", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "anchoredPosition": [150, 150],
       "sizeDelta": [100, 100]}, "components": [{"type": "Image"}, {"type": "Test.DragMe"}]}]}]})";

// Script positions count y from the top and logged ones from the bottom, so dropping at 200 700
// logs 200 100 on a screen 800 high. The slot starts at 550,150 and is 100 wide and high, so a
// drag to it ends at its centre, 600 200. The order matters: the label reads "Hello #1" until Hit
// is tapped, and the second drag-object picks the box up where the first one left it.
TEST_F(HeadlessRun, NewCommandsDriveFingersAndReadTextsSettingsAndButtons) {
  Write("content/scenes/Start.json", kCommandsScene);
  EXPECT_EQ(RunScript(R"(wait 0.1
expect-text Canvas/Label Hello #1
expect-setting probe.count 3
expect-setting probe.ratio 0.25
expect-setting probe.name Mia #2
expect-button Hit interactable
expect-button Rest not-interactable
expect-button Nothing absent
expect-object Canvas/Nope absent
tap-button Hit
expect-text Canvas/Label tapped
drag-object Canvas/Box Canvas/Slot 0.5
expect-log dropped at 600 200
drag-object Canvas/Box 200 700 0.2
expect-log dropped at 200 100
drag 100 100 300 100 0.25
expect-log mouse up at 300 700
pinch 640 400 2 0.5
expect-log pinch 2.0
pinch 640 400 0.5 0.25
expect-log pinch 0.5
)"),
            0)
      << lastLog_;
}

TEST_F(HeadlessRun, FailedExpectationsNameTheLineTheExpectedAndTheFound) {
  Write("content/scenes/Start.json", kCommandsScene);
  // Each script fails at its last line, and all the listed fragments must appear in what the
  // program writes to stderr.
  struct Case {
    const char* script;
    std::vector<const char*> words;  // in the message besides the line number
  };
  // Text settings are reported in quotes and numbers without them. Expecting 'Mia' where 'Mia #2'
  // is stored fails, which shows that the whole value is compared and not just its beginning.
  const Case cases[] = {
      {"wait 0.1\nexpect-text Canvas/Label Goodbye", {"line 2", "'Goodbye'", "'Hello #1'"}},
      {"wait 0.1\nexpect-text Canvas/Nope x", {"line 2", "no object"}},
      {"wait 0.1\nexpect-setting probe.count 4", {"line 2", "'4'", "found 3"}},
      {"wait 0.1\nexpect-setting probe.ratio 0.5", {"'0.5'", "found 0.25"}},
      {"wait 0.1\nexpect-setting probe.name Mia", {"'Mia'", "found 'Mia #2'"}},
      {"wait 0.1\nexpect-setting probe.missing 1", {"found no value"}},
      {"wait 0.1\nexpect-button Hit not-interactable", {"not-interactable", "found interactable"}},
      {"wait 0.1\nexpect-button Rest interactable", {"found not-interactable"}},
      {"wait 0.1\nexpect-button Nothing interactable", {"found absent"}},
      {"wait 0.1\nexpect-object Canvas/Label absent", {"expected no object 'Canvas/Label'", "found one"}},
      {"wait 0.1\nexpect-object Canvas/Label inactive", {"inactive", "found active"}},
      {"wait 0.1\ndrag-object Canvas/Nope Canvas/Slot 1", {"line 2", "Canvas/Nope"}},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunScript(c.script), 1) << c.script;
    // Ends the capture begun above; it has to happen in each round before the next capture starts.
    std::string err = ::testing::internal::GetCapturedStderr();
    for (const char* w : c.words) EXPECT_NE(err.find(w), std::string::npos) << c.script << "\n" << err;
  }
}

TEST_F(HeadlessRun, ScreenshotWritesAPngOfTheFrame) {
  auto shot = dir_ / "shot.png";
  // The path in the script is absolute, so the picture lands in the test's folder and TearDown
  // removes it.
  EXPECT_EQ(RunScript("wait 0.1\nscreenshot " + shot.string() + "\n"), 0);
  std::ifstream in(shot, std::ios::binary);
  // Zero-filled, so a picture that was not written fails the comparison below instead of reading
  // uninitialised bytes.
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG file starts with a non-text byte followed by these three letters, hence the offset of 1.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST_F(HeadlessRun, EverySignalThatEndsTheProgramSavesLikeANormalQuit) {
  Write("content/scenes/Start.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Counter", "components": [{"type": "Test.CountFrames"}]}]})");
  for (const char* sig : {"term", "int", "hup"}) {
    SCOPED_TRACE(sig);
    // Without this, the settings file saved for the previous signal would satisfy the check for
    // the next one.
    std::filesystem::remove_all(dir_ / "data");
    EXPECT_EQ(RunScript(std::string("wait 0.5\nsignal ") + sig + "\nexpect-quit\n"), 0);
    // The record of the signal is kept outside the Program, so it is cleared before another run
    // starts in this process.
    ClearQuitSignal();
    std::ifstream in(dir_ / "data" / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"frames\""), std::string::npos) << "what the run stored is on disk: " << text.str();
  }
  // No expect-quit follows the signal, so the run fails just as it does when the app leaves by
  // itself.
  EXPECT_EQ(RunScript("wait 0.2\nsignal term\nwait 1\n"), 1) << "a signal ends the run like any quit";
  ClearQuitSignal();
}

// The quit question comes from the real content (the second content root here).
TEST_F(HeadlessRun, TheWindowsCloseButtonAsksFirst) {
  // RunScript sets no second content root, so this test builds its own options. The scene still
  // comes from the test's folder, while the question's prefab is found in the source tree.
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
  // Answering no must leave the app running, so the script goes on to check the log and the scene
  // after the tap.
  EXPECT_EQ(run("close-window\nwait 0.3\nexpect-object QuitQuestion active\ntap-object QuitQuestion/Body/No\n"
                "wait 0.3\nexpect-log quit question: no\nexpect-scene Start\n"),
            0);
  // The question is closed once with the back key and then opened again, so this also shows that a
  // refusal does not block a later request.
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
  // There is no script to end this run, so the frame limit does.
  o.frames = 1;
  o.noGate = true;
  {
    engine::Log::Capture quiet;
    Program p(o);
    EXPECT_EQ(p.Run(), 0);
  }
  // The launch settings are shared by the process, so the value can still be read after the
  // Program is gone.
  EXPECT_FALSE(engine::LaunchSettings::Current().parentalGate);
  // Put back by hand, because the fixture does not reset it and later tests in this process would
  // run without the gate.
  engine::LaunchSettings::Current().parentalGate = true;
}

// One window file and what loading it must give; an empty expect means that the file is refused.
struct WindowFile {
  const char* name;
  const char* text;  // nullptr: no file
  std::optional<WindowState> expect;
};

TEST(WindowStateFile, KeepsSizeAndFullScreenAndRefusesWhatItCannotUse) {
  const auto file = std::filesystem::temp_directory_path() / ("bramblet-window-" + std::to_string(::getpid()) + ".json");
  const WindowState big{1600, 900, true};
  ASSERT_TRUE(big.Save(file));
  // The saved state has full screen on, which differs from the default, so losing that flag would
  // show.
  EXPECT_EQ(WindowState::Load(file), big);
  // No temporary file may be left beside the real one after saving.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
  // A file is refused as a whole: one missing, out-of-range or wrongly typed size gives no state
  // at all, not a partly filled one. A missing full-screen flag is accepted and means windowed.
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
    // Each case starts without a file, which is what makes the "missing" case true after the save
    // above.
    std::filesystem::remove(file);
    if (c.text) std::ofstream(file) << c.text;
    EXPECT_EQ(WindowState::Load(file), c.expect);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace bramblet
