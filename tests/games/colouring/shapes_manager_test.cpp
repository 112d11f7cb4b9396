// Paint histories: the operations and the undo/redo buttons, the stored form in the settings
// store, and an album opened, painted, left and opened again.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "games/colouring/data_manager.h"
#include "games/colouring/shapes_canvas.h"
#include "engine/assets/assets.h"
#include "engine/core/prefab.h"
#include "engine/image/image_codec.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_assets.h"
#include "engine/render/texture_uploader.h"
#include "engine/store/settings.h"
#include "tests/games/colouring/colouring_world.h"

namespace Tintwell::test {
namespace {

using engine::Settings;

// One album with one shape, whose picture is two white regions of 2 x 2 pixels parted by an
// outline column. A fill in one region can't reach the other, so the rows show exactly which fills
// are applied.
class HistoryTest : public ColouringWorld {
 public:
  // The base class sets up the world first. The image is then tied to the history, since undo and
  // redo repaint through imageReference.
  void SetUp() override {
    ColouringWorld::SetUp();
    AllowBrushes();
    manager = MakeManager({AlbumOf(1)});
    image = ImageOf({"..#..", "..#.."});
    history().imageReference = image;
  }
  ShapesManager::History& history() { return manager->albums[0].shapes[0].history; }
  // A fill is queued and carried out by the next step, so the step belongs to the tap. The old
  // colour is white, so the point must lie in a region that is still white.
  void TapFill(float x, float y, Color32 c) {
    fill->Fill(image->sprite->texture(), {x, y}, c, kWhite, true, true);
    world.Step();
  }
  void ExpectButtons(bool undo, bool redo, const char* when) {
    EXPECT_EQ(Interactable("UndoButton"), undo) << when;
    EXPECT_EQ(Interactable("RedoButton"), redo) << when;
  }
  ShapesManager* manager = nullptr;
  engine::Image* image = nullptr;
};

// pointer is the index of the last applied element: two fills leave it at 1, one undo at 0, two at
// -1. Undo is possible from 0 upwards, redo while the pointer is below the last index.
TEST_F(HistoryTest, UndoAndRedoWalkThePaintingBackAndForthWithTheButtons) {
  TapFill(0, 0, kRed);
  TapFill(4.5f, 1.5f, kBlue);
  EXPECT_EQ(history().pointer, 1);
  ExpectButtons(true, false, "after two fills");

  history().Undo(false);
  world.Step();
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"rr#..", "rr#.."}));
  ExpectButtons(true, true, "one undone");
  history().Undo(false);
  world.Step();
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"..#..", "..#.."}));
  EXPECT_EQ(history().pointer, -1);
  ExpectButtons(false, true, "all undone");
  history().Undo(false);
  EXPECT_EQ(history().pointer, -1) << "undo at the start does nothing";
  // The pointer alone would not show a needless repaint, so the queue is checked as well: an undo
  // with nothing left must not queue a run.
  EXPECT_EQ(fill->pendingRuns(), 0);

  // Both redos are made before a single step, so two runs wait together and one frame has to carry
  // out both, in order.
  history().Redo(false);
  history().Redo(false);
  world.Step();
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"rr#bb", "rr#bb"}));
  EXPECT_EQ(history().pointer, 1);
  ExpectButtons(true, false, "all redone");
  history().Redo(false);
  EXPECT_EQ(history().pointer, 1) << "redo at the end does nothing";
  EXPECT_EQ(fill->pendingRuns(), 0);
}

// Two undos leave pointer -1 with two elements, both redo. The green fill drops them and becomes
// element 0; the left region stays white because the red fill is gone for good.
TEST_F(HistoryTest, AFillAfterUndoingEverythingDiscardsTheWholeRedoTail) {
  TapFill(0, 0, kRed);
  TapFill(4, 0, kBlue);
  history().Undo(false);
  history().Undo(false);
  world.Step();
  TapFill(3, 1, kGreen);
  ASSERT_EQ(history().elements.size(), 1u);
  EXPECT_EQ(history().pointer, 0);
  EXPECT_EQ(history().elements[0].newColor, kGreen);
  ExpectButtons(true, false, "one fresh element");
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"..#gg", "..#gg"}));
}

// The case of 0 elements with pointer 0 is what loading gives a shape that was never coloured. It
// must light neither button, although a pointer of 0 normally allows an undo.
TEST_F(HistoryTest, ButtonStatesFollowThePointer) {
  struct Case {
    int count, pointer;
    bool undo, redo;
  } cases[] = {{0, -1, false, false}, {0, 0, false, false}, {3, 2, true, false},
               {3, 1, true, true},    {3, -1, false, true}, {1, 0, true, false}};
  for (const Case& c : cases) {
    ShapesManager::History h;
    h.elements.resize(static_cast<std::size_t>(c.count));
    h.pointer = c.pointer;
    ShapesManager::CheckUnDoRedoButtonsStatus(h);
    const std::string when = std::to_string(c.count) + " elements, pointer " + std::to_string(c.pointer);
    ExpectButtons(c.undo, c.redo, when.c_str());
  }
}

// One inactive button is enough for the error. The buttons only mirror the history, so the fill
// and the undo must still move the pointer and repaint.
TEST_F(HistoryTest, MissingButtonsAreLoggedAndTheOperationsStillRun) {
  world.Find("RedoButton")->SetActive(false);
  engine::Log::Capture log;
  TapFill(0, 0, kRed);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Undefined Undo/Redo references"));
  EXPECT_EQ(history().pointer, 0);
  history().Undo(false);
  world.Step();
  EXPECT_EQ(history().pointer, -1);
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"..#..", "..#.."}));
}

// ---- the stored form -------------------------------------------------------------------------

using StoreTest = ColouringWorld;

// The manager holds two albums with index 1 selected. Values stored beforehand under album 0 and
// under an element past the end show that saving writes its own keys and clears no others.
TEST_F(StoreTest, SavingWritesTheSelectedAlbumOnlyInTheKeyFormat) {
  Settings::SetInt("Album0-Shape0-HistorySize", 7);  // another album: must stay
  Settings::SetString("Album1-Shape0-Element5-position", "9,9");  // stale: must stay
  ShapesManager* manager = MakeManager({AlbumOf(1), AlbumOf(2)}, 1);
  // The elements are assigned after MakeManager because making a manager loads the stored
  // histories, which would replace them.
  ShapesManager::History& h = manager->albums[1].shapes[0].history;
  h.elements = {{{12.25f, 3.5f}, kRed, kWhite}, {{0.1f, 1023.9f}, Color32{1, 2, 3, 4}, kRed},
                {{-0.5f, 7}, kBlue, kWhite}};
  h.pointer = 2;
  // An undone pointer on an empty list is written as it stands: pointer -1, size 0.
  manager->albums[1].shapes[1].history.pointer = -1;
  // This element exists only in memory, in the album that is not selected. If saving wrote every
  // album, the stored size would change from 7 to 1.
  manager->albums[0].shapes[0].history.elements = {{{1, 1}, kRed, kWhite}};

  engine::Log::Capture log;
  manager->SaveHistory();
  EXPECT_TRUE(log.Contains("Saving Data..."));
  EXPECT_EQ(Settings::GetInt("Album1-Shape0-HistoryPointer", 99), 2);
  EXPECT_EQ(Settings::GetInt("Album1-Shape0-HistorySize", 99), 3);
  EXPECT_EQ(Settings::GetString("Album1-Shape0-Element0-position"), "12.25,3.5");
  EXPECT_EQ(Settings::GetString("Album1-Shape0-Element0-newColor"), "255,0,0,255");
  EXPECT_EQ(Settings::GetString("Album1-Shape0-Element0-oldColor"), "255,255,255,255");
  EXPECT_EQ(Settings::GetString("Album1-Shape0-Element1-newColor"), "1,2,3,4");
  EXPECT_EQ(Settings::GetString("Album1-Shape0-Element2-position"), "-0.5,7");
  // The default of 99 tells a key that was never written from one that holds a real value.
  EXPECT_EQ(Settings::GetInt("Album1-Shape1-HistoryPointer", 99), -1);
  EXPECT_EQ(Settings::GetInt("Album1-Shape1-HistorySize", 99), 0);
  EXPECT_EQ(Settings::GetInt("Album0-Shape0-HistorySize"), 7);
  EXPECT_FALSE(Settings::HasKey("Album0-Shape0-HistoryPointer"));
  EXPECT_EQ(Settings::GetString("Album1-Shape0-Element5-position"), "9,9");

  // The file is read while the world is still running, so the save itself has to flush and can't
  // leave that to shutdown.
  std::ifstream file(world.settingsFile());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("Album1-Shape0-Element1-position"), std::string::npos) << "flushed to disk";

  // Reading back gives the same floats, bit for bit.
  MakeManager({AlbumOf(1), AlbumOf(2)}, 1);
  EXPECT_EQ(ShapesManager::Instance(), manager) << "a second manager is a copy";
  DataManager::LoadHistory(manager);
  // h still refers to the first manager's history, which already held three elements. Loading must
  // replace them: appending would give 6, and counting the stale Element5 key would give more than
  // 3.
  ASSERT_EQ(h.elements.size(), 3u);
  // Neither 0.1 nor 1023.9 is exact in binary, so the text must carry enough digits to parse back
  // to the same float. A rounded seed could land in another pixel.
  EXPECT_EQ(h.elements[1].position.x, 0.1f);
  EXPECT_EQ(h.elements[1].position.y, 1023.9f);
  EXPECT_EQ(h.elements[1].oldColor, kRed);
  EXPECT_EQ(h.elements[1].newColor, (Color32{1, 2, 3, 4}));
}

TEST_F(StoreTest, PausingTheAppSavesAndResumingDoesNot) {
  ShapesManager* manager = MakeManager({AlbumOf(1)});
  manager->albums[0].shapes[0].history.elements = {{{4, 5}, kRed, kWhite}};
  manager->albums[0].shapes[0].history.pointer = 0;
  // false means resuming. It comes first, while no history key exists yet, so a save made by
  // mistake would show.
  world.engine().SendApplicationPause(false);
  EXPECT_FALSE(Settings::HasKey("Album0-Shape0-HistorySize"));
  world.engine().SendApplicationPause(true);
  EXPECT_EQ(Settings::GetInt("Album0-Shape0-HistorySize"), 1);
  EXPECT_EQ(Settings::GetString("Album0-Shape0-Element0-position"), "4,5");
}

TEST_F(StoreTest, QuittingTheAppSavesWithoutAPause) {
  ShapesManager* manager = MakeManager({AlbumOf(1)});
  manager->albums[0].shapes[0].history.elements = {{{4, 5}, kRed, kWhite}};
  manager->albums[0].shapes[0].history.pointer = 0;
  world.engine().SendApplicationQuit();
  EXPECT_EQ(Settings::GetInt("Album0-Shape0-HistorySize"), 1);
  EXPECT_EQ(Settings::GetInt("Album0-Shape0-HistoryPointer"), 0);
}

// The first manager remains the instance. Were a second one to save, its own albums could
// overwrite the stored colouring.
TEST_F(StoreTest, ACopyOfTheManagerNeverSaves) {
  ShapesManager* manager = MakeManager({AlbumOf(1)});
  engine::GameObject* go = engine::GameObject::Create("Copy");
  auto* copy = go->AddComponent<ShapesManager>();
  engine::Log::Capture log;
  copy->SaveHistory();
  EXPECT_FALSE(log.Contains("Saving Data..."));
  EXPECT_EQ(ShapesManager::Instance(), manager);
}

// The stored values are written before MakeManager, which reads them. Album 0 has one shape for
// each condition: stored and fully undone, never stored, and damaged.
TEST_F(StoreTest, LoadingReadsMissingKeysAsZeroAndKeepsAppliedAndRedoParts) {
  // Pointer -1 with three elements is a drawing whose fills were all undone: nothing is applied,
  // and all three remain for redo.
  Settings::SetInt("Album0-Shape0-HistoryPointer", -1);
  Settings::SetInt("Album0-Shape0-HistorySize", 3);
  for (int k = 0; k < 3; ++k) {
    const std::string p = "Album0-Shape0-Element" + std::to_string(k);
    Settings::SetString(p + "-position", std::to_string(k) + ".5,0.5");
    Settings::SetString(p + "-newColor", "255,0,0,255");
    Settings::SetString(p + "-oldColor", "255,255,255,255");
  }
  // Shape 1 never coloured: no keys at all. Shape 2: a size with its element texts missing,
  // empty or damaged.
  Settings::SetInt("Album0-Shape2-HistorySize", 2);
  Settings::SetString("Album0-Shape2-Element1-position", "");
  // Each colour part is read by itself: 12 stays, x becomes 0, 300 is limited to 255 and the
  // missing fourth part becomes 0, giving 12, 0, 255, 0.
  Settings::SetString("Album0-Shape2-Element1-newColor", "12,x,300");
  // Album 1: loaded too, though not selected.
  Settings::SetInt("Album1-Shape0-HistorySize", 1);
  Settings::SetInt("Album1-Shape0-HistoryPointer", 0);
  Settings::SetString("Album1-Shape0-Element0-position", "1,1");

  ShapesManager* manager = MakeManager({AlbumOf(3), AlbumOf(1)});
  const ShapesManager::History& painted = manager->albums[0].shapes[0].history;
  const ShapesManager::History& fresh = manager->albums[0].shapes[1].history;
  const ShapesManager::History& damaged = manager->albums[0].shapes[2].history;
  EXPECT_EQ(painted.pointer, -1);
  ASSERT_EQ(painted.elements.size(), 3u);
  EXPECT_EQ(painted.elements[2].position.x, 2.5f);
  EXPECT_EQ(painted.elements[2].newColor, kRed);
  // A missing pointer key reads as 0, not -1. The empty list is what marks this shape as having
  // nothing to undo.
  EXPECT_EQ(fresh.pointer, 0);
  EXPECT_TRUE(fresh.elements.empty());
  // Element 0 has no keys at all, yet it keeps its place with zero values because element 1 after
  // it does have some.
  ASSERT_EQ(damaged.elements.size(), 2u);
  EXPECT_EQ(damaged.elements[0].position.x, 0.0f);
  EXPECT_EQ(damaged.elements[0].position.y, 0.0f);
  EXPECT_EQ(damaged.elements[0].oldColor, (Color32{0, 0, 0, 0}));
  EXPECT_EQ(damaged.elements[1].newColor, (Color32{12, 0, 255, 0}));
  EXPECT_EQ(damaged.pointer, 0);
  EXPECT_EQ(manager->albums[1].shapes[0].history.elements.size(), 1u);

  ShapesManager::CheckUnDoRedoButtonsStatus(fresh);
  EXPECT_FALSE(Interactable("UndoButton"));
  EXPECT_FALSE(Interactable("RedoButton"));
  ShapesManager::CheckUnDoRedoButtonsStatus(painted);
  EXPECT_FALSE(Interactable("UndoButton"));
  EXPECT_TRUE(Interactable("RedoButton"));

  // Replay: nothing for pointer -1 or an empty list; elements 0 .. pointer otherwise.
  for (ShapesManager::Shape& shape : manager->albums[0].shapes) shape.history.imageReference = ImageOf({"...."});
  // The queue is shared, so this 0 is the total over all three shapes of the album.
  manager->LoadHistory();
  EXPECT_EQ(fill->pendingRuns(), 0);
  manager->albums[0].shapes[0].history.pointer = 1;
  manager->LoadHistory();
  // Pointer 1 means elements 0 and 1 are applied, hence two runs; element 2 is redo and must not
  // be painted.
  EXPECT_EQ(fill->pendingRuns(), 2);
}

// With elements present the pointer is held between -1 and the last index: 5 of 2 becomes 1, and
// -7 of 2 becomes -1. With an empty list -1 stays, while -4 and the largest int become 0.
TEST_F(StoreTest, ADamagedPointerIsBroughtInsideTheList) {
  struct Case {
    int stored, size, loaded;
  } cases[] = {{5, 2, 1}, {-7, 2, -1}, {1, 2, 1}, {-4, 0, 0}, {2147483647, 0, 0}, {2147483647, 2, 1}, {-1, 0, -1}};
  ShapesManager* manager = MakeManager({AlbumOf(1)});
  for (const Case& c : cases) {
    // The same manager is loaded again for each case, so the store is cleared first; otherwise
    // positions from a longer case would remain.
    Settings::DeleteAll();
    Settings::SetInt("Album0-Shape0-HistoryPointer", c.stored);
    Settings::SetInt("Album0-Shape0-HistorySize", c.size);
    // An element counts only if something is stored for it, so each one gets at least a position.
    for (int k = 0; k < c.size; ++k) Settings::SetString("Album0-Shape0-Element" + std::to_string(k) + "-position", "1,1");
    DataManager::LoadHistory(manager);
    EXPECT_EQ(manager->albums[0].shapes[0].history.pointer, c.loaded) << c.stored << " of " << c.size;
  }
  // The next fill after the largest stored pointer appends without overflowing.
  Settings::DeleteAll();
  Settings::SetInt("Album0-Shape0-HistoryPointer", 2147483647);
  DataManager::LoadHistory(manager);
  manager->albums[0].shapes[0].history.AddToHistory({{1, 1}, kRed, kWhite});
  // Loading left pointer 0 on an empty list. The first fill must become element 0, not move the
  // pointer on to 1 with only one element there.
  EXPECT_EQ(manager->albums[0].shapes[0].history.pointer, 0);
  EXPECT_EQ(manager->albums[0].shapes[0].history.elements.size(), 1u);
}

// A stored size counts only the elements that are there: a damaged size (the largest int
// aborted the program on an allocation of that size; twenty million grew it to 20 GB) keeps the
// rest of the stored colouring.
TEST_F(StoreTest, AStoredSizeBeyondTheElementsPresentKeepsThoseThere) {
  ShapesManager* manager = MakeManager({AlbumOf(2)});
  for (int stored : {2147483647, 20000000, 400000, -3}) {
    SCOPED_TRACE(stored);
    // The three large sizes must all come down to the two elements stored. 400000 is small enough
    // to allocate without trouble, so it shows that the count follows the keys and not a failed
    // allocation.
    Settings::DeleteAll();
    Settings::SetInt("Album0-Shape0-HistorySize", stored);
    Settings::SetInt("Album0-Shape0-HistoryPointer", 1);
    Settings::SetString("Album0-Shape0-Element0-position", "1,1");
    Settings::SetString("Album0-Shape0-Element1-position", "2,2");
    // A second, sound shape follows the damaged one, to show that loading carries on past it.
    Settings::SetInt("Album0-Shape1-HistorySize", 1);
    Settings::SetString("Album0-Shape1-Element0-position", "3,3");
    engine::Log::Capture log;
    DataManager::LoadHistory(manager);
    const auto& first = manager->albums[0].shapes[0].history;
    // A negative size keeps nothing, even though two elements are stored.
    EXPECT_EQ(first.elements.size(), stored < 0 ? 0u : 2u);
    EXPECT_EQ(manager->albums[0].shapes[1].history.elements.size(), 1u) << "the next shape's history is kept";
    // The warning is expected for every size in the list, the negative one included, and names the
    // shape it concerns.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Album0-Shape0: stored size")) << log.Text();
  }
}

// ---- an album opened, painted, left and opened again -----------------------------------------

class AlbumTest : public ColouringWorld {
 public:
  // Writes a small album into the test world's content, so the tests run the real path from
  // template to working copies. Its middle entry has no sprite: it gets no copy but still takes up
  // index 1, which leaves the star at index 2.
  void SetUp() override {
    ColouringWorld::SetUp();
    WritePicture("picture/colouring_test/01_ball.png", {"..#..", "..#..", "#####"});
    WritePicture("picture/colouring_test/02_star.png", {".#.", "#.#", ".#."});
    const std::string albumOne = R"({"shapeScale": [2, 3, 1], "shapeOffset": [1, 2, 0], "shapes": [
        {"sprite": "picture/colouring_test/01_ball"}, {"showContents": false}, {"sprite": "picture/colouring_test/02_star"}]})";
    world.WriteContent("prefabs/ShapesManager1.json",
                       R"({"version": 1, "kind": "prefab", "root": {"name": "ShapesManager1", "components": [
        {"type": "Tintwell.ShapesManager", "albums": [)" + albumOne + "]}]}}");
    world.WriteContent("prefabs/ShapesCanvas.json", R"({"version": 1, "kind": "prefab", "root": {
        "name": "ShapesCanvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"},
        {"type": "Tintwell.ShapesCanvas", "shapesContainer": "./Shapes", "shapePrefab": "prefabs/ShapeImage"}],
        "children": [{"name": "Shapes", "rect": {"stretch": true}}]}})");
    world.WriteContent("prefabs/ShapeImage.json", R"({"version": 1, "kind": "prefab", "root": {
        "name": "ShapeImage", "rect": {"sizeDelta": [512, 512]}, "components": [{"type": "Image"}]}})");
  }
  void WritePicture(const std::string& path, const std::vector<std::string>& rows) {
    // The folder has to exist before the PNG can be saved into it.
    std::filesystem::create_directories((world.contentDir() / path).parent_path());
    ASSERT_TRUE(engine::SavePng(Picture(rows), world.contentDir() / path));
  }
  // Looks the manager up on every call, because closing or reopening an album replaces it. A
  // reference taken from here must not be used after CloseAlbum.
  static ShapesManager::Album& AlbumOne() { return ShapesManager::Instance()->albums[0]; }
};

// Follows one album through opening, painting, closing and reopening. The ball keeps an applied
// fill and the star an undone one, so both the replay and the redo tail have to survive the store.
TEST_F(AlbumTest, OpeningMakesHiddenWorkingCopiesPaintingIsStoredAndReplayed) {
  AllowBrushes();
  engine::Log::Capture log;
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  EXPECT_TRUE(log.Contains("str=prefabs/ShapesManager1"));
  EXPECT_TRUE(log.Contains("加载画板0的历史"));
  ASSERT_NE(world.Find("ShapesManager1(Clone)"), nullptr);
  engine::GameObject* canvas = world.Find("ShapesCanvas(Clone)");
  ASSERT_NE(canvas, nullptr);
  engine::GameObject* container = canvas->FindChild("Shapes");
  ASSERT_EQ(container->transform()->childCount(), 2u) << "the entry without a sprite is skipped";

  ShapesManager::Shape& ball = AlbumOne().shapes[0];
  engine::Image* copy = ball.history.imageReference.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->gameObject()->name(), "01_ball");
  EXPECT_FALSE(copy->gameObject()->activeSelf());
  EXPECT_EQ(copy->transform()->parent(), container->transform());
  EXPECT_EQ(copy->transform()->localScale().x, 2.0f);
  EXPECT_EQ(copy->transform()->localScale().y, 3.0f);
  EXPECT_EQ(copy->transform()->localScale().z, 1.0f);
  EXPECT_NEAR(copy->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(copy->transform()->position().y, 2.0f, 1e-4f);
  EXPECT_EQ(copy->sprite->name, "Clone");
  EXPECT_EQ(copy->sprite, ball.sprite) << "the shape's picture is its working copy";
  // Pixels per unit equal the width, so a copy is one unit wide whatever its raster: here 5 pixels
  // at 5 per unit. The size on screen then comes from the scale checked above.
  EXPECT_EQ(copy->sprite->pixelsPerUnit(), static_cast<float>(copy->sprite->texture()->width()));
  EXPECT_EQ(RowsOf(copy), (std::vector<std::string>{"..#..", "..#..", "#####"}));

  // Paint the ball's right half and the star's centre, undo the star, leave.
  AlbumOne().lastSelectedShape = 0;
  // x 3.5 and y 0.25 fall in column 3 of the top row, right of the outline. The fill is held in by
  // column 2 and the bottom row, so it colours 2 x 2 pixels.
  fill->Fill(ball.history.Texture(), {3.5f, 0.25f}, kRed, kWhite, true, true);
  world.Step();
  // The selection moves together with the drawing being painted, so the fill and the album agree
  // on the shape.
  AlbumOne().lastSelectedShape = 2;
  fill->Fill(AlbumOne().shapes[2].history.Texture(), {1, 1}, kBlue, kWhite, true, true);
  world.Step();
  AlbumOne().shapes[2].history.Undo(false);
  world.Step();
  EXPECT_EQ(RowsOf(copy), (std::vector<std::string>{"..#rr", "..#rr", "#####"}));
  // Loads the drawing again through the asset path: it must have a texture of its own and still be
  // white, or the paint would show wherever else the drawing is used.
  const auto asset = engine::Assets::Load<engine::Sprite>("picture/colouring_test/01_ball");
  ASSERT_NE(asset, nullptr);
  EXPECT_NE(asset->texture(), copy->sprite->texture());
  EXPECT_EQ(Rows(asset->texture()->pixels())[0], "..#..") << "the drawing asset is untouched";

  engine::Handle<engine::Image> firstCopy;
  firstCopy = copy;  // the address may be reused; the handle knows the object is gone
  ShapesManager::CloseAlbum();
  // The closed album's objects are only expected to be gone after a frame.
  world.Step();
  EXPECT_EQ(ShapesManager::Instance(), nullptr);
  EXPECT_EQ(world.Find("ShapesCanvas(Clone)"), nullptr);
  EXPECT_EQ(Settings::GetString("Album0-Shape0-Element0-position"), "3.5,0.25");
  // The undone fill is stored as size 1 with pointer -1, which is what lets Redo bring it back
  // after reopening.
  EXPECT_EQ(Settings::GetInt("Album0-Shape2-HistoryPointer", 99), -1);
  EXPECT_EQ(Settings::GetInt("Album0-Shape2-HistorySize"), 1);
  EXPECT_EQ(Settings::GetInt("Album0-Shape1-HistoryPointer", 99), 0) << "the empty entry is stored as a shape too";

  // Opened again: fresh copies, white until the replay runs one frame later.
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  engine::Image* again = AlbumOne().shapes[0].history.imageReference.Get();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(firstCopy.Get(), nullptr) << "the first opening's copy went with its album";
  // Read before the step on purpose: the stored fill is not yet in the new copy.
  EXPECT_EQ(RowsOf(again)[0], "..#..");
  world.Step();
  EXPECT_EQ(RowsOf(again), (std::vector<std::string>{"..#rr", "..#rr", "#####"}));
  EXPECT_EQ(RowsOf(AlbumOne().shapes[2].history.imageReference.Get()), (std::vector<std::string>{".#.", "#.#", ".#."}));
  // The star came back white with its one element waiting. The redo paints from the loaded
  // position and colours alone.
  AlbumOne().shapes[2].history.Redo(false);
  world.Step();
  EXPECT_EQ(RowsOf(AlbumOne().shapes[2].history.imageReference.Get()), (std::vector<std::string>{".#.", "#b#", ".#."}));
}

// An open album holds one copy of each drawing: the raster read for the template becomes the
// working copy (nothing else keeps it: not the cache, not the template), and closing the album
// leaves nothing of it behind.
TEST_F(AlbumTest, AnOpenAlbumHoldsOneCopyOfEachDrawingAndClosingFreesIt) {
  // Weak pointers watch the objects without keeping them alive. The strong ones end with the block
  // below, since one still held would make the expired checks fail.
  std::weak_ptr<engine::Texture> loadedBall;
  std::weak_ptr<engine::Prefab> loadedTemplate;
  {
    const auto ball = engine::Assets::Load<engine::Sprite>("picture/colouring_test/01_ball");
    ASSERT_NE(ball, nullptr);
    loadedBall = ball->texture();
    loadedTemplate = engine::Assets::Load<engine::Prefab>("prefabs/ShapesManager1");
  }
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  EXPECT_TRUE(loadedTemplate.expired()) << "the template is let go once its manager is made";
  // This strong reference is kept to the end, so the ball's texture must outlive the album, while
  // the star's, watched only weakly, must go.
  const std::shared_ptr<engine::Texture> working = AlbumOne().shapes[0].history.Texture();
  ASSERT_NE(working, nullptr);
  EXPECT_EQ(Rows(working->pixels()), (std::vector<std::string>{"..#..", "..#..", "#####"}));
  EXPECT_TRUE(loadedBall.expired()) << "the loaded raster is gone: the working copy is the only one";

  const std::weak_ptr<engine::Texture> ballLeft = working;
  const std::weak_ptr<engine::Texture> starLeft = AlbumOne().shapes[2].history.Texture();
  ASSERT_FALSE(starLeft.expired());
  ShapesManager::CloseAlbum();
  world.Step();
  EXPECT_TRUE(starLeft.expired()) << "a closed album keeps no working copy";
  EXPECT_EQ(ballLeft.lock(), working) << "one held elsewhere lives on";
}

// An unpainted working copy is the drawing as read: once the renderer has it, its CPU pixels go
// and are read from the file again when asked for; the first fill keeps them for good.
TEST_F(AlbumTest, AnUnpaintedWorkingCopyLetsGoOfItsPixelsOnceUploadedAndAFillKeepsThem) {
  AllowBrushes();
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  ASSERT_NE(engine::RenderSystem::Current()->sdlRenderer(), nullptr);
  engine::TextureUploader* uploader = engine::RenderSystem::Current()->uploader();
  ASSERT_NE(uploader, nullptr);
  ShapesManager::Shape& ball = AlbumOne().shapes[0];
  ShapesManager::Shape& star = AlbumOne().shapes[2];
  for (ShapesManager::Shape* shape : {&ball, &star}) {
    ASSERT_TRUE(shape->history.Texture()->hasPixelSource());
    // Prepare hands the texture to the renderer; only after that may the CPU pixels be dropped.
    ASSERT_NE(uploader->Prepare(*shape->history.Texture()), nullptr);
    EXPECT_FALSE(shape->history.Texture()->pixelsResident());
  }
  // The pixels were released above, so these rows have to be read again from the file. as_const
  // picks the const pixels(), which only reads.
  EXPECT_EQ(Rows(std::as_const(*ball.history.Texture()).pixels()), (std::vector<std::string>{"..#..", "..#..", "#####"}));

  AlbumOne().lastSelectedShape = 0;
  fill->Fill(ball.history.Texture(), {3.5f, 0.25f}, kRed, kWhite, true, true);
  world.Step();
  // The file no longer matches the painted picture, so the fill must cut the link to it; reading
  // from there again would lose the paint.
  EXPECT_FALSE(ball.history.Texture()->hasPixelSource());
  // A second upload is the moment at which an unpainted copy lets its pixels go, so it is repeated
  // here to show that the painted one does not.
  uploader->Prepare(*ball.history.Texture());
  EXPECT_TRUE(ball.history.Texture()->pixelsResident()) << "painted pixels are the only true copy";
  EXPECT_EQ(RowsOf(ball.history.imageReference.Get()), (std::vector<std::string>{"..#rr", "..#rr", "#####"}));
  EXPECT_FALSE(star.history.Texture()->pixelsResident()) << "the unpainted star stays released";
  EXPECT_EQ(Rows(std::as_const(*star.history.Texture()).pixels()), (std::vector<std::string>{".#.", "#.#", ".#."}));
}

TEST_F(AlbumTest, AWorkingCopyHasTheAuthoredSizeWhateverTheRasterScale) {
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  // A drawing rasterised at half its authored size (a small screen's content scale).
  ShapesManager::Shape& star = AlbumOne().shapes[2];
  auto half = std::make_shared<engine::Texture>(Picture({"#.", ".#"}));
  star.sprite = engine::Sprite::Create(half);
  star.sprite->name = "half";
  // The raster is 2 x 2 but the authored size is 4 x 4, so each raster pixel becomes a 2 x 2 block
  // and the row "#." turns into two rows of "##..".
  star.sprite->authoredSize = {4, 4};
  // Called again on the open album, it makes new copies from the sprites as they are now, and
  // imageReference then leads to the new one.
  ShapesCanvas::Instance()->InstantiateShapes();
  EXPECT_EQ(RowsOf(star.history.imageReference.Get()), (std::vector<std::string>{"##..", "##..", "..##", "..##"}));
  // 4 is the width of the copy, not the raster's 2, so the drawing stays one unit wide.
  EXPECT_EQ(star.history.imageReference->sprite->pixelsPerUnit(), 4.0f);
}

TEST_F(AlbumTest, ARealDrawingGivesAWorkingCopyOfPureWhiteAndOutlineAtItsAuthoredSize) {
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  ShapesManager::Shape& ball = AlbumOne().shapes[0];
  ball.sprite = engine::Assets::Load<engine::Sprite>("picture/colouring/A1/01_cat");
  ASSERT_NE(ball.sprite, nullptr);
  ShapesCanvas::Instance()->InstantiateShapes();
  const auto texture = ball.history.Texture();
  ASSERT_EQ(texture->width(), 1024);
  ASSERT_EQ(texture->height(), 1024);
  // Counts over all 1024 x 1024 pixels, so a bad drawing gives one failure with a total. Even a
  // nearly white pixel matters, because the fill compares all four bytes.
  std::size_t other = 0;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) other += CharOf(texture->pixels().Pixel(x, y)) == '?';
  EXPECT_EQ(other, 0u) << "pixels neither white nor outline: the fill would stop at them";
}

// Every drawing is rasterised at its own size whatever the screen, so a fill stored at one
// window size replays into the same region at another (with a raster that followed the screen
// and was resampled, region borders moved and about one seed in 500 landed in another region).
TEST(ColouringDrawings, EveryDrawingHasTheSamePixelsOnEveryScreen) {
  namespace fs = std::filesystem;
  // Counts the drawings compared, so that an empty folder can't let the test pass without checking
  // anything.
  int drawings = 0;
  for (const char* album : {"A1", "A2", "A3", "A4", "B1", "B2"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(BRAMBLET_SOURCE_DIR) / "content/picture/colouring" / album)) {
      if (entry.path().extension() != ".svg") continue;
      SCOPED_TRACE(entry.path().filename().string());
      std::string error;
      // The content scales of a 1280 x 800 and a 2400 x 1440 screen.
      const auto small = engine::LoadSpriteFile(entry.path(), 800.0f / 1080.0f, error);
      const auto large = engine::LoadSpriteFile(entry.path(), 1440.0f / 1080.0f, error);
      ASSERT_TRUE(small && large) << error;
      const engine::Bitmap& a = small->texture()->pixels();
      const engine::Bitmap& b = large->texture()->pixels();
      ASSERT_EQ(a.width, 1024);
      ASSERT_EQ(a.height, 1024);
      ASSERT_EQ(b.width, a.width);
      ASSERT_EQ(b.height, a.height);
      // Compares all 1024 x 1024 x 4 bytes; a single differing pixel could move a region's border.
      EXPECT_TRUE(a.rgba == b.rgba);
      ++drawings;
    }
  }
  EXPECT_EQ(drawings, 48);
}

TEST_F(AlbumTest, OpeningAnotherAlbumWhileOneIsOpenSavesAndReplacesIt) {
  AllowBrushes();
  ASSERT_TRUE(ShapesManager::OpenAlbum(1));
  // Lets the replay that follows an opening by one frame run first, before the history is set by
  // hand.
  world.Step();
  AlbumOne().shapes[0].history.elements = {{{0, 0}, kRed, kWhite}};
  AlbumOne().shapes[0].history.pointer = 0;
  ASSERT_TRUE(ShapesManager::OpenAlbum(2)) << "the second set's templates hold album 2 at index 1";
  // Albums are numbered from 1 but indexed from 0, so album 2 is index 1.
  EXPECT_EQ(ShapesManager::Instance()->selectedAlbum, 1);
  // Read before any further step: the save has to happen inside OpenAlbum, before the first
  // manager goes.
  EXPECT_EQ(engine::Settings::GetInt("Album0-Shape0-HistorySize"), 1) << "the first album was saved";
  // The first album's objects leave with this frame, so both names are looked up after it.
  world.Step();
  EXPECT_EQ(world.Find("ShapesManager1(Clone)"), nullptr);
  EXPECT_NE(world.Find("ShapesManager2(Clone)"), nullptr);
}

TEST_F(AlbumTest, MissingTemplatesAlbumsAndContainerAreReported) {
  engine::Log::Capture log;
  EXPECT_FALSE(ShapesManager::OpenAlbum(9));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot open album 9"));
  world.WriteContent("prefabs/ShapesManager3.json",
                     R"({"version": 1, "kind": "prefab", "root": {"name": "ShapesManager3", "components": [
        {"type": "Tintwell.ShapesManager", "albums": [{}]}]}})");
  // Here the template exists but holds a single album, while album 3 would be index 2. That is a
  // different error from album 9, which has no template at all.
  EXPECT_FALSE(ShapesManager::OpenAlbum(3));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no album 3"));

  // Clears the reference to the container, so the next call has nowhere to put the copies and must
  // report it.
  ShapesCanvas::Instance()->shapesContainer = {};
  ShapesCanvas::Instance()->InstantiateShapes();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Shapes Container is undefined"));
}

}  // namespace
}  // namespace Tintwell::test
