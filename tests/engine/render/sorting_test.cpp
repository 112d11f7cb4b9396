// Which renderer wins where two overlap: sorting layer, then order in layer, then z, then
// creation order; drawn from a scene file through the real frame.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

// Checks draw order by rendering two overlapping squares from a generated scene and reading which
// colour shows in the overlap. Each SortCase supplies layer, order and z for both sprites;
// SpriteObject turns them into JSON, and the test loads the scene, steps one frame and samples the
// screen. Two separate tests cover the sorting layer list and which renderers are skipped. That
// list is shared by the whole process, so a test that replaces it has to put it back.
struct SortCase {
  const char* what;
  // Fields of the red sprite (at x = 0) and the green one (at x = 0.5), listed red first.
  const char* redLayer;
  int redOrder;
  float redZ;
  const char* greenLayer;
  int greenOrder;
  float greenZ;
  Rgb expectedAtOverlap;
};
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.what; }

std::string SpriteObject(const std::string& name, const std::string& picture, float x, float z, const std::string& layer,
                         int order) {
  // Strings go in unescaped and snprintf cuts at 511 characters, so names and paths must be short
  // and free of quotes and backslashes.
  char buf[512];
  std::snprintf(buf, sizeof buf,
                R"({"name": "%s", "transform": {"position": [%g, 0, %g]},
                    "components": [{"type": "SpriteRenderer", "sprite": "%s",
                                    "sortingLayerName": "%s", "sortingOrder": %d}]})",
                name.c_str(), x, z, picture.c_str(), layer.c_str(), order);
  return buf;
}

class Sorting : public ::testing::TestWithParam<SortCase> {
 protected:
  // Each picture is one world unit wide at the default 100 pixels per unit. Red therefore covers
  // screen columns 590 to 690 and green, half a unit further right, 640 to 740.
  void SetUp() override {
    world.WriteContent("pictures/red.svg", SolidSvg(100, 100, "#ff0000"));
    world.WriteContent("pictures/green.svg", SolidSvg(100, 100, "#00ff00"));
  }
  TestWorld world;  // 1280 x 800; a camera of size 4 shows 100 pixels per unit
};

TEST_P(Sorting, TheRightSpriteWinsWhereTheyOverlap) {
  const SortCase& c = GetParam();
  // Red is listed before Green and so created first; the case where everything is equal depends on
  // this order.
  world.WriteContent("scenes/Overlap.json",
                     SceneText({CameraObject("Main Camera", 0, 0, 4),
                                SpriteObject("Red", "pictures/red", 0, c.redZ, c.redLayer, c.redOrder),
                                SpriteObject("Green", "pictures/green", 0.5f, c.greenZ, c.greenLayer, c.greenOrder)}));
  world.LoadScene("Overlap");
  world.Step();
  Bitmap screen = Screen();
  // World x 0.25 is in both sprites; -0.25 only in the red one, 0.75 only in the green one.
  EXPECT_EQ(At(screen, 665, 400), c.expectedAtOverlap) << c.what;
  // Sampling where each sprite is alone proves both were drawn, so the loser in the overlap is
  // covered and not missing.
  EXPECT_EQ(At(screen, 615, 400), kRed) << c.what;
  EXPECT_EQ(At(screen, 715, 400), kGreen) << c.what;
  // Row 300 is one unit above the centre, beyond the sprites' top edge at half a unit.
  EXPECT_EQ(At(screen, 640, 300), kBlack) << "background above the sprites";
}

// Green is created later, so a red result cannot come from the tie-break. Layers compare by place
// in the list: Foreground at order -10 still covers Default at order 10. The camera sits at z -10,
// so z -1 is nearer than z 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sorting,
    ::testing::Values(SortCase{"higher order on top", "Default", 1, 0, "Default", 0, 0, kRed},
                      SortCase{"higher order on top (other way)", "Default", -3, 0, "Default", 2, 0, kGreen},
                      SortCase{"layer beats order", "Foreground", -10, 0, "Default", 10, 0, kRed},
                      SortCase{"background layer below", "Default", 0, 0, "Background", 50, 0, kRed},
                      SortCase{"UI layer above foreground", "Foreground", 0, 0, "UI", 0, 0, kGreen},
                      SortCase{"larger z is further away", "Default", 0, -1, "Default", 0, 2, kRed},
                      SortCase{"larger z is further away (other way)", "Default", 0, 3, "Default", 0, 0, kGreen},
                      SortCase{"order beats z", "Default", 1, 5, "Default", 0, -5, kRed},
                      SortCase{"all equal: later created on top", "Default", 0, 0, "Default", 0, 0, kGreen},
                      SortCase{"unknown layer sorts as Default", "NoSuchLayer", 1, 0, "Default", 0, 0, kRed}));

TEST(SortingLayers, ContentMaySetItsOwnList) {
  // Copied by value, so it survives the calls that replace the list.
  const std::vector<std::string> original = SortingLayers();
  SetSortingLayers({"Front", "Back"});  // a list with no "Default"
  EXPECT_EQ(SortingLayerIndex("Back"), 1);
  EXPECT_EQ(SortingLayerIndex("Front"), 0);
  EXPECT_EQ(SortingLayerIndex("Default"), 0) << "unknown names fall back to the first layer";
  SetSortingLayers({"Far", "Default", "Near"});
  // With "Default" in the list, an unknown name takes its index, here 1, not the first layer's.
  EXPECT_EQ(SortingLayerIndex("Mystery"), 1);
  EXPECT_EQ(SortingLayerIndex("Near"), 2);
  // Later tests in the same process sort by this list. The checks above are EXPECTs, which do not
  // leave the test, so the list is restored even when one fails.
  SetSortingLayers(original);
  EXPECT_EQ(SortingLayers(), (std::vector<std::string>{"Background", "Default", "Foreground", "UI"}));
}

TEST(SortingVisibility, HiddenDisabledAndOffscreenRenderersAreNotDrawn) {
  TestWorld world({.drawEveryFrame = true});
  world.WriteContent("pictures/red.svg", SolidSvg(100, 100, "#ff0000"));
  world.WriteContent("scenes/S.json",
                     SceneText({CameraObject("Main Camera", 0, 0, 4),
                                SpriteObject("Shown", "pictures/red", 0, 0, "Default", 0),
                                SpriteObject("Far", "pictures/red", 100, 0, "Default", 0),
                                SpriteObject("Hidden", "pictures/red", 2, 0, "Default", 0),
                                SpriteObject("Off", "pictures/red", -2, 0, "Default", 0)}));
  world.LoadScene("S");
  // Both sprites are switched off before the step, so the frame read back has neither.
  world.Find("Hidden")->SetActive(false);
  GameObject::Find("Off")->GetComponent<SpriteRenderer>()->SetEnabled(false);
  world.Step();
  Bitmap screen = Screen();
  EXPECT_EQ(At(screen, 640, 400), kRed);
  // World x 2 is 200 pixels right of the centre at 640, and x -2 is 200 pixels left of it.
  EXPECT_EQ(At(screen, 840, 400), kBlack) << "inactive object";
  EXPECT_EQ(At(screen, 440, 400), kBlack) << "disabled renderer";
  // Four sprites but a total of two: the inactive and the disabled one count as neither drawn nor
  // culled. "Far" at x = 100 is culled, as the view ends 6.4 units from the centre.
  EXPECT_EQ(Render().lastFrame().renderersDrawn, 1);
  EXPECT_EQ(Render().lastFrame().renderersCulled, 1);
  EXPECT_TRUE(world.Find("Shown")->GetComponent<SpriteRenderer>()->isVisible);
  EXPECT_FALSE(world.Find("Far")->GetComponent<SpriteRenderer>()->isVisible);
}

}  // namespace
}  // namespace engine::test
