// The colouring screen and the album table at four screen shapes. On the colouring screen the
// drawing, every control, the palette and the promotion tile stay clear of one another (4:3 overlapped the palette and the drawing, 16:10
// the arrows and the drawing, 20:9 the previous arrow and the trash, the tile and a crayon).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/host/launch_settings.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "games/colouring/screen_fit.h"
#include "games/colouring/shapes_manager.h"
#include "kit/promo/push_controller.h"
#include "tests/games/colouring/colouring_world.h"

namespace Tintwell::test {
namespace {

struct Box {
  float minX, minY, maxX, maxY;
  bool Overlaps(const Box& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

Box ScreenBox(engine::GameObject* go) {
  engine::Vector2 c[4];
  go->rectTransform()->GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

struct ShapeCase {
  const char* label;
  int width, height;
};

bool Inside(const Box& b, const Box& area) {
  return b.minX >= area.minX - 0.5f && b.maxX <= area.maxX + 0.5f && b.minY >= area.minY - 0.5f &&
         b.maxY <= area.maxY + 0.5f;
}

// A world of one screen shape on the real content, reading the bundled promotion folder as the
// program does, with album 1 open and `scene` loaded, stepped until the promotion tile has
// arrived (the list is read on a worker thread).
struct SceneWithTile {
  SceneWithTile(const ShapeCase& c, const char* scene) : world(Options(c)) {
    engine::LaunchSettings::Current().promotionServer =
        "file://" + (std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content" / "remote").string() + "/";
    opened = ShapesManager::OpenAlbum(1);
    if (!opened) return;
    world.LoadScene(scene);
    world.StepUntil([&] {
      push = Push::PushController::instance();
      return push && push->itemObj.Get();
    }, 0.05, 300);
    world.Advance(0.5);
  }
  ~SceneWithTile() { engine::LaunchSettings::Current().promotionServer.clear(); }
  static engine::test::TestWorldOptions Options(const ShapeCase& c) {
    engine::test::TestWorldOptions options = RealContent();
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    return options;
  }
  engine::GameObject* Tile() const { return push ? push->itemObj.Get() : nullptr; }

  engine::test::TestWorld world;
  bool opened = false;
  Push::PushController* push = nullptr;
};

class ScreenFitTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenFitTest, TheDrawingAndEveryControlStayClearOfEachOther) {
  const ShapeCase& c = GetParam();
  SceneWithTile scene(c, "Game");
  ASSERT_TRUE(scene.opened);
  engine::test::TestWorld& world = scene.world;

  std::vector<std::pair<std::string, Box>> boxes;
  engine::GameObject* canvas = world.Find("Canvas");
  for (engine::Transform* child : canvas->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    if (!go->activeSelf()) continue;
    const std::string name = go->name();
    if (name == "whiteArea" || name == "TrashConfirmDialog" || name == "SavedToast" || name == "ZoomButtons") continue;
    boxes.emplace_back(name, ScreenBox(go));
  }
  for (const char* zoom : {"Canvas/ZoomButtons/ZoomInButton", "Canvas/ZoomButtons/ZoomOutButton"})
    boxes.emplace_back(zoom, ScreenBox(world.Find(zoom)));
  ASSERT_NE(scene.Tile(), nullptr) << "the promotion tile";
  boxes.emplace_back("promotion tile", ScreenBox(scene.Tile()));

  // The drawing itself, as the drawing camera shows it.
  engine::Camera* camera = world.Find("MiddleCamera")->GetComponent<engine::Camera>();
  const ScreenFit* fit = canvas->GetComponent<ScreenFit>();
  ASSERT_NE(fit, nullptr);
  const float half = fit->drawingUnits / 2;
  const engine::Vector3 low = camera->WorldToScreenPoint({-half, fit->drawingY - half, 0});
  const engine::Vector3 high = camera->WorldToScreenPoint({half, fit->drawingY + half, 0});
  const Box drawing{low.x, low.y, high.x, high.y};
  EXPECT_GT(drawing.maxY - drawing.minY, c.height * 0.4f) << "the drawing stays large";

  const Box screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [name, box] = boxes[i];
    EXPECT_FALSE(box.Overlaps(drawing)) << name << " covers the drawing";
    EXPECT_TRUE(Inside(box, screen)) << name << " leaves the screen";
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(box.Overlaps(boxes[j].second)) << name << " and " << boxes[j].first;
  }
}

// The album table at the same four shapes: the card (the pin board) is whole on the screen and
// clear of the arrows, the home button and the promotion tile; the page label, the thumbnails
// of the page shown (their drawings too) and the page dots are on its face, inside its frame.
// (It was part of a backdrop that covers the screen: cut at the sides at 4:3, at the top at 20:9
// with the page dots on its frame.)
class TableFitTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TableFitTest, TheCardIsWholeClearOfTheControlsAndCarriesTheTable) {
  const ShapeCase& c = GetParam();
  SceneWithTile scene(c, "Album");
  ASSERT_TRUE(scene.opened);
  engine::test::TestWorld& world = scene.world;
  ASSERT_NE(scene.Tile(), nullptr) << "the promotion tile";

  ASSERT_NE(world.Find("Canvas/Card"), nullptr) << "the card is a picture of its own";
  const Box card = ScreenBox(world.Find("Canvas/Card"));
  const Box screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
  EXPECT_TRUE(Inside(card, screen)) << "the card leaves the screen";
  EXPECT_GT(card.maxY - card.minY, c.height * 0.45f) << "the card stays large";
  const std::vector<std::pair<std::string, Box>> controls = {
      {"home button", ScreenBox(world.Find("Canvas/HomeButton"))},
      {"previous arrow", ScreenBox(world.Find("Canvas/PreviousButton"))},
      {"next arrow", ScreenBox(world.Find("Canvas/NextButton"))},
      {"promotion tile", ScreenBox(scene.Tile())}};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_FALSE(controls[i].second.Overlaps(card))
        << controls[i].first << " covers the card: its y " << controls[i].second.minY << ".." << controls[i].second.maxY
        << ", x " << controls[i].second.minX << ".." << controls[i].second.maxX << "; the card's y " << card.minY << ".."
        << card.maxY << ", x " << card.minX << ".." << card.maxX;
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(controls[i].second.Overlaps(controls[j].second)) << controls[i].first << " and " << controls[j].first;
  }

  // The face: the card less its frame (28 of its 1620 authored units at each side).
  const float frame = (card.maxX - card.minX) * 28.0f / 1620.0f;
  const Box face{card.minX + frame, card.minY + frame, card.maxX - frame, card.maxY - frame};
  std::vector<std::pair<std::string, engine::GameObject*>> carried = {{"page label", world.Find("Canvas/PageLabel")}};
  for (const char* thumb : {"Shape-1", "Shape-2", "Shape-3"}) {
    engine::GameObject* card3 = world.Find(std::string("Canvas/Slider/Content/Group-01/") + thumb);
    ASSERT_NE(card3, nullptr) << thumb;
    carried.emplace_back(thumb, card3);
    engine::GameObject* drawing = card3->FindChild("Content")->transform()->GetChild(0)->gameObject();
    carried.emplace_back(std::string(thumb) + "'s drawing", drawing);
  }
  int dots = 0;
  for (engine::Transform* dot : world.Find("Canvas/Pointers")->transform()->children())
    if (dot->gameObject()->activeInHierarchy()) carried.emplace_back(dot->gameObject()->name(), dot->gameObject()), ++dots;
  EXPECT_GE(dots, 2) << "the first album has several pages";
  for (const auto& [name, go] : carried) EXPECT_TRUE(Inside(ScreenBox(go), face)) << name << " is not on the card's face";
  for (const auto& [name, go] : carried) {
    if (name != "page label" && name.rfind("Pointer", 0) != 0) continue;
    for (const char* thumb : {"Shape-1", "Shape-2", "Shape-3"}) {
      const Box thumbnail = ScreenBox(world.Find(std::string("Canvas/Slider/Content/Group-01/") + thumb));
      EXPECT_FALSE(ScreenBox(go).Overlaps(thumbnail)) << name << " and " << thumb;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableFitTest,
                         ::testing::Values(ShapeCase{"FourByThree", 1024, 768}, ShapeCase{"SixteenByTen", 1280, 800},
                                           ShapeCase{"SixteenByNine", 1920, 1080}, ShapeCase{"TwentyByNine", 2400, 1080}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.label); });

// The drawing's working copy is what the drawing camera shows, over the paper: the drawings'
// canvas is on the layer that camera draws (on another layer nothing drew it at all).
TEST(ColouringScreenDrawing, TheWorkingCopyIsDrawnOverThePaper) {
  engine::test::TestWorldOptions options = RealContent();
  options.screenWidth = 1280;
  options.screenHeight = 800;
  engine::test::TestWorld world(options);
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  world.LoadScene("Game");
  world.Advance(0.3);
  const std::shared_ptr<engine::Texture> texture = ShapesManager::SelectedHistory()->Texture();
  ASSERT_NE(texture, nullptr);
  std::vector<std::uint8_t> red(texture->pixels().rgba.size());
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 1] = 0, red[i + 2] = 0, red[i + 3] = 255;
  ASSERT_TRUE(texture->SetPixels(red));
  world.Step();

  engine::Camera* camera = world.Find("MiddleCamera")->GetComponent<engine::Camera>();
  const ScreenFit* fit = world.Find("Canvas")->GetComponent<ScreenFit>();
  ASSERT_NE(fit, nullptr);
  engine::Bitmap frame;
  ASSERT_TRUE(engine::RenderSystem::Current()->ReadPixels(frame));
  // The centre and points a third of the way to two corners of the drawing, on screen.
  for (const engine::Vector2 at : {engine::Vector2{0, 0}, engine::Vector2{-1.2f, 1.2f}, engine::Vector2{1.2f, -1.2f}}) {
    const engine::Vector3 p = camera->WorldToScreenPoint({at.x, fit->drawingY + at.y, 0});
    const std::uint8_t* px = frame.Pixel(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
    EXPECT_GT(px[0], 230) << "at " << at.x << ", " << at.y;
    EXPECT_LT(px[1], 30) << "at " << at.x << ", " << at.y;
    EXPECT_LT(px[2], 30) << "at " << at.x << ", " << at.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitTest,
                         ::testing::Values(ShapeCase{"FourByThree", 1024, 768}, ShapeCase{"SixteenByTen", 1280, 800},
                                           ShapeCase{"SixteenByNine", 1920, 1080}, ShapeCase{"TwentyByNine", 2400, 1080}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace Tintwell::test
