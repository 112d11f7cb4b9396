// Grid, row and column layouts, and content that grows to fit them.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "tests/engine/ui/ui_test_util.h"

namespace engine::test {
namespace {

// Joins n boxes named C0, C1 and so on into a JSON child list; n = 0 gives an empty string. From
// three children on, an inactive "Off" sits between C2 and C3, so a layout that counted it would
// push C3 and the later children one cell along.
std::string Children(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += Obj(Cat("C", std::to_string(i)), Box(0, 0, 10, 10), "");
    if (i == 2) s += Cat(",", Obj("Off", Box(0, 0, 10, 10), "", "", "\"active\": false"));  // ignored
  }
  return s;
}

struct Cell {
  int child;
  float left, top;  // canvas units: left edge, top edge (the grid spans 0..400 x 0..300)
};

// The name becomes part of the test's name, so it may hold only letters and digits. The settings
// are JSON members pasted after the shared ones, so they must not start or end with a comma.
struct GridCase {
  const char* name;
  const char* settings;
  std::vector<Cell> cells;
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, PlacesActiveChildrenInCells) {
  const GridCase& c = GetParam();
  auto u = MakeUiWorld(800, 600);
  // Cells 100 x 80, spacing 10 x 5, padding 20 left and 30 top; seven active children.
  u->Load(PixelCanvas("Canvas", Obj("Grid", Box(0, 0, 400, 300),
                                    std::string(R"({"type": "GridLayoutGroup", "cellSize": [100, 80], "spacing": [10, 5],
                                        "padding": {"left": 20, "top": 30}, )") + c.settings + "}",
                                    Children(7))));
  for (const Cell& cell : c.cells) {
    SCOPED_TRACE(Cat("C", std::to_string(cell.child)));
    RectTransform* rt = u->Rect(Cat("Canvas/Grid/C", std::to_string(cell.child)));
    ASSERT_NE(rt, nullptr);
    // The corners run bottom left, top left, top right, so k[1] gives the left and top edges, k[1]
    // to k[2] the width and k[0] to k[1] the height.
    Vector2 k[4];
    rt->GetWorldCorners(k);
    EXPECT_NEAR(k[1].x, cell.left, 1e-3f);
    EXPECT_NEAR(k[1].y, cell.top, 1e-3f);
    EXPECT_NEAR(k[2].x - k[1].x, 100, 1e-3f);
    EXPECT_NEAR(k[1].y - k[0].y, 80, 1e-3f);
  }
}

// Cells step 110 across (100 + 10) and 85 down (80 + 5), so columns start at 20, 130, 240 and row
// tops lie at 270, 185, 100. In the two-row case the fourth column starts at 350 and runs past the
// 400-wide grid without shrinking. In the centred case three columns take 320 of the 380 left by
// the padding, so half of the spare 60 moves the left edge to 20 + 30 = 50; three rows take 250 of
// 270, so the top drops by 10 to 260.
INSTANTIATE_TEST_SUITE_P(
    Settings, GridLayout,
    ::testing::Values(
        GridCase{"ThreeColumnsFromTheTopLeft", R"("constraint": "FixedColumnCount", "constraintCount": 3)",
                 {{0, 20, 270}, {2, 240, 270}, {4, 130, 185}, {6, 20, 100}}},
        GridCase{"FromTheTopRight", R"("constraint": "FixedColumnCount", "constraintCount": 3, "startCorner": "UpperRight")",
                 {{0, 240, 270}, {2, 20, 270}, {4, 130, 185}, {6, 240, 100}}},
        GridCase{"TwoRowsColumnsFirstFromTheBottom",
                 R"("constraint": "FixedRowCount", "constraintCount": 2, "startCorner": "LowerLeft", "startAxis": "Vertical")",
                 {{0, 20, 185}, {1, 20, 270}, {5, 240, 270}, {6, 350, 185}}},
        GridCase{"FlexibleCentred", R"("childAlignment": "MiddleCenter")",
                 {{0, 50, 260}, {2, 270, 260}, {6, 50, 90}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridLayoutCounts, FlexibleGridFitsAsManyCellsAsTheRectHolds) {
  auto u = MakeUiWorld(800, 600);
  u->Load(PixelCanvas("Canvas", Obj("Grid", Box(0, 0, 400, 300),
                                    R"({"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [0, 0]})", Children(5))));
  auto* grid = u->Get<GridLayoutGroup>("Canvas/Grid");
  int columns = 0, rows = 0;
  // Both counts come from the rectangle: 400 / 100 columns and 300 / 100 rows, although five
  // children would fill just two rows.
  grid->CellCounts(5, columns, rows);
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(rows, 3);
  // Children added by code are placed by the next layout pass.
  GameObject* extra = GameObject::Create("Extra", true);
  extra->transform()->SetParent(u->Find("Canvas/Grid")->transform(), false);
  // No frame is stepped here, so this call has to run the layout itself before the corners are
  // read.
  Canvas::ForceUpdateCanvases();
  Vector2 k[4];
  extra->rectTransform()->GetWorldCorners(k);
  EXPECT_NEAR(k[1].x, 100, 1e-3f);  // the sixth cell: second in the second row
  EXPECT_NEAR(k[1].y, 200, 1e-3f);
}

TEST(RowLayout, ContentSizeFitterGrowsWithTheRowOfPages) {
  auto u = MakeUiWorld(800, 600);
  std::string pages = Obj("P0", Box(0, 0, 300, 200), "") + "," + Obj("P1", Box(0, 0, 300, 200), "") + "," +
                      Obj("P2", Box(0, 0, 300, 200), "");
  u->Load(PixelCanvas("Canvas", Obj("Content", RectJson(0, 1, 0, 1, 0, 1, 0, 0, 10, 200),
                                    R"({"type": "HorizontalLayoutGroup", "spacing": 20, "padding": {"left": 10},
                                        "childAlignment": "MiddleLeft"},
                                       {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"})",
                                    pages)));
  RectTransform* content = u->Rect("Canvas/Content");
  EXPECT_NEAR(content->rect().width, 10 + 3 * 300 + 2 * 20, 1e-3f);
  // The left padding is 10 and each page adds 300 + 20. These are canvas positions, so the
  // content's left edge must stay at 0 while its width grows.
  const float lefts[3] = {10, 330, 650};
  for (int i = 0; i < 3; ++i) {
    Vector2 k[4];
    u->Rect(Cat("Canvas/Content/P", std::to_string(i)))->GetWorldCorners(k);
    EXPECT_NEAR(k[0].x, lefts[i], 1e-3f) << i;
    EXPECT_NEAR(k[2].x - k[0].x, 300, 1e-3f) << "an uncontrolled child keeps its width";
  }
  // A fourth page makes the content longer at the next frame.
  u->world().engine().Instantiate(u->Find("Canvas/Content/P0"), u->Find("Canvas/Content")->transform());
  // An ordinary frame, with no forced update, must notice the new child: 10 + 4 * 300 + 3 * 20 =
  // 1270.
  u->Step();
  EXPECT_NEAR(content->rect().width, 10 + 4 * 300 + 3 * 20, 1e-3f);
}

TEST(ColumnLayout, ControlledChildrenShareTheHeightAndFillTheWidth) {
  auto u = MakeUiWorld(800, 600);
  u->Load(PixelCanvas("Canvas", Obj("Column", Box(0, 0, 200, 400),
                                    R"({"type": "VerticalLayoutGroup", "spacing": 10, "childControlWidth": true,
                                        "childControlHeight": true, "childForceExpandWidth": true,
                                        "childForceExpandHeight": true})",
                                    Obj("A", Box(0, 0, 50, 100), "") + "," + Obj("B", Box(0, 0, 50, 100), ""))));
  Vector2 a[4], b[4];
  u->Rect("Canvas/Column/A")->GetWorldCorners(a);
  u->Rect("Canvas/Column/B")->GetWorldCorners(b);
  // 400 high: 100 + 100 preferred, 10 spacing, 190 left over shared: 195 each.
  EXPECT_NEAR(a[1].y, 400, 1e-3f);
  EXPECT_NEAR(a[1].y - a[0].y, 195, 1e-3f);
  // B's top is at 195 and its height is also 195, so the column is filled exactly down to 0.
  EXPECT_NEAR(b[1].y, 400 - 195 - 10, 1e-3f);
  EXPECT_NEAR(a[2].x - a[1].x, 200, 1e-3f);
}

}  // namespace
}  // namespace engine::test
