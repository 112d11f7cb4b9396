// The hit test: order between siblings and canvases, blockers, masks, rotation, and presses on
// controls that cannot be used.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

const std::string kImage = R"({"type": "Image"})";

// Gives the names of the objects hit at p in the order RaycastAll returns them, front first, so
// one comparison checks both what is hit and how it is stacked. A point that hits nothing gives an
// empty list. It asks the current event system, so the tests build their world before calling it.
std::vector<std::string> NamesAt(Vector2 p) {
  std::vector<std::string> names;
  for (const RaycastResult& r : EventSystem::current()->RaycastAll(p)) names.push_back(r.gameObject->name());
  return names;
}

using Names = std::vector<std::string>;

TEST(Raycast, TopFirstByCanvasOrderThenLaterSiblings) {
  auto u = MakeUiWorld(800, 600);
  // The higher canvas comes first in the file: its order, not its place, puts it on top.
  u->Load(PixelCanvas("High", Obj("C", Box(150, 150, 100, 100), kImage), 5) + "," +
          PixelCanvas("Low", Obj("A", Box(0, 0, 200, 200), kImage) + "," + Obj("B", Box(100, 100, 200, 200), kImage)));
  EXPECT_EQ(NamesAt({160, 160}), (Names{"C", "B", "A"}));
  EXPECT_EQ(NamesAt({120, 120}), (Names{"B", "A"}));
  EXPECT_EQ(NamesAt({50, 50}), (Names{"A"}));
  EXPECT_EQ(NamesAt({500, 500}), Names{});
  auto hits = EventSystem::current()->RaycastAll(Vector2{160, 160});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].sortingOrder, 5);
  // These two hits are B and A, both on the Low canvas, where the later sibling has the greater
  // depth.
  EXPECT_GT(hits[1].depth, hits[2].depth);

  // Moving A after B among its siblings puts it on top of B.
  u->Find("Low/A")->transform()->SetAsLastSibling();
  EXPECT_EQ(NamesAt({120, 120}), (Names{"A", "B"}));
}

TEST(Raycast, SkipsNonTargetsHiddenObjectsAndPointsOutsideMasks) {
  auto u = MakeUiWorld(800, 600);
  // Children are placed relative to their parent: Big spans x 300 to 700 on screen behind a view
  // of 400 to 500, and Wide spans x 350 to 650 behind a frame of 400 to 500. The points at x = 350
  // and x = 550 are therefore inside a child but outside its mask.
  u->Load(PixelCanvas(
      "Canvas",
      Obj("Under", Box(0, 0, 300, 300), kImage) + "," +
          Obj("Glass", Box(0, 0, 300, 300), R"({"type": "Image", "raycastTarget": false})") + "," +
          Obj("Hidden", Box(0, 0, 300, 300), kImage, "", "\"active\": false") + "," +
          Obj("View", Box(400, 100, 100, 100), R"({"type": "RectMask2D"})",
              Obj("Big", Box(-100, -100, 400, 400), kImage)) + "," +
          Obj("Frame", Box(400, 400, 100, 100), R"({"type": "Mask"}, {"type": "Image"})",
              Obj("Wide", Box(-50, 0, 300, 100), kImage))));
  // Glass and Hidden also cover this point and come later than Under, so they would be listed
  // first if they were not skipped.
  EXPECT_EQ(NamesAt({10, 10}), (Names{"Under"}));
  EXPECT_EQ(NamesAt({450, 150}), (Names{"Big"}));
  EXPECT_EQ(NamesAt({350, 150}), Names{}) << "Big reaches here, but the mask hides it";
  // Frame is listed because it has an Image of its own. View has only the mask component, so at
  // (450, 150) Big stands alone.
  EXPECT_EQ(NamesAt({450, 450}), (Names{"Wide", "Frame"}));
  EXPECT_EQ(NamesAt({550, 450}), Names{});
}

TEST(Raycast, RotatedRectanglesAreHitInTheirOwnSpace) {
  auto u = MakeUiWorld(800, 600);
  // A square of side 100 turned by 45 degrees reaches 70.7 from its centre along each axis. (262,
  // 200) is 62 away along x, so it is inside, though the unrotated square ends at 250. (245, 245)
  // is 45 away on both axes, and 45 + 45 = 90 is more than 70.7.
  u->Load(PixelCanvas("Canvas", Obj("Diamond", R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200],
      "sizeDelta": [100, 100], "rotation": 45})", kImage)));
  EXPECT_EQ(NamesAt({262, 200}), (Names{"Diamond"})) << "the diamond's right tip reaches 270";
  EXPECT_EQ(NamesAt({245, 245}), Names{}) << "inside the unrotated square, outside the diamond";
}

TEST(Raycast, NestedCanvasWithOverrideSortingIsItsOwnLayer) {
  auto u = MakeUiWorld(800, 600);
  // By sibling order alone Cover would be on top of Popup. The override lifts Popup's canvas to
  // order 10, and Card with it.
  u->Load(PixelCanvas("Canvas", Obj("Popup", Box(0, 0, 200, 200), R"({"type": "Canvas", "overrideSorting": true, "sortingOrder": 10})",
                                    Obj("Card", Box(0, 0, 200, 200), kImage)) + "," +
                                    Obj("Cover", Box(0, 0, 200, 200), kImage)));
  EXPECT_EQ(NamesAt({50, 50}), (Names{"Card", "Cover"}));
  auto hits = EventSystem::current()->RaycastAll(Vector2{50, 50});
  EXPECT_EQ(hits[0].sortingOrder, 10);
  // Without the override the later sibling is on top again.
  u->Find("Canvas/Popup")->GetComponent<Canvas>()->overrideSorting = false;
  EXPECT_EQ(NamesAt({50, 50}), (Names{"Cover", "Card"}));
}

// BlockAll is the last sibling and stretches over the whole canvas, so it is hit first although it
// is fully transparent. Two records show where a press went: clicks counts the button's calls, and
// the recorder logs what reaches the panel behind it.
class Blocking : public ::testing::Test {
 protected:
  void SetUp() override {
    u = MakeUiWorld(800, 600);
    u->Load(PixelCanvas(
        "Canvas",
        Obj("Panel", Box(0, 0, 400, 400), R"({"type": "Image"}, {"type": "Test.ClickRecorder"})",
            Obj("Play", Box(100, 100, 100, 100), R"({"type": "Image"}, {"type": "Button"})")) + "," +
            Obj("BlockAll", "{\"stretch\": true}",
                R"({"type": "Image", "color": [0, 0, 0, 0]}, {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": true})")));
    button = u->Get<Button>("Canvas/Panel/Play");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use button
    // without checking it.
    ASSERT_NE(button, nullptr);
    button->onClick.AddListener([this] { ++clicks; });
    block = u->Get<CanvasGroup>("Canvas/BlockAll");
    PointerRecorder::Take();
  }
  std::unique_ptr<UiWorld> u;
  Button* button = nullptr;
  CanvasGroup* block = nullptr;
  int clicks = 0;
};

TEST_F(Blocking, AnInvisibleBlockerSwallowsEveryPressUntilItLetsRaysThrough) {
  EXPECT_EQ(NamesAt({150, 150}).front(), "BlockAll");
  u->Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  // Nothing in the log means the press was not handed on to the panel either.
  EXPECT_TRUE(PointerRecorder::Take().empty());
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject() == false) << "the finger is up";

  block->blocksRaycasts = false;
  EXPECT_EQ(NamesAt({150, 150}), (Names{"Play", "Panel"}));
  u->Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(PointerRecorder::Take().empty()) << "the button is the press target, not its parent";
}

TEST_F(Blocking, ANonInteractableButtonSwallowsThePressAndInvokesNothing) {
  block->blocksRaycasts = false;
  button->interactable = false;
  u->Tap({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(PointerRecorder::Take().empty()) << "the press must not reach the panel behind the button";

  // A canvas group above that forbids interaction does the same.
  button->interactable = true;
  // The group sits on the button's parent. The button's own flag is true again, yet IsInteractable
  // is false, because it takes the groups above into account.
  u->Find("Canvas/Panel")->AddComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  u->Tap({150, 150});
  EXPECT_EQ(clicks, 0);

  // A press beside the button reaches the panel.
  u->Tap({50, 50});
  // The group's flag stops controls such as the button, while a plain handler on the panel still
  // gets its events.
  EXPECT_EQ(PointerRecorder::Take(), (Names{"Panel:Down", "Panel:Up", "Panel:Click"}));
}

}  // namespace
}  // namespace engine::test
