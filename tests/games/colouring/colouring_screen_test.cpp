// The colouring screen: a drawing seen through a zoomable camera, tapped with a brush, stepped
// through, cleared after the confirmation. The scene is built from the real components; the
// drawing is an 8 x 8 text picture shown 8 x 8 world units large.

#include <filesystem>

#include <gtest/gtest.h>

#include <sstream>

#include <fstream>

#include <cmath>

#include "games/colouring/brush.h"
#include "games/colouring/camera_drag.h"
#include "games/colouring/camera_zoom.h"
#include "games/colouring/confirm_dialog.h"
#include "games/colouring/game_manager.h"
#include "games/colouring/shape.h"
#include "games/colouring/shapes_manager.h"
#include "games/colouring/ui_events.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "kit/sound_manager.h"
#include "tests/games/colouring/colouring_world.h"

namespace Tintwell::test {
namespace {

// Left half one region; the right half split into a top and a bottom region.
const std::vector<std::string> kDrawing = {
    "....#...", "....#...", "....#...", "....####", "....#...", "....#...", "....#...", "....#...",
};

class ColouringScreenTest : public ::testing::Test {
 public:
  ColouringScreenTest() : world(RealContent()) {}

  void SetUp() override {
    CameraDrag::isCameraMoved = false;
    CameraZoom::isCameraZooming = false;
    UIEvents::flag = 0;
    for (const char* name : {"01_left", "02_middle", "03_right"}) WritePicture(std::string("picture/screen_test/") + name + ".png");
    std::string shapes;
    for (int i = 0; i < shapeCount(); ++i)
      shapes += std::string(i ? "," : "") + R"({"sprite": "picture/screen_test/0)" + std::to_string(i + 1) +
                (i == 0 ? "_left" : i == 1 ? "_middle" : "_right") + R"("})";
    world.WriteContent("prefabs/ShapesManager1.json", R"({"version": 1, "kind": "prefab", "root": {
        "name": "ShapesManager1", "components": [{"type": "Tintwell.ShapesManager", "albums": [{"shapes": [)" +
                                                          shapes + "]}]}]}}");
    world.WriteContent("prefabs/ShapesCanvas.json", R"({"version": 1, "kind": "prefab", "root": {
        "name": "ShapesCanvas", "rect": {"sizeDelta": [10, 10]},
        "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1},
        {"type": "Tintwell.ShapesCanvas", "shapesContainer": "./Shapes", "shapePrefab": "prefabs/TestShape"}],
        "children": [{"name": "Shapes", "rect": {"stretch": true}}]}})");
    world.WriteContent("prefabs/TestShape.json", R"({"version": 1, "kind": "prefab", "root": {
        "name": "TestShape", "rect": {"sizeDelta": [8, 8]}, "components": [{"type": "Image"}, {"type": "Tintwell.Shape"}]}})");
    world.WriteContent("scenes/Screen.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "MainCamera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
      {"name": "MiddleCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "depth": 1, "clearFlags": "Depth", "rect": [0.25, 0, 0.5, 1]}]},
      {"name": "FloodFill", "components": [{"type": "Tintwell.FloodFill"}]},
      {"prefab": "prefabs/SoundManager"},
      {"name": "UIEvents", "components": [{"type": "Tintwell.UIEvents"}]},
      {"name": "GameManager", "components": [{"type": "Tintwell.GameManager", "cursor": "CursorCanvas/Cursor",
        "shapeOrder": "Canvas/ShapeOrder", "currentBrush": "Canvas/Blue", "middleCamera": "MiddleCamera"}]},
      {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas", "sortingOrder": 10}, {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}], "children": [
        {"name": "ShapeOrder", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [100, 40]}, "components": [{"type": "Text"}]},
        {"name": "UndoButton", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [60, 60], "anchoredPosition": [40, -40]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "RedoButton", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [60, 60], "anchoredPosition": [120, -40]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "PreviousButton", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [60, 60], "anchoredPosition": [200, 0]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Blue", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [60, 60], "anchoredPosition": [-40, -40]},
         "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "UIEvents", "method": "BrushClickEvent", "arg": "Canvas/Blue"}]},
                        {"type": "Tintwell.Brush", "value": "#0000FF"}]},
        {"name": "Red", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [60, 60], "anchoredPosition": [-40, -120]},
         "components": [{"type": "Image"}, {"type": "Button", "onClick": [{"target": "UIEvents", "method": "BrushClickEvent", "arg": "Canvas/Red"}]},
                        {"type": "Tintwell.Brush", "value": "#FF0000"}]},
        {"name": "whiteArea", "rect": {"stretch": true}, "components": [{"type": "Image", "color": "#00000000"}, {"type": "CanvasGroup"}, {"type": "Tintwell.WhiteArea"}]},
        {"name": "TrashConfirmDialog", "rect": {"stretch": true}, "components": [{"type": "CanvasGroup"}, {"type": "Tintwell.ConfirmDialog"}],
         "children": [
          {"name": "YesButton", "rect": {"sizeDelta": [80, 80], "anchoredPosition": [-100, 0]}, "components": [{"type": "Image"}, {"type": "Button",
            "onClick": [{"target": "UIEvents", "method": "TrashConfirmDialogEvent", "arg": "Canvas/TrashConfirmDialog/YesButton"}]}]},
          {"name": "NoButton", "rect": {"sizeDelta": [80, 80], "anchoredPosition": [100, 0]}, "components": [{"type": "Image"}, {"type": "Button",
            "onClick": [{"target": "UIEvents", "method": "TrashConfirmDialogEvent", "arg": "Canvas/TrashConfirmDialog/NoButton"}]}]}]}]},
      {"name": "CursorCanvas", "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 20}],
       "children": [{"name": "Cursor", "rect": {"sizeDelta": [1, 1]}, "components": [{"type": "Image", "raycastTarget": false}],
         "children": [{"name": "Shadow", "rect": {"stretch": true}, "components": [{"type": "Image", "raycastTarget": false}]}]}]}]})");
  }

  virtual int shapeCount() const { return 3; }

  void WritePicture(const std::string& path) {
    std::filesystem::create_directories((world.contentDir() / path).parent_path());
    ASSERT_TRUE(engine::SavePng(Picture(kDrawing), world.contentDir() / path));
  }

  // Opens the album the way the album choice does, then shows the colouring screen.
  void OpenScreen() {
    world.LoadScene("Screen");
    ASSERT_TRUE(ShapesManager::OpenAlbum(1));
    world.Step();
    world.Step();
  }

  static ShapesManager::Album& Album() { return *ShapesManager::Instance()->SelectedAlbum(); }
  static engine::Image* Shown() { return ShapesManager::SelectedHistory()->imageReference.Get(); }
  static std::vector<std::string> ShownRows() { return Rows(Shown()->sprite->texture()->pixels()); }

  // The screen point (top-left origin) over the centre of drawing pixel (x, y) at the start
  // view: 1280 x 800 screen, the drawing camera's rectangle is x 320..960 and 80 px a unit.
  static engine::Vector2 OverPixel(int x, int y) { return {320 + (x + 0.5f) * 80, 80 + (y + 0.5f) * 80}; }

  static bool Interactable(const char* name) {
    return engine::GameObject::Find(name)->GetComponent<engine::Button>()->interactable;
  }

  engine::test::TestWorld world;
};

TEST(ShapeTexturePixel, LocalPointsMapToTexturePixelsFromTheTopRow) {
  struct Case {
    engine::Vector2 local, rect;
    int w, h;
    engine::Vector2 pixel;
  } cases[] = {
      {{0, 0}, {8, 8}, 8, 8, {4, 4}},            // centre
      {{-4, 4}, {8, 8}, 8, 8, {0, 0}},           // top-left corner: the first row
      {{3.9f, -3.9f}, {8, 8}, 8, 8, {7.9f, 7.9f}},  // near the bottom-right corner
      {{1, 1}, {2, 4}, 1024, 1024, {1024, 256}},  // a rectangle of another size than the texture
      {{0.25f, 0}, {1, 1}, 10, 20, {7.5f, 10}},   // the fraction is kept
  };
  for (const Case& c : cases) {
    engine::Vector2 p = Shape::TexturePixel(c.local, c.rect, c.w, c.h);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-4f) << c.local.x << "," << c.local.y;
    EXPECT_NEAR(p.y, c.pixel.y, 1e-4f) << c.local.x << "," << c.local.y;
  }
}

TEST_F(ColouringScreenTest, ATapFillsTheRegionUnderItWithTheSelectedBrush) {
  OpenScreen();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Shown()->gameObject()->activeInHierarchy());
  EXPECT_EQ(world.Find("Canvas/ShapeOrder")->GetComponent<engine::Text>()->text, "1/3");

  world.TapScreen(OverPixel(1, 1));
  world.Step();
  EXPECT_EQ(ShownRows()[0], "bbbb#...");
  EXPECT_EQ(ShownRows()[7], "bbbb#...");
  ASSERT_EQ(ShapesManager::SelectedHistory()->elements.size(), 1u);
  EXPECT_EQ(ShapesManager::SelectedHistory()->elements[0].oldColor, kWhite);

  // Another brush, then a tap on the bottom-right region; the outline takes no paint.
  world.TapScreen({1280 - 40, 120});
  world.TapScreen(OverPixel(6, 6));
  world.TapScreen(OverPixel(4, 2));
  world.Step();
  EXPECT_EQ(ShownRows()[2], "bbbb#...");
  EXPECT_EQ(ShownRows()[6], "bbbb#rrr");
  EXPECT_EQ(ShapesManager::SelectedHistory()->elements.size(), 2u);
}

// The fill runs one frame after the tap: a step to the next drawing in between must not record
// it in the next drawing's history (after a restart the tapped drawing came back white and the
// other one coloured).
TEST_F(ColouringScreenTest, AFillBelongsToTheDrawingTappedEvenWhenNextFollowsAtOnce) {
  OpenScreen();
  world.FingerDown(1, OverPixel(1, 1));
  world.Step();
  world.FingerUp(1);
  world.Step();  // the release asks for the fill; it runs on the next frame
  ASSERT_EQ(FloodFill::Instance()->pendingRuns(), 1);
  GameManager::Instance()->NextShape();
  world.Step();
  EXPECT_EQ(Album().lastSelectedShape, 1);
  EXPECT_EQ(Album().shapes[0].history.elements.size(), 1u) << "recorded in the tapped drawing";
  EXPECT_TRUE(Album().shapes[1].history.elements.empty());
  EXPECT_EQ(Rows(Album().shapes[0].history.Texture()->pixels())[1], "bbbb#...");
}

TEST_F(ColouringScreenTest, TheTapGoesThroughTheDrawingCameraWhenZoomedAndPanned) {
  OpenScreen();
  engine::Camera* camera = world.Find("MiddleCamera")->GetComponent<engine::Camera>();
  camera->orthographicSize = 2.5f;  // twice as large
  camera->transform()->SetPosition({2, 0, -10});
  world.Step();
  // The screen's centre now shows world (2, 0): drawing pixel (6, 4), the bottom-right region.
  world.TapScreen({640, 400});
  world.Step();
  EXPECT_EQ(ShownRows()[3], "....####");
  EXPECT_EQ(ShownRows()[4], "....#bbb");
  EXPECT_EQ(ShownRows()[1], "....#...");
}

TEST_F(ColouringScreenTest, AReleaseThatEndsAPanOrAPinchDoesNotFill) {
  OpenScreen();
  for (bool* flag : {&CameraDrag::isCameraMoved, &CameraZoom::isCameraZooming}) {
    *flag = true;
    world.TapScreen(OverPixel(1, 1));
    world.Step();
    EXPECT_EQ(ShownRows()[1], "....#...");
    *flag = false;
  }
  EXPECT_TRUE(ShapesManager::SelectedHistory()->elements.empty());
}

// A touch is a tap or a pan by its travel: a flick paints nothing, while a tap whose finger
// slips a little still paints.
TEST_F(ColouringScreenTest, AFlickPaintsNothingAndASlightSlipStillPaints) {
  OpenScreen();
  auto touch = [&](int id, engine::Vector2 from, engine::Vector2 to) {
    world.FingerDown(id, from);
    world.Step();
    world.FingerMove(id, to);
    world.Step();
    world.FingerUp(id);
    world.Step();
    world.Step();
  };
  touch(1, OverPixel(1, 1), OverPixel(1, 1) + engine::Vector2{2, 1});
  EXPECT_EQ(ShapesManager::SelectedHistory()->elements.size(), 1u) << "a tap that slipped two pixels paints";

  // Down, then one move past the drag threshold and the lift within one frame: released before
  // a gliding camera could have moved at all (at the start size it cannot move), both ends in
  // the white top-right region.
  world.FingerDown(2, OverPixel(6, 1));
  world.Step();
  world.FingerMove(2, OverPixel(5, 1));
  world.FingerUp(2);
  world.Step();
  world.Step();
  EXPECT_EQ(ShapesManager::SelectedHistory()->elements.size(), 1u) << "the flick painted";
  EXPECT_EQ(FloodFill::Instance()->pendingRuns(), 0);
}

// The home hub switches multi-touch off for itself; the colouring screen needs it for its pinch
// and switches it on while it shows, giving the previous setting back when it goes.
TEST_F(ColouringScreenTest, MultiTouchIsOnWhileTheScreenShowsWhateverTheHubLeft) {
  engine::Input::SetMultiTouchEnabled(false);
  OpenScreen();
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  world.WriteContent("scenes/Elsewhere.json", R"({"version": 1, "kind": "scene", "objects": []})");
  world.LoadScene("Elsewhere");
  world.Step();
  EXPECT_FALSE(engine::Input::multiTouchEnabled()) << "given back";
  engine::Input::SetMultiTouchEnabled(true);
}

// Neither finger of a pinch paints when it lifts, the last one included.
TEST_F(ColouringScreenTest, NoFingerOfAPinchPaintsWhenItLifts) {
  OpenScreen();
  world.FingerDown(1, OverPixel(1, 1));
  world.Step();
  world.FingerDown(2, OverPixel(2, 6));
  world.Step();
  world.FingerMove(1, OverPixel(1, 1) + engine::Vector2{-3, -3});
  world.FingerMove(2, OverPixel(2, 6) + engine::Vector2{3, 3});
  world.Step();
  world.FingerUp(1);
  world.Step();
  world.Step();
  world.FingerUp(2);
  world.Step();
  world.Step();
  EXPECT_TRUE(ShapesManager::SelectedHistory()->elements.empty());
  EXPECT_EQ(ShownRows()[1], "....#...");
  world.TapScreen(OverPixel(1, 1));
  world.Step();
  EXPECT_EQ(ShapesManager::SelectedHistory()->elements.size(), 1u) << "the next single tap paints";
}

// The colouring reaches the disk half a second after a change, in one save for the changes of
// that half second: a program killed (or a window closed without a pause) loses at most that.
TEST_F(ColouringScreenTest, ChangesAreSavedHalfASecondLaterInOneSave) {
  OpenScreen();
  auto stored = [&] {
    std::ifstream in(world.settingsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  engine::Log::Capture log;
  world.TapScreen(OverPixel(1, 1));
  world.Step();
  world.TapScreen(OverPixel(6, 1));
  world.Step();
  EXPECT_EQ(stored().find("-Element1-position"), std::string::npos) << "not yet";
  world.Advance(0.5);
  const std::string text = stored();
  EXPECT_NE(text.find("-Element0-position"), std::string::npos) << text;
  EXPECT_NE(text.find("-Element1-position"), std::string::npos) << text;
  EXPECT_EQ(log.Count("Saving Data..."), 1u) << "both fills in one save";
  world.Advance(2.0);
  EXPECT_EQ(log.Count("Saving Data..."), 1u) << "nothing new, nothing written";
  GameManager::Instance()->CleanCurrentShape();
  world.Advance(0.6);
  EXPECT_EQ(log.Count("Saving Data..."), 2u) << "clearing is a change too";
}

TEST_F(ColouringScreenTest, NextAndPreviousWrapAndTheArrowKeysNeedABrushAndNoDialog) {
  OpenScreen();
  auto* text = world.Find("Canvas/ShapeOrder")->GetComponent<engine::Text>();
  GameManager* manager = GameManager::Instance();
  manager->PreviousShape();
  EXPECT_EQ(Album().lastSelectedShape, 2);
  EXPECT_EQ(text->text, "3/3");
  EXPECT_TRUE(Shown()->gameObject()->activeSelf());
  EXPECT_FALSE(Album().shapes[0].history.imageReference->gameObject()->activeSelf());
  manager->NextShape();
  EXPECT_EQ(Album().lastSelectedShape, 0);

  world.Key(engine::KeyCode::RightArrow);
  EXPECT_EQ(Album().lastSelectedShape, 1);
  world.Key(engine::KeyCode::LeftArrow);
  EXPECT_EQ(Album().lastSelectedShape, 0);

  UIEvents::instance->ShowTrashConfirmDialog();
  world.Key(engine::KeyCode::RightArrow);
  EXPECT_EQ(Album().lastSelectedShape, 0) << "the dialog is open";
  UIEvents::instance->TrashConfirmDialogEvent(world.Find("Canvas/TrashConfirmDialog/NoButton"));
  manager->currentBrush = nullptr;
  world.Key(engine::KeyCode::RightArrow);
  EXPECT_EQ(Album().lastSelectedShape, 0) << "no brush is selected";
}

class OneDrawingScreenTest : public ColouringScreenTest {
  int shapeCount() const override { return 1; }
};

TEST_F(OneDrawingScreenTest, NextAndPreviousShowTheSameDrawingAgain) {
  OpenScreen();
  engine::Image* only = Shown();
  for (bool next : {true, false}) {
    if (next) GameManager::Instance()->NextShape();
    else GameManager::Instance()->PreviousShape();
    EXPECT_EQ(Album().lastSelectedShape, 0);
    EXPECT_EQ(Shown(), only);
    EXPECT_TRUE(only->gameObject()->activeSelf());
  }
}

TEST_F(ColouringScreenTest, ClearingAfterYesUndoesTheAppliedFillsOnceAndEmptiesTheHistory) {
  OpenScreen();
  world.TapScreen(OverPixel(1, 1));
  world.TapScreen(OverPixel(6, 1));
  world.TapScreen(OverPixel(6, 6));
  world.Step();
  EXPECT_EQ(ShownRows()[6], "bbbb#bbb");
  UIEvents::instance->UndoClickEvent();  // one step undone: the redo tail holds it
  world.Step();
  EXPECT_EQ(ShownRows()[6], "bbbb#...");

  UIEvents::instance->ShowTrashConfirmDialog();
  EXPECT_FALSE(GameManager::Instance()->interactable);
  EXPECT_TRUE(world.Find("TrashConfirmDialog")->GetComponent<ConfirmDialog>()->visible);
  engine::Log::Capture log;
  world.TapScreen({640 - 100, 400});  // "YesButton"
  world.Step();
  EXPECT_TRUE(log.Contains("Trash Confirm Dialog : Yes button clicked"));
  EXPECT_EQ(ShownRows(), kDrawing);
  EXPECT_TRUE(ShapesManager::SelectedHistory()->elements.empty());
  EXPECT_EQ(ShapesManager::SelectedHistory()->pointer, -1);
  EXPECT_FALSE(Interactable("UndoButton"));
  EXPECT_FALSE(Interactable("RedoButton"));
  EXPECT_TRUE(GameManager::Instance()->interactable);
  EXPECT_FALSE(world.Find("TrashConfirmDialog")->GetComponent<ConfirmDialog>()->visible);
}

TEST_F(ColouringScreenTest, NoKeepsTheDrawingAndAHiddenDialogLetsTapsThrough) {
  OpenScreen();
  world.TapScreen(OverPixel(1, 1));
  world.Step();
  UIEvents::instance->ShowTrashConfirmDialog();
  world.TapScreen(OverPixel(6, 1));  // caught by the shown dialog layer
  world.Step();
  EXPECT_EQ(ShownRows()[1], "bbbb#...");
  engine::Log::Capture log;
  world.TapScreen({640 + 100, 400});  // "NoButton"
  EXPECT_TRUE(log.Contains("Trash Confirm Dialog : No button clicked"));
  EXPECT_EQ(ShapesManager::SelectedHistory()->elements.size(), 1u);
  world.TapScreen(OverPixel(6, 1));
  world.Step();
  EXPECT_EQ(ShownRows()[1], "bbbb#bbb");
}

TEST_F(ColouringScreenTest, BrushColoursBecomeFillableAndTheCursorFollowsThePointer) {
  OpenScreen();
  FloodFill* fill = FloodFill::Instance();
  EXPECT_TRUE(fill->IsAllowed(kBlue));
  EXPECT_TRUE(fill->IsAllowed(kRed));
  world.MouseDown({320, 200});
  world.Step();
  engine::GameObject* cursor = world.Find("CursorCanvas/Cursor");
  engine::Vector3 expected = engine::Camera::main()->ScreenToWorldPoint({320, 600, 0});
  EXPECT_NEAR(cursor->transform()->position().x, expected.x, 1e-3f);
  EXPECT_NEAR(cursor->transform()->position().y, expected.y, 1e-3f);
  EXPECT_NEAR(cursor->transform()->localScale().x, 1 / 1.2f, 1e-4f) << "pressed: the click size";
  world.MouseUp({320, 200});
  world.Step();
  EXPECT_NEAR(cursor->transform()->localScale().x, 1, 1e-4f);
}

TEST_F(ColouringScreenTest, SelectingABrushIsSilentTheOtherButtonsClick) {
  OpenScreen();
  auto* sound = bramblet::SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  engine::AudioSource* click = sound->ButtonClick.Get();
  ASSERT_NE(click, nullptr);
  struct Case {
    const char* what;
    void (UIEvents::*handler)();
    bool clicks;
  } cases[] = {
      {"next", &UIEvents::NextButtonClickEvent, true},   {"previous", &UIEvents::PreviousButtonClickEvent, true},
      {"undo", &UIEvents::UndoClickEvent, true},         {"redo", &UIEvents::RedoClickEvent, true},
      {"trash", &UIEvents::ShowTrashConfirmDialog, true},
  };
  for (const Case& c : cases) {
    click->Stop();
    (UIEvents::instance.Get()->*c.handler)();
    EXPECT_EQ(click->isPlaying(), c.clicks) << c.what;
  }
  click->Stop();
  UIEvents::instance->BrushClickEvent(world.Find("Canvas/Red")->GetComponent<Brush>());
  EXPECT_FALSE(click->isPlaying()) << "brush";
  EXPECT_EQ(GameManager::Instance()->currentBrush.Get(), world.Find("Canvas/Red")->GetComponent<Brush>());
}

}  // namespace
}  // namespace Tintwell::test
