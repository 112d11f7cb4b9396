// The album table: the real "Album" scene over an album opened from small test drawings. Its
// pages, dots, label and buttons; paging by buttons, keys, dots and swipes; the thumbnails
// showing the working copies; a tap opening the tapped drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "games/colouring/group.h"
#include "games/colouring/pointer.h"
#include "games/colouring/scroll_slider.h"
#include "games/colouring/shape.h"
#include "games/colouring/shapes_table.h"
#include "games/colouring/table_fit.h"
#include "games/colouring/table_shape.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/image/image_codec.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/text.h"
#include "tests/games/colouring/colouring_world.h"

namespace Tintwell::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// A drawing: an outline frame around one white region.
const std::vector<std::string> kDrawing = {
    "##########", "#........#", "#........#", "#........#", "#........#",
    "#........#", "#........#", "#........#", "#........#", "##########"};

// Corners 0 and 2 lie opposite each other, so half their sum is the middle of the rect. The result
// is in world space with y pointing up; callers that need a position from the top of the screen
// must flip it.
Vector2 WorldCentre(const GameObject* go) {
  Vector2 c[4];
  go->rectTransform()->GetWorldCorners(c);
  return (c[0] + c[2]) * 0.5f;
}

// The steps have a fixed order: the album is written and opened first, then the table scene is
// loaded, which builds its pages from the open album. Changes made through Album() between the two
// calls therefore show up in the table. One open album can serve several LoadTable calls in a
// test.
class TableTest : public ColouringWorld {
 public:
  // Writes an album of `drawings` drawings as ShapesManager1 and opens it (as the album choice
  // does before it loads the table).
  void OpenAlbum(int drawings) {
    // Collects the JSON entries of the album's list. For two drawings it holds {"sprite":
    // "picture/table_test/1"}, {"sprite": "picture/table_test/2"}, naming the pictures without
    // their file ending.
    std::string shapes;
    for (int i = 0; i < drawings; ++i) {
      // File names count from 1 while the loop counts from 0, so shapes[0] of the album is picture
      // 1.png and belongs to Shape-1. Each drawing gets its own file, although the pixels are the
      // same, so that each has a separate asset.
      const std::string path = "picture/table_test/" + std::to_string(i + 1) + ".png";
      std::filesystem::create_directories((world.contentDir() / path).parent_path());
      ASSERT_TRUE(engine::SavePng(Picture(kDrawing), world.contentDir() / path));
      // The separator goes in front of each entry but the first, which leaves no trailing comma in
      // the JSON.
      shapes += std::string(i ? ", " : "") + R"({"sprite": "picture/table_test/)" + std::to_string(i + 1) + "\"}";
    }
    world.WriteContent("prefabs/ShapesManager1.json",
                       R"({"version": 1, "kind": "prefab", "root": {"name": "ShapesManager1", "components": [
        {"type": "Tintwell.ShapesManager", "albums": [{"shapes": [)" + shapes + "]}]}]}}");
    world.WriteContent("prefabs/ShapesCanvas.json", R"({"version": 1, "kind": "prefab", "root": {
        "name": "ShapesCanvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"},
        {"type": "Tintwell.ShapesCanvas", "shapesContainer": "./Shapes", "shapePrefab": "prefabs/ShapeImage"}],
        "children": [{"name": "Shapes", "rect": {"stretch": true}}]}})");
    world.WriteContent("prefabs/ShapeImage.json", R"({"version": 1, "kind": "prefab", "root": {
        "name": "ShapeImage", "rect": {"sizeDelta": [512, 512]}, "components": [{"type": "Image"}]}})");
    // The content files above must exist by now, and the number passed here matches the one in the
    // name ShapesManager1.
    ASSERT_TRUE(ShapesManager::OpenAlbum(1));
    world.Step();
  }

  // Takes the slider afresh from the scene just loaded, so a test may call this repeatedly; a
  // slider pointer saved from an earlier load must not be used afterwards.
  void LoadTable(const std::string& scene = "Album") {
    world.LoadScene(scene);
    world.Step();
    slider = ScrollSlider::Current();
    ASSERT_NE(slider, nullptr);
    world.Advance(0.2);  // the first lerp has brought the content to its page
  }

  void OpenTable(int drawings) {
    OpenAlbum(drawings);
    LoadTable();
  }

  // Gives the live album, not a copy: tests edit it to prepare a table and read back what paging
  // stored. It needs a successful OpenAlbum first, because neither the manager nor the selected
  // album is checked for null.
  static ShapesManager::Album& Album() { return *ShapesManager::Instance()->SelectedAlbum(); }
  static bool Interactable(const char* button) {
    return GameObject::Find(button)->GetComponent<engine::Button>()->interactable;
  }
  static std::string Label() { return GameObject::Find("Canvas/PageLabel/Text")->GetComponent<engine::Text>()->text; }
  // Pages count from 0 here but dots are named from 1, so page 0 reads the picture of Pointer-01.
  static std::string DotPicture(int page) {
    const GameObject* dot = GameObject::Find("Canvas/Pointers/" + Group::PageName("Pointer-", page + 1));
    return dot->GetComponent<engine::Image>()->sprite->name;
  }
  // The page whose centre is at the slider's centre (within the lerp's end distance, in screen
  // pixels), or -1.
  int CentredPage() const {
    const float centre = WorldCentre(slider->gameObject()).x;
    // The snap distance is in the slider's own units while the centres are in screen pixels, so it
    // is multiplied by the slider's scale before they are compared. The extra 0.01 absorbs float
    // rounding.
    const float scale = slider->gameObject()->transform()->lossyScale().x;
    for (std::size_t i = 0; i < slider->groups.size(); ++i)
      if (std::fabs(WorldCentre(slider->groups[i]->gameObject()).x - centre) <= ScrollSlider::kSnapDistance * scale + 0.01f)
        return static_cast<int>(i);
    // Reached when the strip rests between two pages or there are no pages, so a test expecting a
    // real page index fails.
    return -1;
  }
  // Lets the movement to a page run to its end. The page index, label and buttons can be read
  // without it where a test only cares which page was chosen; CentredPage() needs it after a page
  // change.
  void Settle() { world.Advance(1.5); }

  // A finger along the slider's middle from x0 to x1 (screen pixels from the left) in `frames`
  // equal moves, then held still for `holdFrames` frames and lifted.
  void Swipe(float x0, float x1, int frames, int holdFrames) {
    const float y = 400;
    world.FingerDown(1, {x0, y});
    // The press gets a frame of its own, so the first move is seen as a drag from x0.
    world.Step();
    for (int f = 1; f <= frames; ++f) {
      // Each position is worked out from x0 instead of being added to the last one, so the final
      // move lands exactly on x1. Swipe(800, 620, 3, 0) goes through 740, 680 and 620.
      world.FingerMove(1, {x0 + (x1 - x0) * static_cast<float>(f) / static_cast<float>(frames), y});
      world.Step();
    }
    // Frames without movement let the drag speed die down before the release. With holdFrames 0
    // the finger lifts straight after the last move, while the speed is still high.
    for (int f = 0; f < holdFrames; ++f) world.Step();
    world.FingerUp(1);
    // The release is handled in this frame, so callers can read the chosen page as soon as Swipe
    // returns.
    world.Step();
  }

  void TapObject(const std::string& path) {
    const Vector2 c = WorldCentre(world.Find(path));
    // World y runs up from the bottom and the tap position runs down from the top, hence the flip:
    // on a screen 800 high, a centre at y 300 is tapped at 500.
    world.TapScreen({c.x, static_cast<float>(world.engine().screenHeight()) - c.y});
  }

  // Null until LoadTable has run. The scene owns the slider; this is only a pointer to it.
  ScrollSlider* slider = nullptr;
};

// ---- building ----------------------------------------------------------------------------------

TEST_F(TableTest, SevenDrawingsThreeToAPageMakeThreePagesThreeDotsAndNumberedThumbnails) {
  OpenTable(7);
  GameObject* content = world.Find("Canvas/Slider/Content");
  ASSERT_EQ(content->transform()->childCount(), 3u);
  // Seven drawings at three to a page give 3 + 3 + 1: the last page holds just what is left, with
  // no empty thumbnails to fill it up.
  const std::size_t perPage[] = {3, 3, 1};
  // Runs on across the pages and is not reset for each, so page 2 must hold Shape-4 to Shape-6 and
  // page 3 only Shape-7.
  int id = 1;
  for (int g = 0; g < 3; ++g) {
    GameObject* page = content->transform()->GetChild(static_cast<std::size_t>(g))->gameObject();
    EXPECT_EQ(page->name(), Group::PageName("Group-", g + 1));
    EXPECT_TRUE(page->CompareTag("Group"));
    // The index counts from 0 while the name counts from 1: Group-01 has Index 0.
    EXPECT_EQ(page->GetComponent<Group>()->Index, g);
    ASSERT_EQ(page->transform()->childCount(), perPage[g]) << page->name();
    for (engine::Transform* t : page->transform()->children()) {
      EXPECT_EQ(t->gameObject()->name(), "Shape-" + std::to_string(id));
      EXPECT_EQ(t->gameObject()->GetComponent<TableShape>()->ID, id);
      ++id;
    }
  }
  EXPECT_EQ(world.Find("Canvas/Slider/Content/Group-01")->name(), "Group-01");
  GameObject* dots = world.Find("Canvas/Pointers");
  ASSERT_EQ(dots->transform()->childCount(), 3u);
  for (int g = 0; g < 3; ++g) {
    GameObject* dot = dots->transform()->GetChild(static_cast<std::size_t>(g))->gameObject();
    EXPECT_EQ(dot->name(), "Pointer-0" + std::to_string(g + 1));
    EXPECT_TRUE(dot->CompareTag("Pointer"));
    // Follows the dot's link to its page, which is what a tap on the dot uses to choose where to
    // go.
    EXPECT_EQ(dot->GetComponent<Pointer>()->group->Index, g);
  }
  // This check is fatal because the next line reads element 6, which exists only if all seven
  // thumbnails were registered.
  ASSERT_EQ(ShapesTable::state().shapes.size(), 7u);
  EXPECT_EQ(ShapesTable::state().shapes[6]->gameObject()->name(), "Shape-7");

  EXPECT_EQ(slider->groups.size(), 3u);
  EXPECT_EQ(slider->pointers.size(), 3u);
  EXPECT_EQ(slider->currentGroupIndex, 0);
  // The label counts pages from 1, unlike currentGroupIndex, which is 0 here.
  EXPECT_EQ(Label(), "1/3");
  EXPECT_EQ(DotPicture(0), "dot_on");
  EXPECT_EQ(DotPicture(1), "dot_off");
  EXPECT_EQ(CentredPage(), 0) << "the first lerp has placed the first page";
}

TEST_F(TableTest, APageIsOneSliderWideAndThePagesLieSideBySide) {
  OpenTable(7);
  const float width = slider->gameObject()->rectTransform()->size().x;
  const engine::GridLayoutGroup* strip = world.Find("Canvas/Slider/Content")->GetComponent<engine::GridLayoutGroup>();
  EXPECT_FLOAT_EQ(strip->cellSize.x, width);
  EXPECT_FLOAT_EQ(strip->spacing.x, width * 0.3f);
  const float scale = slider->gameObject()->transform()->lossyScale().x;
  const float pitch = WorldCentre(slider->groups[1]->gameObject()).x - WorldCentre(slider->groups[0]->gameObject()).x;
  // From one page centre to the next is one page width plus the gap of 0.3 widths, so 1.3 widths,
  // turned into screen pixels by the scale. Half a pixel is allowed for rounding.
  EXPECT_NEAR(pitch, 1.3f * width * scale, 0.5f);
  // Three cards of one page fit on the screen.
  for (const char* card : {"Shape-1", "Shape-3"}) {
    // The first and last cards of the page are enough: if the left edge of one and the right edge
    // of the other are on the screen, the card between them is too.
    Vector2 c[4];
    world.Find(card)->rectTransform()->GetWorldCorners(c);
    EXPECT_GE(c[0].x, 0) << card;
    EXPECT_LE(c[2].x, 1280) << card;
  }
}

TEST_F(TableTest, WithoutAShapesManagerNothingIsBuiltAndTheButtonsAreOff) {
  // The capture has to start before the table loads, since the warning is logged during the load.
  // No album is opened in this test, so Album() must not be used here.
  engine::Log::Capture log;
  LoadTable();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No groups found"));
  EXPECT_EQ(world.Find("Canvas/Slider/Content")->transform()->childCount(), 0u);
  EXPECT_TRUE(ShapesTable::state().shapes.empty());
  EXPECT_FALSE(Interactable("NextButton"));
  EXPECT_FALSE(Interactable("PreviousButton"));
  world.Key(engine::KeyCode::RightArrow);  // nothing to page: no crash, nothing changes
  EXPECT_EQ(slider->currentGroupIndex, 0);
}

TEST_F(TableTest, TheDrawingInAThumbnailKeepsNoTapHandlerOfItsTemplate) {
  // A template such as the colouring screen's drawing: its handlers must not take the taps.
  world.WriteContent("prefabs/TableShapeImage.json", R"({"version": 1, "kind": "prefab", "root": {
      "name": "TableShapeImage", "rect": {"stretch": true}, "components": [{"type": "Image"},
      {"type": "EventTrigger"}, {"type": "Tintwell.Shape"}, {"type": "Button"}]}})");
  // An empty scene is enough as the target of the tap; the test only looks at the name of the
  // active scene.
  world.WriteContent("scenes/Game.json", R"({"version": 1, "kind": "scene", "objects": []})");
  OpenTable(4);
  GameObject* content = world.Find("Shape-2")->FindChild("Content");
  ASSERT_EQ(content->transform()->childCount(), 1u);
  GameObject* drawing = content->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(drawing->activeSelf());
  // Only the handlers are removed from the copied template. The image has to stay, as it is what
  // shows the drawing.
  EXPECT_NE(drawing->GetComponent<engine::Image>(), nullptr);
  EXPECT_EQ(drawing->GetComponent<engine::EventTrigger>(), nullptr);
  EXPECT_EQ(drawing->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(drawing->GetComponent<engine::Button>(), nullptr);
  EXPECT_TRUE(drawing->GetComponent<engine::Image>()->preserveAspect);

  TapObject("Shape-2");
  world.Step();
  EXPECT_EQ(world.engine().activeScene()->name(), "Game") << "the thumbnail's own button took the tap";
}

TEST_F(TableTest, ThumbnailsShowTheWorkingCopiesWithTheirColours) {
  AllowBrushes();
  OpenAlbum(4);
  // Colour drawing 2 before the table opens, as a child does on the colouring screen.
  fill->Fill(Album().shapes[1].history.Texture(), {4, 4}, kRed, kWhite, false, false);
  world.Step();
  LoadTable();

  for (int i = 0; i < 4; ++i) {
    const GameObject* drawing = world.Find("Shape-" + std::to_string(i + 1))->FindChild("Content")->transform()->GetChild(0)->gameObject();
    const std::shared_ptr<engine::Sprite>& shown = drawing->GetComponent<engine::Image>()->sprite;
    ASSERT_NE(shown, nullptr) << "thumbnail " << i + 1;
    // This compares texture identity, not pixels. Sharing the same texture is what lets later
    // painting appear in the thumbnail without building the table again.
    EXPECT_EQ(shown->texture(), Album().shapes[static_cast<std::size_t>(i)].history.Texture())
        << "thumbnail " << i + 1 << " shares its drawing's working copy";
    const auto asset = engine::Assets::Load<engine::Sprite>("picture/table_test/" + std::to_string(i + 1));
    ASSERT_NE(asset, nullptr);
    // The second half of the rule: the working copy must be a texture apart from the loaded asset,
    // or colouring would change the original picture.
    EXPECT_NE(shown->texture(), asset->texture()) << "thumbnail " << i + 1 << " is not the drawing asset";
  }

  engine::Bitmap frame;
  world.Step();
  ASSERT_TRUE(engine::RenderSystem::Current()->ReadPixels(frame));
  auto pixelAt = [&](const char* thumbnail) {
    const Vector2 c = WorldCentre(world.Find(thumbnail)->FindChild("Content"));
    // Bitmap rows run from the top and world y from the bottom, so the row is mirrored. The extra
    // 1 keeps it in range: y 0 maps to the last row, height - 1.
    return frame.Pixel(static_cast<int>(c.x), frame.height - 1 - static_cast<int>(c.y));
  };
  const std::uint8_t* coloured = pixelAt("Shape-2");
  // The bytes are red, green and blue in that order. The limits of 230 and 30 leave some room
  // around pure red instead of asking for exact values.
  EXPECT_GT(coloured[0], 230);
  EXPECT_LT(coloured[1], 30);
  EXPECT_LT(coloured[2], 30);
  const std::uint8_t* plain = pixelAt("Shape-1");
  // Green and blue are the telling channels here, because red is high in white and in red paint
  // alike.
  EXPECT_GT(plain[1], 230) << "an uncoloured drawing stays white";
  EXPECT_GT(plain[2], 230);

  // Colour is live: painting the working copy while the table is shown shows at once.
  fill->Fill(Album().shapes[0].history.Texture(), {4, 4}, kBlue, kWhite, false, false);
  world.Step();
  world.Step();
  ASSERT_TRUE(engine::RenderSystem::Current()->ReadPixels(frame));
  const std::uint8_t* painted = pixelAt("Shape-1");
  // Low red rules out the white that was there before, and high blue rules out a black or empty
  // pixel.
  EXPECT_LT(painted[0], 30);
  EXPECT_GT(painted[2], 230);
}

TEST_F(TableTest, AMissingWorkingCopyIsLogged) {
  OpenAlbum(2);
  // Index 1 is drawing 2. The reference is emptied after the album opens and before the table
  // loads, so the table meets the gap while it builds its thumbnails.
  Album().shapes[1].history.imageReference.Reset();
  engine::Log::Capture log;
  LoadTable();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "instance is null"));
  // The count of 2 includes the drawing without a picture: its thumbnail is still made and
  // registered, so numbering and paging stay intact.
  EXPECT_EQ(ShapesTable::state().shapes.size(), 2u) << "the other thumbnails are still made";
}

// ---- paging ------------------------------------------------------------------------------------

TEST_F(TableTest, ButtonsFollowThePageAndThePageCount) {
  // The counts cover a full last page, a partly filled one and a single page. Four drawings make
  // two pages, so page 1 is the last and Next is off; three fill exactly one page, so both buttons
  // are off.
  struct Case {
    int drawings, page;
    bool previous, next;
    const char* label;
  } cases[] = {{7, 0, false, true, "1/3"}, {7, 1, true, true, "2/3"}, {7, 2, true, false, "3/3"},
               {4, 1, true, false, "2/2"}, {3, 0, false, false, "1/1"}, {1, 0, false, false, "1/1"}};
  OpenAlbum(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawings) + " drawings, page " + std::to_string(c.page));
    // The cases are listed with falling counts because the one open album is cut down from case to
    // case. A larger count after a smaller one would append blank shapes without a picture.
    Album().shapes.resize(static_cast<std::size_t>(c.drawings));
    // The table opens on the page of this drawing, and paging changes it: the third case leaves it
    // at 6. Without the reset the next case would not start on page 0, and 6 would lie outside its
    // four drawings.
    Album().lastSelectedShape = 0;
    LoadTable();
    for (int i = 0; i < c.page; ++i) slider->GoToNextGroup();
    Settle();
    EXPECT_EQ(slider->currentGroupIndex, c.page);
    EXPECT_EQ(Interactable("PreviousButton"), c.previous);
    EXPECT_EQ(Interactable("NextButton"), c.next);
    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(CentredPage(), c.page);
  }
}

TEST_F(TableTest, NextOnTheLastPageShowsTheFirstWithLoopAndStaysWithout) {
  OpenTable(7);
  TapObject("Canvas/NextButton");
  // The second tap does not wait for the movement to end; the index still goes from 0 to 1 to 2.
  TapObject("Canvas/NextButton");
  Settle();
  ASSERT_EQ(slider->currentGroupIndex, 2);
  slider->GoToNextGroup();  // the button is off on the last page; the key and code still page
  Settle();
  EXPECT_EQ(slider->currentGroupIndex, 0);
  EXPECT_EQ(CentredPage(), 0);
  EXPECT_EQ(Label(), "1/3");
  EXPECT_EQ(DotPicture(0), "dot_on");
  EXPECT_EQ(DotPicture(2), "dot_off");
  slider->GoToPreviousGroup();
  Settle();
  EXPECT_EQ(slider->currentGroupIndex, 2) << "previous on the first page goes round to the last";

  // Turned off while the last page is showing, so the next call meets the end of the strip at
  // once.
  slider->loop = false;
  slider->GoToNextGroup();
  Settle();
  EXPECT_EQ(slider->currentGroupIndex, 2);
  EXPECT_EQ(CentredPage(), 2);
  // One call more than needed: 2 to 1, 1 to 0, and the third must stay at 0 instead of going round
  // to the last page.
  for (int i = 0; i < 3; ++i) slider->GoToPreviousGroup();
  EXPECT_EQ(slider->currentGroupIndex, 0);
}

TEST_F(TableTest, ArrowKeysTurnPagesWithTheClickSound) {
  OpenTable(7);
  engine::AudioSource* click = world.Find("SoundManager/ButtonClick")->GetComponent<engine::AudioSource>();
  // Shows the sound is silent beforehand, so that hearing it after the key press proves the key
  // started it.
  ASSERT_FALSE(click->isPlaying());
  world.Key(engine::KeyCode::RightArrow);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(slider->currentGroupIndex, 1);
  world.Key(engine::KeyCode::RightArrow);
  Settle();
  EXPECT_EQ(CentredPage(), 2);
  EXPECT_EQ(Label(), "3/3");
  world.Key(engine::KeyCode::LeftArrow);
  Settle();
  EXPECT_EQ(slider->currentGroupIndex, 1);
  EXPECT_EQ(CentredPage(), 1);
}

TEST_F(TableTest, TappingADotGoesToItsPage) {
  OpenTable(7);
  TapObject("Canvas/Pointers/Pointer-03");
  // The index changes with the tap itself, while the strip only gets there after Settle().
  EXPECT_EQ(slider->currentGroupIndex, 2);
  EXPECT_TRUE(world.Find("SoundManager/ButtonClick")->GetComponent<engine::AudioSource>()->isPlaying());
  Settle();
  EXPECT_EQ(CentredPage(), 2);
  EXPECT_EQ(DotPicture(2), "dot_on");
  EXPECT_EQ(DotPicture(0), "dot_off");
  EXPECT_EQ(Label(), "3/3");
  TapObject("Canvas/Pointers/Pointer-02");
  EXPECT_EQ(slider->currentGroupIndex, 1);

  slider->PointerButtonEvent(nullptr);  // a dot without a page changes nothing
  EXPECT_EQ(slider->currentGroupIndex, 1);
}

TEST_F(TableTest, OnlyTheCurrentPageAndItsNeighboursShowTheirThumbnails) {
  OpenTable(12);  // four pages
  // Looks at the page's first thumbnail and its own active flag; that one thumbnail stands for the
  // whole page.
  auto shown = [&](int page) {
    return slider->groups[static_cast<std::size_t>(page)]->transform()->GetChild(0)->gameObject()->activeSelf();
  };
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(2));
  // Page 3 counts as no neighbour of page 0, although with looping on, going back from page 0
  // leads there.
  EXPECT_FALSE(shown(3));
  slider->GoToNextGroup();
  slider->GoToNextGroup();
  // Now on page 2, so pages 1 to 3 show. This is read without Settle(): the thumbnails switch when
  // the page changes, not when the strip arrives.
  EXPECT_FALSE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(3));
}

TEST_F(TableTest, ASlowSwipeReleasedBetweenPagesSettlesOnTheNearerPage) {
  OpenTable(7);
  const float scale = slider->gameObject()->transform()->lossyScale().x;
  // Pages lie 1.3 slider widths apart, so half the way is 0.65 widths, scaled to screen pixels
  // because the finger moves in those.
  const float halfPitch = 0.65f * slider->gameObject()->rectTransform()->size().x * scale;  // screen pixels
  // Past half the way to the next page, slowly, held still before the release.
  // (Between the arrow buttons at the screen's sides.)
  Swipe(1100, 1100 - (halfPitch + 80), 200, 3);
  EXPECT_LT(std::fabs(slider->dragVelocity.x), ScrollSlider::kSwipeSpeed);
  // Read before Settle(): the release itself picks the nearer page, and the strip then moves to
  // it.
  EXPECT_EQ(slider->currentGroupIndex, 1);
  Settle();
  EXPECT_EQ(CentredPage(), 1);

  // Short of half the way back: the same page comes back.
  Swipe(160, 160 + (halfPitch - 120), 160, 3);
  EXPECT_EQ(slider->currentGroupIndex, 1);
  Settle();
  EXPECT_EQ(CentredPage(), 1);

  // A swipe does not tap: no drawing was opened.
  EXPECT_FALSE(TableShape::state().selectedShape);
}

TEST_F(TableTest, AFastSwipeTurnsOnePageEvenWhenShort) {
  OpenTable(7);
  Swipe(800, 620, 3, 0);  // 60 px a frame: far beyond the swipe speed, a short way
  // The sign gives the direction: a finger moving left has negative speed and brings the next
  // page, and the swipe to the right below brings the previous one.
  EXPECT_LT(slider->dragVelocity.x, -ScrollSlider::kSwipeSpeed);
  EXPECT_EQ(slider->currentGroupIndex, 1);
  EXPECT_TRUE(world.Find("SoundManager/ButtonClick")->GetComponent<engine::AudioSource>()->isPlaying());
  Settle();
  EXPECT_EQ(CentredPage(), 1);
  Swipe(400, 580, 3, 0);
  EXPECT_EQ(slider->currentGroupIndex, 0);
  Settle();
  EXPECT_EQ(CentredPage(), 0);
  // The same short way slowly: the page stays.
  Swipe(800, 620, 40, 6);
  // The same 180 pixels over 40 frames are only 4.5 a frame, and six still frames follow. So
  // distance decides instead of speed, and 180 pixels are less than half the way to the next page.
  EXPECT_EQ(slider->currentGroupIndex, 0);
}

TEST_F(TableTest, WideScreensMoveTheSliderAndThePreviousButtonIn) {
  // Set before the table is loaded, so the first layout already sees the wide screen.
  world.engine().SetScreenSize(2200, 1000);
  OpenTable(4);
  // The slider sits 26 units right of the card's centre, in the card's units (the card is
  // scaled to fit the screen and carries the slider with it).
  const TableFit* fit = world.Find("Canvas")->GetComponent<TableFit>();
  ASSERT_NE(fit, nullptr);
  const Vector2 card = world.Find("Canvas/Card")->rectTransform()->anchoredPosition;
  const Vector2 at = slider->gameObject()->rectTransform()->anchoredPosition;
  EXPECT_NEAR(at.x - card.x, 26 * fit->cardScale(), 1e-3f);
  EXPECT_NEAR(at.y - card.y, 0, 1e-3f);
  EXPECT_LT(fit->cardScale(), 1.0f) << "a 2.2 : 1 screen has too little height for the whole card";
  EXPECT_EQ(world.Find("Canvas/PreviousButton")->rectTransform()->anchoredPosition, (Vector2{53, 0}));
}

TEST_F(TableTest, AnAspectChangeLaysTheGridsOutAgainAndKeepsThePageCentred) {
  OpenTable(7);
  slider->GoToNextGroup();
  Settle();
  world.engine().SetScreenSize(1000, 800);
  world.Step();
  // Read after the resize and a frame, so the cell sizes below are compared with the new width and
  // not the one from before.
  const float width = slider->gameObject()->rectTransform()->size().x;
  EXPECT_FLOAT_EQ(world.Find("Canvas/Slider/Content")->GetComponent<engine::GridLayoutGroup>()->cellSize.x, width);
  EXPECT_FLOAT_EQ(world.Find("Canvas/Pointers")->GetComponent<engine::GridLayoutGroup>()->cellSize.x, width * 0.03f);
  Settle();
  EXPECT_EQ(slider->currentGroupIndex, 1);
  EXPECT_EQ(CentredPage(), 1);
}

// ---- opening a drawing and the page kept in the album -------------------------------------------

TEST_F(TableTest, TappingTheThirdThumbnailOfAPageOpensThatDrawing) {
  world.WriteContent("scenes/Game.json", R"({"version": 1, "kind": "scene", "objects": []})");
  OpenTable(7);
  slider->GoToNextGroup();
  Settle();
  // Page index 1 starts at drawing index 1 * 3 = 3, which is Shape-4.
  ASSERT_EQ(Album().lastSelectedShape, 3) << "the page change names the page's first drawing";
  TapObject("Shape-6");
  ASSERT_TRUE(TableShape::state().selectedShape);
  // IDs count from 1 and lastSelectedShape from 0, so Shape-6 appears as 6 here and as 5 in the
  // album below.
  EXPECT_EQ(TableShape::state().selectedShape->ID, 6);
  world.Step();
  EXPECT_EQ(world.engine().activeScene()->name(), "Game");
  EXPECT_EQ(Album().lastSelectedShape, 5) << "leaving the table does not move it";
}

TEST_F(TableTest, ThePageChangeKeepsADrawingOfThatPageAndTheTableOpensAtItsPage) {
  OpenTable(7);
  Album().lastSelectedShape = 2;
  slider->GoToCurrentGroup();  // the same page again
  // Index 2 is the third drawing and still lies on page 0, so it is kept and not replaced by the
  // page's first drawing, index 0.
  EXPECT_EQ(Album().lastSelectedShape, 2);
  slider->GoToNextGroup();
  // Index 2 is not on the new page, so that page's first drawing takes its place: 3 here and 6 on
  // the page after.
  EXPECT_EQ(Album().lastSelectedShape, 3);
  slider->GoToNextGroup();
  EXPECT_EQ(Album().lastSelectedShape, 6);

  // Back from the colouring screen after drawing 5: the table opens on its page.
  Album().lastSelectedShape = 4;
  LoadTable();
  // Index 4 at three to a page gives 4 / 3 = 1, the second page.
  EXPECT_EQ(slider->currentGroupIndex, 1);
  EXPECT_EQ(Label(), "2/3");
  EXPECT_EQ(CentredPage(), 1);
  // Opening at the page must not reset the choice to its first drawing, index 3.
  EXPECT_EQ(Album().lastSelectedShape, 4);
}

TEST_F(TableTest, TheSecondSetHasTheSameTableAndGoesBackToItsOwnAlbumChoice) {
  OpenAlbum(5);
  LoadTable("AlbumB");
  EXPECT_EQ(slider->groups.size(), 2u);
  EXPECT_EQ(Label(), "1/2");
  const engine::Button* home = world.Find("Canvas/HomeButton")->GetComponent<engine::Button>();
  EXPECT_TRUE(home->onClick.BindsMethod("LoadSelectAlbumSceneB"));
  // Checks that the two method names are told apart: the home button of this set must not be bound
  // to the other set's choice as well.
  EXPECT_FALSE(home->onClick.BindsMethod("LoadSelectAlbumScene"));
}

TEST_F(TableTest, TheBackKeyLeadsToTheAlbumChoiceOfItsSet) {
  OpenAlbum(2);
  const std::pair<const char*, const char*> cases[] = {{"Album", "SelectAlbum"}, {"AlbumB", "SelectAlbumB"}};
  for (const auto& [table, choice] : cases) {
    LoadTable(table);
    world.Key(engine::KeyCode::Escape);
    // Gives the key press time to lead to the other scene before its name is read.
    world.Advance(0.5);
    EXPECT_EQ(world.engine().activeScene()->name(), choice) << table;
  }
}

// ---- the pieces --------------------------------------------------------------------------------

TEST(TablePieces, PageNamesHaveAtLeastTwoDigits) {
  // Two digits are a minimum and not a fixed width: 9 is padded to 09, while 123 keeps all its
  // digits.
  struct Case {
    int number;
    const char* name;
  } cases[] = {{1, "Group-01"}, {9, "Group-09"}, {10, "Group-10"}, {123, "Group-123"}};
  for (const Case& c : cases) EXPECT_EQ(Group::PageName("Group-", c.number), c.name);
}

// The number is what follows the dash, read as decimal even with a leading zero. A name without a
// dash, or without digits after it, gives -1.
TEST(TablePieces, AThumbnailTakesItsNumberFromItsName) {
  struct Case {
    const char* name;
    int id;
  } cases[] = {{"Shape-3", 3}, {"Shape-12", 12}, {"Shape-07", 7}, {"Shape", -1}, {"Shape-", -1}, {"Shape-x", -1}};
  for (const Case& c : cases) EXPECT_EQ(TableShape::NumberInName(c.name), c.id) << c.name;

  // These tests run without the fixture, so this one makes its own world. An ID left out of the
  // scene is taken from the name, giving 4, while the 9 set in the scene wins over the 5 in the
  // name.
  engine::test::TestWorld world;
  world.WriteContent("scenes/T.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Shape-4", "components": [{"type": "Tintwell.TableShape"}]},
      {"name": "Shape-5", "components": [{"type": "Tintwell.TableShape", "ID": 9}]}]})");
  world.LoadScene("T");
  world.Step();
  EXPECT_EQ(world.Find("Shape-4")->GetComponent<TableShape>()->ID, 4);
  EXPECT_EQ(world.Find("Shape-5")->GetComponent<TableShape>()->ID, 9) << "a set number is kept";
}

}  // namespace
}  // namespace Tintwell::test
