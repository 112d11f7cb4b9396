// Erasing every album's progress from the book's main screen is for a grown-up: a tap alone,
// a cancelled gate or the question answered No keep the stars and strokes; only the gate's hold
// and then Yes erase them (and nothing else), and the covers show their emptied stars.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/shapes_table.h"
#include "games/tracing/tracing_scenes.h"
#include "games/tracing/win_dialog.h"
#include "tests/games/tracing/tracing_world.h"
#include "tests/kit/gate_steps.h"

namespace Letterwood::test {
namespace {

using bramblet::gatetest::GateShown;

// The fixture fills two albums with progress and reopens the main screen over it. Tests then drive
// that screen by taps and keys alone, and read the outcome from the settings store, the dialogs'
// visible flags and the star sprites on the lowercase cover.
class ResetAllTest : public TracingWorld {
 public:
  void SetUp() override {
    // The first load makes the album managers, without which the Find calls below would have
    // nothing to return.
    world.LoadScene("Tracing/Main");
    world.Step();
    const ShapesManager& lower = *ShapesManager::Find(kLowercaseManager);
    const ShapesManager& words = *ShapesManager::Find(kSentenceManager);
    // Every entry traced with three stars, so the cover's average shows three.
    for (int id = 1; id <= lower.Count(); ++id) DataManager::SaveShapeStars(lower, id, 3);
    DataManager::SaveShapeLockedStatus(lower, 2, false);
    DataManager::SaveShapePathColor(lower, 1, 0, 1, 2, {1, 0, 0, 1});
    DataManager::SaveShapePathColor(words, 12, 3, 2, 3, {0, 0, 1, 1});
    engine::Settings::SetInt("SoundOn", 1);
    engine::Settings::Save();
    // The screen is loaded again now that the stars are stored, so its covers are built from them
    // and not from the empty store of the first load.
    world.LoadScene("Tracing/Main");
    bramblet::gatetest::Wait(world, 0.5);
    starsKey = DataManager::GetStarsStrKey(lower, 1);
    colourKey = DataManager::GetPathStrKey(words, 12, 3, 2, 3);
  }
  // True only while both sample keys exist, one from the lowercase album and one from the
  // sentences, so losing either counts as progress lost.
  bool ProgressKept() { return engine::Settings::HasKey(starsKey) && engine::Settings::HasKey(colourKey); }
  void Tap(const std::string& path) {
    world.TapScreen(bramblet::gatetest::ScreenPoint(world, path));
    bramblet::gatetest::Wait(world, 0.5);
  }
  // A dialog that cannot be found counts as not shown. One that is found must carry a Dialog
  // component, as it is dereferenced without a check.
  static bool Shown(const char* dialog) {
    engine::GameObject* go = engine::GameObject::Find(dialog);
    return go && go->GetComponent<Dialog>()->visible;
  }
  static bool QuestionShown() { return Shown("Canvas/ResetAllDialog"); }
  // Stars count from 0. A star is lit when its image uses the same sprite as the cover's starOn,
  // so an average of 3 lights 0, 1 and 2.
  static bool CoverStarOn(int k) {
    auto* average = engine::GameObject::Find("Canvas/LowercaseButton")->GetComponent<StarsAVG>();
    auto* image = average->stars[static_cast<std::size_t>(k)]->GetComponent<engine::Image>();
    return image->sprite == average->starOn;
  }

  std::string starsKey, colourKey;
};

// All cases run in one world and the progress is stored only once, in SetUp. The three that keep
// it must come first and Yes last, and each case must close its gate and dialog before the next
// tap on the button.
TEST_F(ResetAllTest, OnlyTheGatesHoldAndThenYesEraseTheBooksProgress) {
  ASSERT_TRUE(ProgressKept());
  ASSERT_TRUE(CoverStarOn(2)) << "the cover shows the stored average";
  enum class Step { TapOnly, GateCancelled, GateThenNo, GateThenYes };
  struct Case {
    const char* what;
    Step step;
    bool erased;
  };
  const Case cases[] = {
      {"a tap alone waits for the gate", Step::TapOnly, false},
      {"the back key cancels the gate", Step::GateCancelled, false},
      {"No keeps the stars and strokes", Step::GateThenNo, false},
      {"Yes erases them", Step::GateThenYes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tap("Canvas/ResetAllButton");
    ASSERT_TRUE(GateShown()) << "the gate comes first";
    EXPECT_FALSE(QuestionShown());
    switch (c.step) {
      case Step::TapOnly:
        // Waits half a second longer than the hold needs with no finger down: time alone must not
        // open the gate.
        bramblet::gatetest::Wait(world, bramblet::ParentalGate::kHoldSeconds + 0.5);
        EXPECT_TRUE(GateShown()) << "and stays until a grown-up holds it";
        EXPECT_FALSE(QuestionShown());
        // Closes the gate so that the next case starts from the plain main screen.
        world.Key(engine::KeyCode::Escape);
        break;
      case Step::GateCancelled:
        world.Key(engine::KeyCode::Escape);
        bramblet::gatetest::Wait(world, 0.5);
        EXPECT_FALSE(QuestionShown());
        // If the gate let its Escape press through to the screen behind it, the question about
        // leaving could open on the same key.
        EXPECT_FALSE(Shown("Canvas/ExitConfirmDialog")) << "the press that cancels the gate asks nothing else";
        break;
      case Step::GateThenNo:
      case Step::GateThenYes:
        bramblet::gatetest::PassGate(world);
        bramblet::gatetest::Wait(world, 0.5);
        ASSERT_TRUE(QuestionShown()) << "then the question";
        EXPECT_TRUE(ProgressKept()) << "nothing is erased before the answer";
        // Both answers share every step up to this tap, so a difference in what is stored
        // afterwards comes from the button alone.
        Tap(c.step == Step::GateThenYes ? "Canvas/ResetAllDialog/Panel/YesButton" : "Canvas/ResetAllDialog/Panel/NoButton");
        EXPECT_FALSE(QuestionShown());
        break;
    }
    bramblet::gatetest::Wait(world, 0.5);
    EXPECT_FALSE(GateShown());
    EXPECT_EQ(ProgressKept(), !c.erased);
    // The first star is the last to go out as the average falls, so finding it dark means the
    // cover shows 0.
    EXPECT_EQ(CoverStarOn(0), !c.erased) << "the cover follows the store";
  }
  // The default of 0 differs from the stored 1, so an erased setting would fail here.
  EXPECT_EQ(engine::Settings::GetInt("SoundOn", 0), 1) << "only the book's keys go";
}

}  // namespace
}  // namespace Letterwood::test
