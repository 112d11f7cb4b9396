// The immediate-mode GUI: invisible buttons, sliders, drawing and call order, driven by
// fingers and the mouse in GUI coordinates (top-left origin).
#include <gtest/gtest.h>

#include "engine/reflect/type_builder.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

std::vector<std::string> gCalls;

class TestGui : public GuiBehaviour {
 public:
  Rect buttonRect{100, 100, 200, 100};
  Rect sliderRect{100, 300, 400, 40};
  float value = 0;
  int clicks = 0;
  bool clickedThisFrame = false;
  std::string label = "gui";
  void OnGUI() override {
    gCalls.push_back(label);
    clickedThisFrame = Gui::Button(buttonRect, GuiStyle::none());
    if (clickedThisFrame) ++clicks;
    value = Gui::HorizontalSlider(sliderRect, value, 0, 1000);
  }
};

class GuiLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gui::matrix = {};
    u = MakeUiWorld(800, 600);
    gui = GameObject::Create("Keyboard")->AddComponent<TestGui>();
    gCalls.clear();
  }
  void TearDown() override { Gui::matrix = {}; }
  // Fingers in GUI coordinates (top-left origin, like the test world's own helpers).
  void Down(int id, Vector2 p) { u->world().FingerDown(id, p); }
  void Move(int id, Vector2 p) { u->world().FingerMove(id, p); }
  void Up(int id) { u->world().FingerUp(id); }
  void Step() { u->Step(); }

  std::unique_ptr<UiWorld> u;
  TestGui* gui = nullptr;
};

TEST_F(GuiLayerTest, ButtonIsTrueOnlyInTheFrameAPressIsReleasedInsideIt) {
  Down(0, {150, 150});
  Step();
  EXPECT_FALSE(gui->clickedThisFrame);
  Move(0, {250, 180});
  Step();
  EXPECT_FALSE(gui->clickedThisFrame);
  Up(0);
  Step();
  EXPECT_TRUE(gui->clickedThisFrame);
  Step();
  EXPECT_FALSE(gui->clickedThisFrame);
  EXPECT_EQ(gui->clicks, 1);
}

TEST_F(GuiLayerTest, PressesThatStartOrEndOutsideDoNotClick) {
  Down(0, {150, 150});
  Step();
  Move(0, {500, 150});  // slid off
  Step();
  Up(0);
  Step();
  Down(0, {50, 50});  // began outside, slid in
  Step();
  Move(0, {150, 150});
  Step();
  Up(0);
  Step();
  EXPECT_EQ(gui->clicks, 0);
  // The mouse's left button counts as a pointer too.
  u->world().MouseDown({150, 150});
  Step();
  u->world().MouseUp({150, 150});
  Step();
  EXPECT_EQ(gui->clicks, 1);
}

TEST_F(GuiLayerTest, SliderFollowsTheFingerFromTheTrackOrTheThumb) {
  // Thumb 40 wide (the slider's height): its centre travels from 120 to 480.
  Down(0, {300, 320});  // on the track: the thumb jumps under the finger
  Step();
  EXPECT_NEAR(gui->value, 500, 1e-3f);
  Move(0, {480, 330});
  Step();
  EXPECT_NEAR(gui->value, 1000, 1e-3f);
  Move(0, {700, 330});  // past the end
  Step();
  EXPECT_NEAR(gui->value, 1000, 1e-3f);
  Up(0);
  Step();
  Move(0, {100, 330});
  Step();
  EXPECT_NEAR(gui->value, 1000, 1e-3f) << "released: no longer follows";

  gui->value = 0;  // thumb at 100..140; grab it 10 left of its centre
  Down(1, {110, 320});
  Step();
  EXPECT_NEAR(gui->value, 0, 1e-3f) << "taking the thumb does not move it";
  Move(1, {200, 320});
  Step();
  EXPECT_NEAR(gui->value, 250, 1e-3f);
  // A second finger taps the button while the first holds the slider.
  Down(2, {150, 150});
  Step();
  Up(2);
  Step();
  EXPECT_EQ(gui->clicks, 1);
  EXPECT_NEAR(gui->value, 250, 1e-3f);
}

TEST_F(GuiLayerTest, MatrixScalesGuiUnitsToThePixelsOfTheScreen) {
  Gui::matrix = {2, 0, 0, 2, 0, 0};
  gui->buttonRect = {50, 50, 100, 50};  // pixels 100..300 x 100..200
  Down(0, {290, 190});
  Step();
  Up(0);
  Step();
  EXPECT_EQ(gui->clicks, 1);
  Down(0, {140, 90});  // inside the unscaled rectangle only
  Step();
  Up(0);
  Step();
  EXPECT_EQ(gui->clicks, 1);
}

TEST_F(GuiLayerTest, CalledOncePerFrameByDepthAndOnlyWhileEnabled) {
  gui->label = "front";
  auto* back = GameObject::Create("Back")->AddComponent<TestGui>();
  back->label = "back";
  back->guiDepth = 5;
  Step();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"back", "front"}));
  gCalls.clear();
  back->gameObject()->SetActive(false);
  Step();
  Step();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"front", "front"}));
  // Outside OnGUI the calls do nothing.
  EXPECT_FALSE(Gui::inGuiPass());
  EXPECT_FALSE(Gui::Button({0, 0, 800, 600}, GuiStyle::none()));
  EXPECT_EQ(Gui::HorizontalSlider({0, 0, 100, 10}, 3, 0, 10), 3);
}

TEST_F(GuiLayerTest, InvisibleButtonsDrawNothingAndStylesDrawTheirFill) {
  Step();
  // Only the default slider's track and thumb are drawn; the invisible button draws nothing.
  EXPECT_EQ(UiSystem::Current()->gui().commandCount(), 2u);
}

// A keyboard-like component whose slider thumb style comes from the scene file.
class StyledGui : public GuiBehaviour {
 public:
  GuiStyle thumb;
  float value = 0;
  void OnGUI() override {
    value = Gui::HorizontalSlider({100, 100, 400, 40}, value, 0, 100, GuiStyle::none(), thumb);
  }
};
BRAMBLET_REGISTER(StyledGui, "Test.StyledGui", GuiBehaviour) { t.Field("thumb", &StyledGui::thumb); }

TEST(GuiStyleField, ScenesAuthorStylesAndTheThumbWidthShapesTheSlider) {
  Gui::matrix = {};
  auto u = MakeUiWorld(800, 600);
  u->Load(Obj("Keyboard", "{}",
              R"({"type": "Test.StyledGui", "guiDepth": 2, "thumb": {"fixedWidth": 80, "fill": [1, 0, 0, 1]}})"));
  auto* gui = u->Get<StyledGui>("Keyboard");
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->guiDepth, 2);
  EXPECT_EQ(gui->thumb.fixedWidth, 80);
  EXPECT_EQ(gui->thumb.fill, (Color{1, 0, 0, 1}));
  // An 80-wide thumb travels 320: its centre from 140 to 460. A press at 300 is the middle.
  u->world().FingerDown(0, {300, 120});
  u->Step();
  EXPECT_NEAR(gui->value, 50, 1e-3f);
  u->world().FingerUp(0);
  u->Step();
  EXPECT_EQ(UiSystem::Current()->gui().commandCount(), 1u) << "only the styled thumb is drawn";
}

}  // namespace
}  // namespace engine::test
