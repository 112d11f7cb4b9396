// The game screen: stars by the real tracing time, a stroke's own quarter gate, reset while a
// stroke still fills, the reset question, one save of the store per result, next and previous
// with locks, words traced letter by letter, pencils, and the game opened without an album.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/letterwood_audio_sources.h"
#include "games/tracing/pencil.h"
#include "games/tracing/timer.h"
#include "games/tracing/tracing_scenes.h"
#include "games/tracing/ui_events.h"
#include "games/tracing/win_dialog.h"
#include "tests/games/tracing/tracing_world.h"

namespace Letterwood::test {
namespace {

class GameTest : public TracingWorld {
 public:
  const ShapesManager& Lower() { return *ShapesManager::Find(kLowercaseManager); }
  std::string Scene() { return world.engine().activeScene()->name(); }
  // Reads the settings file from disk rather than the values in memory, so a test sees only what
  // has really been saved. A file that does not exist yet reads as an empty string.
  std::string StoredFile() {
    std::ifstream in(world.settingsFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts strokes from 0 within the shape being traced now. In a word the current shape changes
  // from letter to letter, so the same index can mean another stroke later.
  Path* PathAt(std::size_t i) { return CurrentShape()->paths[i].Get(); }
  static Timer* TheTimer() { return Game()->timer.Get(); }
  // Calls the click handler directly, so the button's place on the screen plays no part. A failed
  // ASSERT leaves only this helper, and the calling test runs on.
  void Press(const char* path) {
    engine::GameObject* go = world.Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(GameTest, TheTimerCountsRealFrameTimeWhateverTheFrameRate) {
  EnterGame(kLowercaseManager, 1);
  for (double fps : {60.0, 20.0}) {
    TheTimer()->Reset();
    world.Advance(9.5, 1.0 / fps);
    // The tolerance is a little more than one frame at 20 frames a second, 0.05 s. The whole
    // seconds are cut down, so 9.5 gives 9 and not 10.
    EXPECT_NEAR(TheTimer()->timeCounter, 9.5f, 0.06f) << fps << " frames a second";
    EXPECT_EQ(TheTimer()->timeInSeconds, 9);
  }
}

TEST_F(GameTest, StarsFollowTheTracingTimeAndTheLatestResultReplacesTheStoredOne) {
  EnterGame(kLowercaseManager, 1);
  // The wait decides the stars, because the timer runs on while nothing is traced: a little over
  // nine seconds still earns three, and more than 25 earns one.
  world.Advance(9.0, 0.1);
  TraceAll();  // a fraction of a second more
  EXPECT_EQ(DataManager::GetShapeStars(Lower(), 1), 3);
  Game()->ResetShape();
  world.Advance(25.0, 0.1);
  TraceAll();
  EXPECT_EQ(DataManager::GetShapeStars(Lower(), 1), 1) << "a slower second result replaces three stars";
  // The poorer result lowers the stored stars but does not lock the next entry again.
  EXPECT_FALSE(DataManager::IsShapeLocked(Lower(), 2));
}

TEST_F(GameTest, AStrokeCarriedOnFromThePreviousOneStartsWithItsOwnQuarterGate) {
  // Entry ids start at 1, so 's' is 115 - 97 + 1 = 19.
  const int s = 's' - 'a' + 1;
  EnterGame(kLowercaseManager, s);
  std::vector<engine::Vector2> first = StrokePoints(PathAt(0));
  // The first arc to its very end, which is where the second one starts: the finger stays down.
  Path* second = PathAt(1);
  const engine::Vector3 start = second->transform()->Find("Start")->position();
  // The second stroke's start is added as the last point, so the finger ends exactly where that
  // stroke can take over. The false passed to Trace keeps the finger down.
  first.push_back({start.x, start.y});
  Trace(first, false);
  ASSERT_TRUE(PathAt(0)->completed);
  ASSERT_EQ(Game()->path.Get(), second) << "the finger on the next start carries on";
  // A jump two thirds along the second arc: its gate starts at the first quarter again.
  std::vector<engine::Vector2> along = StrokePoints(second);
  // Multiplying before dividing keeps the integer index right: 30 points give index 20. Nothing
  // before that point was touched, so the stroke must refuse the jump and stay empty.
  world.FingerMove(0, Screen(along[along.size() * 2 / 3]));
  world.Step();
  EXPECT_EQ(FillOf(second), 0);
  EXPECT_FALSE(second->completed);
  world.FingerUp(0);
  world.Step();
}

TEST_F(GameTest, ResetWhileAStrokeStillFillsEmptiesItInsteadOfFreezingIt) {
  EnterGame(kLowercaseManager, 1);
  Trace(StrokePoints(PathAt(0)));
  ASSERT_TRUE(PathAt(0)->completed);
  // A stroke is marked completed before its fill has run to 1. Both checks are fatal because the
  // reset has to fall in that gap; with a full stroke the test would prove nothing.
  ASSERT_LT(FillOf(PathAt(0)), 1) << "still filling up";
  Press("Canvas/ResetButton");
  Press("Canvas/ResetConfirmDialog/Panel/YesButton");
  // Long enough for a fill that was still running to show itself if the reset had not stopped it.
  world.Advance(1.0);
  EXPECT_EQ(FillOf(PathAt(0)), 0);
  EXPECT_FALSE(PathAt(0)->completed);
  EXPECT_TRUE(Game()->isRunning);
}

TEST_F(GameTest, ResetAnsweredNoKeepsTheStrokesAndTracingGoesOn) {
  engine::Log::Capture log;
  EnterGame(kLowercaseManager, 1);
  Trace(StrokePoints(PathAt(0)));
  world.Advance(0.5);
  Press("Canvas/ResetButton");
  EXPECT_FALSE(Game()->isRunning) << "the question pauses the fill";
  EXPECT_TRUE(world.Find("Canvas/ResetConfirmDialog")->GetComponent<Dialog>()->visible);
  EXPECT_EQ(world.Find("Canvas/ResetConfirmDialog/Panel/Message")->GetComponent<engine::Text>()->text, "Reset Letter a ?");
  Press("Canvas/ResetConfirmDialog/Panel/NoButton");
  EXPECT_TRUE(log.Contains("Reset Confirm Dialog : No button clicked"));
  EXPECT_TRUE(Game()->isRunning);
  world.Advance(0.5);
  EXPECT_TRUE(PathAt(0)->completed);
  EXPECT_EQ(FillOf(PathAt(0)), 1);
  // The first stroke was finished before the question, so completing the shape now shows that it
  // still counts.
  TraceAll();
  EXPECT_TRUE(CurrentShape()->completed);
}

TEST_F(GameTest, TheStoreIsWrittenOnceWhenTheShapeIsDoneWithStarsUnlockAndColours) {
  EnterGame(kSentenceManager, 1);  // "cat": three letters, one result
  // Kept only to compare pointers: once this letter's strokes are done, CurrentShape() must give a
  // different shape.
  Shape* c = CurrentShape();
  for (const auto& p : c->paths) Trace(StrokePoints(p.Get()));
  world.Step();
  ASSERT_NE(CurrentShape(), c) << "the first letter done, the next one is traced";
  EXPECT_FALSE(world.Find("Canvas/WinDialog")->GetComponent<engine::Animator>()->GetBool("Running"))
      << "no win dialog between letters";
  EXPECT_EQ(StoredFile().find("WordTrace"), std::string::npos) << "nothing is written for one letter";
  while (CurrentShape() && !CurrentShape()->completed) TraceAll();
  // Read once, after the last letter, so the stars, the unlocked entry and the colours are looked
  // for in the same saved file.
  const std::string stored = StoredFile();
  EXPECT_NE(stored.find("\"WordTrace-Shape-1-Stars\": 3"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"WordTrace-Shape-2-isLocked\": 0"), std::string::npos);
  // Letters are numbered from 0 in the key, so Compound-2 is the third one, the "t" of "cat".
  EXPECT_NE(stored.find("WordTrace-Shape-1-Compound-2-Path-1-2"), std::string::npos) << "the last letter's colours";
  EXPECT_TRUE(world.Find("Canvas/WinDialog")->GetComponent<engine::Animator>()->GetBool("Running"));
}

TEST_F(GameTest, NextAndPreviousFollowTheLocksInTheStore) {
  EnterGame(kLowercaseManager, 1);
  Press("Canvas/NextButton");
  EXPECT_EQ(TracingBook::Get().selectedShapeID, 1) << "entry 2 is locked";
  Press("Canvas/PreviousButton");
  EXPECT_EQ(TracingBook::Get().selectedShapeID, 1) << "nothing before the first";
  // The result stores the unlock of entry 2, and the same button that did nothing before now moves
  // on. No frame runs between a press and its checks, so the new shape must be in place when the
  // handler returns.
  TraceAll();
  Press("Canvas/NextButton");
  EXPECT_EQ(TracingBook::Get().selectedShapeID, 2) << "unlocked by the result";
  EXPECT_EQ(world.Find("Canvas/OrderLabel/ShapeOrder")->GetComponent<engine::Text>()->text, "2/26");
  EXPECT_EQ(CurrentShape()->gameObject()->name(), "b-lower");
  Press("Canvas/PreviousButton");
  EXPECT_EQ(CurrentShape()->gameObject()->name(), "a-lower");
}

TEST_F(GameTest, NextAfterTheLastEntryGoesBackToTheAlbum) {
  // Entry 10 is the last of the numbers, so Next has nowhere to go and returns to the album
  // instead of wrapping to entry 1.
  EnterGame(kNumbersManager, 10);
  TraceAll();
  Press("Canvas/NextButton");
  EXPECT_TRUE(WaitForScene(kNumbersAlbumScene));
}

TEST_F(GameTest, APencilColoursTheStrokesFromTheNextOneOn) {
  EnterGame(kLowercaseManager, 1);
  Trace(StrokePoints(PathAt(0)));
  // A copy of the colour, so the later check compares the first stroke with what it was before the
  // pencil changed.
  const engine::Color before = PathAt(0)->FillImage()->color;
  Press("Canvas/Pencils/Pencil05/Body");
  Trace(StrokePoints(PathAt(1)));
  const engine::Color blue = world.Find("Canvas/Pencils/Pencil05/Body")->GetComponent<Pencil>()->value;
  EXPECT_EQ(PathAt(1)->FillImage()->color, blue);
  EXPECT_EQ(PathAt(0)->FillImage()->color, before);
  // Without this the two checks above would also pass if the pencil had the starting colour.
  EXPECT_NE(before, blue);
}

TEST_F(GameTest, WithoutAnAlbumNothingIsBuiltAndTheBackKeyStillLeaves) {
  engine::Log::Capture log;
  // Loaded directly, without EnterGame, so no album or entry has been chosen for this scene.
  world.LoadScene(std::string(kGameScene));
  world.Step();
  EXPECT_TRUE(log.Contains("You have to start the game from the Main scene"));
  EXPECT_EQ(world.Find("ShapeCanvas/ShapeParent")->transform()->childCount(), 0u);
  Press("Canvas/NextButton");  // nothing to page through, and nothing breaks
  world.Step();
  ASSERT_NE(world.Find("EscapeEvent"), nullptr);
  world.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(WaitForScene(kMainScene));
}

TEST_F(GameTest, TheBooksSoundsFollowTheSoundSwitch) {
  EnterGame(kLowercaseManager, 1);
  AudioSources* sounds = AudioSources::Instance();
  ASSERT_NE(sounds, nullptr);
  engine::Settings::SetInt("SoundOn", 0);
  // The result tells whether the sound was played. The setting is changed between two calls on the
  // same object with no reload, so it has to be read at each play.
  EXPECT_FALSE(sounds->PlayOneShot(Game()->correctSFX));
  engine::Settings::SetInt("SoundOn", 1);
  EXPECT_TRUE(sounds->PlayOneShot(Game()->correctSFX));
  EXPECT_NE(world.Find("one shot audio"), nullptr);
}

}  // namespace
}  // namespace Letterwood::test
