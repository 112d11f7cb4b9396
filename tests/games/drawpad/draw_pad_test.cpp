// The drawing pad in its real scene: dots, smoothed lines, strokes per finger, no stroke on a
// control, pen / eraser / palette, undo and redo over snapshots, clear with its confirmation,
// the shown rectangle across a resize, the back key; the CPU sibling's soft disc.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/render_texture.h"
#include "engine/store/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/drawpad/ep_draw_pad.h"
#include "games/drawpad/ep_draw_pad_rt.h"
#include "kit/parent_switch.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::Vector2;
using engine::test::TestWorld;

// The literal points in the DrawPad tests count on this size: the pad's canvas comes out at 640 x
// 360 as well, so a screen point and a canvas pixel have the same coordinates.
engine::test::TestWorldOptions Small() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = 640;
  o.screenHeight = 360;
  return o;
}

std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

class DrawPad : public ::testing::Test {
 protected:
  DrawPad() : world(Small()) {}

  void SetUp() override {
    // Arriving from the home hub, which keeps to one finger.
    engine::Input::SetMultiTouchEnabled(false);
    // Multi-touch has to be off before this load, because the pad switches it on when it opens and
    // puts the earlier value back when it leaves.
    world.LoadScene("FreeDraw/FreeDraw");
    world.Step();
    world.Step();
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use Pad()
    // without a null check of their own.
    ASSERT_NE(Pad(), nullptr);
  }

  // Opens the pad again, as a child coming back to it does.
  void Reopen() {
    world.LoadScene("FreeDraw/FreeDraw");
    world.Step();
    world.Step();
    ASSERT_NE(Pad(), nullptr);
  }

  // Looked up afresh on each call. Reopen and the back key replace the scene, so a pointer kept
  // across them would no longer belong to the pad on show.
  EP_DrawPadRT* Pad() {
    engine::GameObject* go = world.Find("Canvas/Pad");
    return go ? go->GetComponent<EP_DrawPadRT>() : nullptr;
  }
  // Needs the pad's scene to be loaded, since nothing here checks for null. Asking the pad each
  // time also gives the new texture after a resize.
  engine::RenderTexture& Canvas() { return *Pad()->rtSource(); }
  // A canvas pixel at a top-left screen point (the canvas fills the screen).
  engine::Color At(int x, int y) { return Canvas().GetPixel(x, y); }
  // Searches a square of 2 * slack + 1 pixels a side, 25 pixels at the default slack, so a line
  // may lie a pixel or two off. It reads the red channel alone, which suits the black pen.
  bool Dark(int x, int y, int slack = 2) {
    for (int dy = -slack; dy <= slack; ++dy)
      for (int dx = -slack; dx <= slack; ++dx)
        if (At(x + dx, y + dy).r < 0.4f) return true;
    return false;
  }
  // Counts a pixel once if its red or its green falls below 0.9, so soft edges and coloured
  // strokes count as well as black ones. Zero therefore stands for a canvas with no visible
  // stroke.
  int DarkPixels() {
    int n = 0;
    for (int y = 0; y < Canvas().height(); ++y)
      for (int x = 0; x < Canvas().width(); ++x) n += At(x, y).r < 0.9f || At(x, y).g < 0.9f;
    return n;
  }
  // A finger drawn from a to b in steps, a frame each.
  void Stroke(int id, Vector2 a, Vector2 b, int steps = 10) {
    // The press gets a frame of its own before the first move. From x = 100 to 500 in 10 steps the
    // samples lie 40 px apart, and the whole stroke takes 12 frames: press, ten moves, release.
    world.FingerDown(id, a);
    world.Step();
    for (int i = 1; i <= steps; ++i) {
      world.FingerMove(id, {a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
      world.Step();
    }
    world.FingerUp(id);
    world.Step();
  }
  void Press(const char* path) {
    engine::GameObject* go = world.Find(path);
    ASSERT_NE(go, nullptr) << path;
    // The corners are read straight from the layout, so it must be up to date before they are
    // used.
    engine::Canvas::ForceUpdateCanvases();
    Vector2 c[4];
    go->rectTransform()->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so their average is the centre. UI y grows upwards while taps
    // count from the top, hence the flip: a centre at y = 40 on a 360 px screen is tapped at 320.
    world.TapScreen({(c[0].x + c[2].x) / 2, world.engine().screenHeight() - (c[0].y + c[2].y) / 2});
    world.Step();
  }

  TestWorld world;
};

TEST_F(DrawPad, StartsWhiteAtTheScreenSizeWithTheBlackPen) {
  EXPECT_EQ(Canvas().width(), 640);
  EXPECT_EQ(Canvas().height(), 360);
  EXPECT_EQ(DarkPixels(), 0);
  EXPECT_EQ(Pad()->currentColor, engine::Color::black());
  EXPECT_FLOAT_EQ(Pad()->currentBrushSize, 6);
  // The blank canvas is not stored on opening; it enters the history with the first stroke, which
  // then leaves two snapshots.
  EXPECT_EQ(Pad()->historyRT().count(), 0);
}

TEST_F(DrawPad, ATapLeavesOneDotUnderTheFinger) {
  world.TapScreen({320, 200});
  world.Step();
  EXPECT_TRUE(Dark(320, 200, 1));
  EXPECT_FALSE(Dark(330, 200, 1));
  EXPECT_GT(DarkPixels(), 10);
  // A disc 6 px across covers about 28 pixels and a full 6 x 6 square 36, so the range from 10 to
  // 60 leaves room for soft edges but not for a line.
  EXPECT_LT(DarkPixels(), 60) << "one stamp of the 6 px brush";
}

TEST_F(DrawPad, ADragDrawsALineWithoutGaps) {
  Stroke(1, {100, 150}, {500, 150}, 10);
  // The curve runs through the midpoints of the samples: from the first sample to the last
  // midpoint (480).
  for (int x = 100; x <= 470; x += 3) EXPECT_TRUE(Dark(x, 150)) << x;
  EXPECT_FALSE(Dark(300, 170));
}

TEST_F(DrawPad, EachFingerDrawsItsOwnLineAndLiftingOneJoinsNothing) {
  world.FingerDown(1, {100, 100});
  world.FingerDown(2, {100, 250});
  world.Step();
  // Both fingers move 40 px a frame and reach x = 420 here. The first lifts there, while the
  // second goes on alone to 540, which is why x = 480 can be dark only on the lower line.
  for (int i = 1; i <= 8; ++i) {
    world.FingerMove(1, {100.0f + 40 * i, 100});
    world.FingerMove(2, {100.0f + 40 * i, 250});
    world.Step();
  }
  world.FingerUp(1);
  world.Step();
  for (int i = 9; i <= 11; ++i) {
    world.FingerMove(2, {100.0f + 40 * i, 250});
    world.Step();
  }
  world.FingerUp(2);
  world.Step();
  EXPECT_TRUE(Dark(300, 100));
  EXPECT_TRUE(Dark(300, 250));
  EXPECT_TRUE(Dark(480, 250)) << "the second finger went on after the first lifted";
  // The scan stays 10 px away from both lines, well outside the brush's 3 px radius, so a hit can
  // only come from a segment joining the two fingers.
  for (int y = 110; y <= 240; y += 2)
    for (int x = 90; x <= 560; x += 4) ASSERT_FALSE(At(x, y).r < 0.9f) << "a stray segment at " << x << "," << y;
  EXPECT_EQ(Pad()->historyRT().count(), 2) << "one gesture: the canvas before and after";
}

TEST_F(DrawPad, TheMouseDrawsButNotWhileAFingerIsDown) {
  world.MouseDown({100, 120});
  world.Step();
  world.engine();
  engine::Input::Push({engine::InputEvent::Kind::MouseMove, 0, world.FromTopLeft({400, 120})});
  world.Step();
  world.MouseUp({400, 120});
  world.Step();
  EXPECT_TRUE(Dark(250, 120));

  // The finger goes down a frame before the mouse, so it is already drawing when the button is
  // pressed. The mouse path at y = 240 lies 20 px below the finger, where its line would show by
  // itself.
  world.FingerDown(1, {100, 220});
  world.Step();
  world.MouseDown({100, 300 - 60});
  world.Step();
  engine::Input::Push({engine::InputEvent::Kind::MouseMove, 0, world.FromTopLeft({400, 240})});
  world.Step();
  world.MouseUp({400, 240});
  world.FingerUp(1);
  world.Step();
  EXPECT_FALSE(Dark(250, 240)) << "the mouse is ignored while a finger draws";
}

TEST_F(DrawPad, NoStrokeStartsOnAControl) {
  for (const char* control : {"Canvas/Undo", "Canvas/ToolBox", "Canvas/Back"}) {
    engine::GameObject* go = world.Find(control);
    engine::Canvas::ForceUpdateCanvases();
    Vector2 c[4];
    go->rectTransform()->GetWorldCorners(c);
    // A point 4 px inside the control's top-left corner. The drag then moves 60 px right and 40 px
    // down, because what decides is where the finger went down, not where it goes afterwards.
    const Vector2 p{c[0].x + 4, world.engine().screenHeight() - c[2].y + 4};
    if (std::string(control) == "Canvas/Back") continue;  // pressing it leaves the pad
    Stroke(1, p, {p.x + 60, p.y + 40}, 4);
  }
  EXPECT_EQ(DarkPixels(), 0);
}

TEST_F(DrawPad, UndoAndRedoWalkTheSnapshots) {
  Stroke(1, {100, 120}, {300, 120}, 5);
  Stroke(1, {100, 220}, {300, 220}, 5);
  // One per stroke: the blank canvas before the first stroke is not part of this number, though
  // undo can still return to it.
  EXPECT_EQ(Pad()->totalHistoryRT(), 2);
  Pad()->OnClickUndo();
  EXPECT_TRUE(Dark(200, 120));
  EXPECT_FALSE(Dark(200, 220));
  Pad()->OnClickUndo();
  EXPECT_EQ(DarkPixels(), 0);
  Pad()->OnClickUndo();
  EXPECT_EQ(DarkPixels(), 0) << "undo stops at the blank canvas";
  Pad()->OnClickRedo();
  EXPECT_TRUE(Dark(200, 120));
  EXPECT_FALSE(Dark(200, 220));
  Pad()->OnClickRedo();
  // The second redo is already at the newest snapshot and must leave the drawing as it is.
  Pad()->OnClickRedo();
  EXPECT_TRUE(Dark(200, 220));
  // A new stroke after an undo starts a branch: redo cannot bring the dropped stroke back.
  Pad()->OnClickUndo();
  Stroke(1, {400, 150}, {500, 150}, 4);
  // The new stroke took the place of the second one, so the list is now blank, first stroke, new
  // stroke. This redo has nowhere to go, and the undo below leads back to the first stroke.
  Pad()->OnClickRedo();
  EXPECT_FALSE(Dark(200, 220));
  EXPECT_TRUE(Dark(450, 150));
  Pad()->OnClickUndo();
  EXPECT_FALSE(Dark(450, 150));
  EXPECT_TRUE(Dark(200, 120));
}

TEST_F(DrawPad, ThePenColourSurvivesTheEraserAndThePaletteWaitsForThePen) {
  Press("Canvas/ToolBox/Palette/Colour02");
  const engine::Color red = world.Find("Canvas/ToolBox/Palette/Colour02")->GetComponent<engine::Image>()->color;
  EXPECT_EQ(Pad()->currentColor, red);
  EXPECT_EQ(world.Find("Canvas/ToolBox/Palette/ColourShadow")->transform()->localPosition(),
            world.Find("Canvas/ToolBox/Palette/Colour02")->transform()->localPosition());
  Stroke(1, {100, 150}, {500, 150}, 8);
  Press("Canvas/ToolBox/Eraser");
  EXPECT_FLOAT_EQ(Pad()->currentBrushSize, 24);
  EXPECT_EQ(Pad()->currentColor, engine::Color::white());
  // Half alpha marks the tool that is not in use.
  EXPECT_FLOAT_EQ(world.Find("Canvas/ToolBox/Pen")->GetComponent<engine::Image>()->color.a, 0.5f);
  Press("Canvas/ToolBox/Palette/Colour05");
  EXPECT_EQ(Pad()->currentColor, engine::Color::white()) << "no colour while the eraser is on";
  Stroke(1, {200, 150}, {400, 150}, 6);
  EXPECT_FALSE(Dark(300, 150, 6)) << "the eraser paints the canvas colour";
  // Green drops from 1 on white paper to below 0.5 on the red line. The eraser began at x = 200
  // with a 12 px radius, so x = 120 was never touched.
  EXPECT_LT(At(120, 150).g, 0.5f) << "the red line outside the erased part stays";
  Press("Canvas/ToolBox/Pen");
  // The colour chosen before the eraser returns, not Colour05, which was tapped while the eraser
  // was on.
  EXPECT_EQ(Pad()->currentColor, red);
  EXPECT_FLOAT_EQ(Pad()->currentBrushSize, 6);
}

TEST_F(DrawPad, ClearAsksFirstWhenTheParentSwitchedTheQuestionOnAndYesEmptiesTheHistory) {
  // Stored before Reopen because the pad takes the setting when it opens; the pad loaded by SetUp
  // would not notice the change.
  engine::Settings::SetInt(EP_DrawPadRT::kConfirmClearKey, 1);
  Reopen();
  Stroke(1, {100, 150}, {500, 150}, 6);
  Press("Canvas/Clear");
  ASSERT_TRUE(Pad()->clearDialogShown());
  world.Advance(0.3);
  Stroke(1, {100, 250}, {500, 250}, 6);
  EXPECT_FALSE(Dark(300, 250)) << "nothing draws behind the dialog";
  Press("Canvas/ClearDialog/Panel/No");
  EXPECT_FALSE(Pad()->clearDialogShown());
  EXPECT_TRUE(Dark(300, 150)) << "no keeps the drawing";
  world.Advance(0.3);
  // The shown flag drops at once, but the dialog object gets 0.3 s to go away. Both outcomes pass:
  // Find returns nothing, or it returns an inactive object.
  EXPECT_FALSE(world.Find("Canvas/ClearDialog") && world.Find("Canvas/ClearDialog")->activeInHierarchy());

  Press("Canvas/Clear");
  world.Advance(0.3);
  Press("Canvas/ClearDialog/Panel/Yes");
  EXPECT_EQ(DarkPixels(), 0);
  // Clearing drops the snapshots too, instead of adding an empty one, so a cleared drawing cannot
  // be brought back by undo.
  EXPECT_EQ(Pad()->historyRT().count(), 0);
  Pad()->OnClickUndo();
  EXPECT_EQ(DarkPixels(), 0) << "after clear, undo does nothing until the next stroke";
}

TEST_F(DrawPad, TheClearQuestionFollowsTheParentSwitchAsStoredWhenThePadOpens) {
  // Off unless a parent turned it on; a change made while the pad is open waits for the next
  // time it opens.
  struct Case {
    const char* what;
    int stored;  // -1: never stored
    // -1 leaves the setting alone after the pad has opened.
    int changedWhileOpen;
    bool asks;
  };
  const Case cases[] = {
      {"a fresh install clears at once", -1, -1, false},
      {"switched off", 0, -1, false},
      {"switched on", 1, -1, true},
      {"switched on while the pad is open", 0, 1, false},
      {"switched off while the pad is open", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A stored value outlasts the scene, so each case removes what the one before it left. Without
    // this the rows would depend on their order, and "never stored" could not be tested after
    // another row.
    engine::Settings::DeleteKey(EP_DrawPadRT::kConfirmClearKey);
    if (c.stored >= 0) engine::Settings::SetInt(EP_DrawPadRT::kConfirmClearKey, c.stored);
    Reopen();
    // Comes after Reopen so that the pad has already read the old value. With 0 stored and 1
    // written here, Clear still empties the canvas without asking.
    if (c.changedWhileOpen >= 0) engine::Settings::SetInt(EP_DrawPadRT::kConfirmClearKey, c.changedWhileOpen);
    Stroke(1, {100, 150}, {500, 150}, 6);
    Press("Canvas/Clear");
    EXPECT_EQ(Pad()->clearDialogShown(), c.asks);
    EXPECT_EQ(DarkPixels() == 0, !c.asks) << "cleared at once exactly when it does not ask";
  }
}

TEST_F(DrawPad, TheHomeHubsSettingsRowSwitchesTheKeyThePadReads) {
  // The home hub's settings pop-up, on a floor of its own.
  world.WriteContent("scenes/PopUpFloor.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
     "children": [{"name": "PopUps", "rect": {"stretch": true}, "children": [{"prefab": "prefabs/PopUpSettings"}]}]}]})");
  world.LoadScene("PopUpFloor");
  world.Step();
  engine::GameObject* popUps = world.Find("Canvas/PopUps");
  ASSERT_NE(popUps, nullptr);
  engine::Transform* row = popUps->transform()->Find("PopUpSettings/AnimationHolder/Body/ContentHolder/ParentSwitches/PadConfirmClear");
  ASSERT_NE(row, nullptr);
  auto* s = row->gameObject()->GetComponent<bramblet::ParentSwitch>();
  ASSERT_NE(s, nullptr);
  // The pop-up's prefab and the pad each name the key on their own. If only one of them changes,
  // the parent's switch no longer reaches the pad, and this comparison shows it.
  EXPECT_EQ(s->key, EP_DrawPadRT::kConfirmClearKey);
  EXPECT_FALSE(s->defaultOn) << "the pad clears at once until a parent turns the question on";
}

TEST_F(DrawPad, TheDrawingIsKeptAndInputFollowsTheShownRectangleAcrossAResize) {
  Stroke(1, {220, 180}, {420, 180}, 6);
  // Doubles both sides, so the line from (220, 180) to (420, 180) should now run from (440, 360)
  // to (840, 360), with its middle at (640, 360).
  world.engine().SetScreenSize(1280, 720);
  world.Step();
  world.Step();
  ASSERT_EQ(Canvas().width(), 1280);
  ASSERT_EQ(Canvas().height(), 720);
  EXPECT_TRUE(Dark(640, 360)) << "the line, scaled with the canvas";
  EXPECT_FALSE(Dark(640, 420));
  world.TapScreen({900, 500});
  world.Step();
  EXPECT_TRUE(Dark(900, 500, 1)) << "a tap lands under the finger on the new canvas";
  // Undo copies back a snapshot first taken at 640 x 360. The line must still be found at its
  // doubled place, which fails if the stored snapshots keep their old size.
  Pad()->OnClickUndo();
  EXPECT_FALSE(Dark(900, 500, 1));
  EXPECT_TRUE(Dark(640, 360)) << "the snapshots were carried over too";
}

TEST_F(DrawPad, TheToolBoxSlidesAwayAndBack) {
  const float y = world.Find("Canvas/ToolBox")->transform()->localPosition().y;
  Press("Canvas/ToolBox/Switch");
  EXPECT_FALSE(Pad()->isToolBoxOpen);
  // UI y grows upwards, so subtracting the slide moves the box down.
  EXPECT_FLOAT_EQ(world.Find("Canvas/ToolBox")->transform()->localPosition().y, y - Pad()->toolBoxSlide);
  EXPECT_LT(world.Find("Canvas/ToolBox/Switch/Icon")->transform()->localScale().y, 0) << "the chevron points up";
  Pad()->OnClickSwitch();
  EXPECT_FLOAT_EQ(world.Find("Canvas/ToolBox")->transform()->localPosition().y, y);
}

TEST_F(DrawPad, SwitchesMultiTouchOnWhileItShows) {
  // SetUp turned this off before the scene loaded, so a true value here can only come from the
  // pad.
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  world.Key(engine::KeyCode::Escape);
  world.Step();
  EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "as it was before the pad";
}

TEST_F(DrawPad, TheBackKeyLeavesForTheKidsMenuEvenMidStroke) {
  world.FingerDown(1, {100, 150});
  world.Step();
  world.Key(engine::KeyCode::Escape);
  world.Step();
  EXPECT_EQ(ActiveScene(), "menu");
  // The finger lifts after its pad has gone with the old scene. Nothing is expected afterwards;
  // the release and the next frame just have to run through.
  world.FingerUp(1);
  world.Step();
}

TEST_F(DrawPad, TheBackKeyClosesTheClearQuestionFirst) {
  engine::Settings::SetInt(EP_DrawPadRT::kConfirmClearKey, 1);
  Reopen();
  Press("Canvas/Clear");
  ASSERT_TRUE(Pad()->clearDialogShown());
  world.Key(engine::KeyCode::Escape);
  world.Step();
  EXPECT_FALSE(Pad()->clearDialogShown());
  EXPECT_EQ(ActiveScene(), "FreeDraw/FreeDraw");
}

// A pad written for the test: its start tool and its sibling.
class PadFixture : public ::testing::Test {
 protected:
  PadFixture() : world(Small()) {}
  // Splices one JSON object, without a trailing comma, into the Pad's component list behind its
  // RawImage. The text must be valid JSON by itself, and the tools it names must use the scene
  // paths written below.
  void Load(const std::string& padComponent) {
    world.WriteContent("scenes/PadFixture.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Pad", "rect": {"stretch": true}, "components": [{"type": "RawImage", "raycastTarget": false}, )" +
                                                         padComponent + R"(]},
        {"name": "Pen", "rect": {"sizeDelta": [10, 10], "anchoredPosition": [-300, -170]}, "components": [{"type": "Image"}]},
        {"name": "Eraser", "rect": {"sizeDelta": [10, 10], "anchoredPosition": [-280, -170]}, "components": [{"type": "Image"}]}]}]})");
    world.LoadScene("PadFixture");
    world.Step();
  }
  TestWorld world;
};

TEST_F(PadFixture, TheEraserAsTheStartToolKeepsBlackForThePen) {
  Load(R"({"type": "EP_DrawPadRT", "btnPen": "Canvas/Pen", "btnEraser": "Canvas/Eraser", "currentTool": "Canvas/Eraser"})");
  auto* pad = world.Find("Canvas/Pad")->GetComponent<EP_DrawPadRT>();
  EXPECT_FLOAT_EQ(pad->currentBrushSize, 24) << "the eraser is in use from the start";
  EXPECT_EQ(pad->currentColor, engine::Color::white());
  pad->OnClickPen();
  // The pad started with white as its current colour because of the eraser, so black has to be
  // remembered separately for the pen.
  EXPECT_EQ(pad->currentColor, engine::Color::black());
  EXPECT_FLOAT_EQ(pad->currentBrushSize, 6);
}

TEST_F(PadFixture, TheCpuPadPaintsASoftDiscAndLeavesTheSquaresCorners) {
  // A brush size of 20 gives a radius of 10. Red on white paper leaves the red channel near 1
  // everywhere, so the checks below read green, which falls from 1 towards 0 as the paint gets
  // stronger.
  Load(R"({"type": "EP_DrawPad", "rawBrushSize": 20, "currentColor": "#FF0000"})");
  auto* pad = world.Find("Canvas/Pad")->GetComponent<EP_DrawPad>();
  world.TapScreen({320, 180});
  world.Step();
  const engine::Texture& t = *pad->canvasTexture();
  const engine::Color centre = t.GetPixel(320, 180);
  EXPECT_GT(centre.r, 0.95f);
  EXPECT_LT(centre.g, 0.15f) << "full colour in the middle";
  // 8 px from the centre, four fifths of the radius, where paint and paper are mixed.
  const engine::Color rim = t.GetPixel(328, 180);
  EXPECT_GT(rim.g, 0.5f) << "the rim fades into the paper";
  EXPECT_LT(rim.g, 0.95f);
  // This pixel is 9 px off on both axes, about 12.7 px from the centre: inside the brush's 20 x 20
  // square but outside its disc.
  EXPECT_EQ(t.GetPixel(329, 171), engine::Color::white()) << "beyond the radius nothing changes";
  // A disc of radius 10 around (2, 2) reaches to -8 on both axes, so part of it falls off the
  // canvas. On the other side it ends at x = 12, which leaves x = 14 white.
  world.TapScreen({2, 2});
  world.Step();
  EXPECT_LT(pad->canvasTexture()->GetPixel(2, 2).g, 0.15f) << "a disc clipped at the edge keeps its centre";
  EXPECT_EQ(pad->canvasTexture()->GetPixel(14, 2), engine::Color::white());
}

}  // namespace
}  // namespace bramblet
