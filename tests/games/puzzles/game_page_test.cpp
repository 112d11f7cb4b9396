/*
 * Plays the puzzle page in its scene: pointer events are pushed in, time is advanced, and the
 * pieces, silhouettes, log and scene name are read back. Tests that use the board open a level,
 * let the page build it and only then take the pointer from PuzzleModule::Instance(). Drag targets
 * come from the board's own arrays, PartsPositions for home and PartsInitPostions for the tray, so
 * few coordinates are fixed here. A drop is judged at once, but flights, reveals and scene changes
 * need time to pass before they are checked.
 */
#include "games/puzzles/game_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "games/puzzles/level_manager.h"
#include "games/puzzles/puzzle_module.h"
#include "tests/games/puzzles/puzzle_world.h"

namespace Tessera::test {
namespace {

// The board pointer is null until OpenLevel or the test itself sets it, and Piece, Shown and Place
// use it unchecked. Silhouette goes through BoardPage::Current() instead.
class ColourBlockPage : public PuzzleWorld {
 public:
  void OpenLevel(int theme = 1, int level = 1) {
    Open("GamePage", GameMode::ColorBlock, theme, level);
    world.Advance(3.3, 0.05);
    board = PuzzleModule::Instance().Get();
    ASSERT_NE(board, nullptr);
    // The tests reach for pieces up to index 2 and silhouette 3, and one leaves a two-piece second
    // block half done, so four pieces are the least that will do.
    ASSERT_GT(board->nParts, 3);
  }
  engine::GameObject* Piece(int i) const { return board->Parts[i]->gameObject(); }
  bool Shown(int i) const { return board->Parts[i]->enabled(); }
  // Silhouettes count from 1 and pieces from 0: piece 0 belongs to character1, piece 2 to
  // character3.
  engine::GameObject* Silhouette(int n) const { return BoardPage::Current()->FindSilhouette("character" + std::to_string(n)); }
  void Place(int i) {
    DragPieceTo(Piece(i), board->PartsPositions[i]);
    // Gives the next block time to appear after the last piece of a block, so that Place can be
    // called for one piece after another.
    world.Advance(0.6);
  }
  PuzzleModule* board = nullptr;
};

TEST_F(ColourBlockPage, TheCoverStaysThreeSecondsThenTheFirstBlockWaitsInTheTray) {
  Open("GamePage", GameMode::ColorBlock);
  engine::GameObject* cover = world.Find("Canvas/Cover");
  ASSERT_NE(cover, nullptr);
  world.Advance(2.8);
  EXPECT_TRUE(cover->activeSelf()) << "building is quicker than the cover's three seconds";
  world.Advance(0.4);
  EXPECT_FALSE(cover->activeSelf());
  world.Advance(0.2);
  board = PuzzleModule::Instance().Get();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_TRUE(Silhouette(1)->activeSelf());
  // A silhouette of a later block is hidden by switching off its renderer, whereas a placed
  // piece's silhouette has its whole object inactive; a test must ask for the right one.
  EXPECT_FALSE(Silhouette(3)->GetComponent<engine::SpriteRenderer>()->enabled());
  // The tray column: slot 0 at ("selectBg" x, "back" y - 200), slot 1 500 lower.
  const engine::Vector3 bg = world.Find("selectBg")->transform()->position();
  const engine::Vector3 back = world.Find("back")->transform()->position();
  EXPECT_NEAR(Piece(0)->transform()->position().x, bg.x, 0.01);
  EXPECT_NEAR(Piece(0)->transform()->position().y, back.y - 200, 0.01);
  EXPECT_NEAR(Piece(1)->transform()->position().y, back.y - 700, 0.01);
}

TEST_F(ColourBlockPage, ADropNearHomeSnapsForGoodAndAMissFliesBack) {
  OpenLevel();
  engine::Log::Capture log;
  const engine::Vector3 tray = board->PartsInitPostions[0];
  const engine::Vector3 home = board->PartsPositions[0];
  DragPieceTo(Piece(0), {home.x + 400, home.y, 0});
  EXPECT_TRUE(log.Contains("放置0失败，回到原位")) << log.Text();
  world.Advance(0.6);
  EXPECT_NEAR(Piece(0)->transform()->position().x, tray.x, 0.5);
  EXPECT_NEAR(Piece(0)->transform()->position().y, tray.y, 0.5);

  // Off by 120 on both axes, about 170 in a straight line, and still a hit. The position is
  // compared with no extra wait, so the snap is immediate, unlike the flight back after a miss.
  DragPieceTo(Piece(0), {home.x + 120, home.y - 120, 0});
  EXPECT_TRUE(log.Contains("放置0到位置(x")) << log.Text();
  EXPECT_FLOAT_EQ(Piece(0)->transform()->position().x, home.x);
  EXPECT_FLOAT_EQ(Piece(0)->transform()->position().y, home.y);
  EXPECT_FALSE(Silhouette(1)->activeSelf());
  EXPECT_EQ(board->partList, std::vector<std::string>{"part1"});

  // A placed piece never lifts again.
  DragPieceTo(Piece(0), {home.x + 400, home.y, 0});
  EXPECT_FLOAT_EQ(Piece(0)->transform()->position().x, home.x);
  EXPECT_EQ(board->partList.size(), 1u);
}

TEST_F(ColourBlockPage, FinishingABlockRevealsTheNextWithItsSilhouettesAndTheLastFinishes) {
  OpenLevel();
  Place(0);
  Place(1);
  EXPECT_EQ(board->blocks, 1);
  // currentBlocks is a running total of revealed pieces, not the size of one block: 2 at the
  // start, 4 once the second block is out.
  EXPECT_EQ(board->currentBlocks, std::min(4, board->nParts));
  EXPECT_TRUE(Shown(2));
  EXPECT_TRUE(Silhouette(3)->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_NEAR(Piece(2)->transform()->position().y, board->PartsInitPostions[0].y, 0.01) << "the tray fills from the top";
  // Stops one short of the end: with six pieces it would place 2, 3 and 4 and leave 5 for the drag
  // below.
  for (int i = 2; i + 1 < board->nParts; ++i) {
    ASSERT_TRUE(Shown(i)) << i;
    Place(i);
  }
  const int last = board->nParts - 1;
  // Place is not used here: its wait of 0.6 seconds would run past the half second before the win
  // screen, and the check that the page is still open would come too late.
  DragPieceTo(Piece(last), board->PartsPositions[last]);
  EXPECT_EQ(static_cast<int>(board->partList.size()), board->nParts);
  world.Advance(0.3);
  EXPECT_EQ(Scene(), "GamePage") << "the win screen comes half a second after the last piece";
  StepUntilScene("Vectory", 1.0);
  EXPECT_EQ(Scene(), "Vectory");
}

// A finger's drag hangs the piece 250 pixels left of the finger, so a drop aimed with the finger on
// the silhouette misses; a mouse hides nothing and carries the piece right under the pointer, so a
// mouse drop on the silhouette places it (with the finger's offset it flew back).
struct DropCase {
  const char* label;
  bool mouse;
  float endRightOfHome;  // screen pixels right of the piece's home where the drag ends
  bool placed;
};

class ColourBlockDrops : public ColourBlockPage, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ColourBlockDrops, APieceGoesWhereThePointerPutsIt) {
  const DropCase& c = GetParam();
  OpenLevel();
  engine::GameObject* piece = Piece(0);
  const engine::Vector2 from = Screen(piece->transform()->position());
  engine::Vector2 end = Screen(board->PartsPositions[0]);
  end.x += c.endRightOfHome;
  const auto move = [&](engine::Vector2 p) {
    if (c.mouse) {
      engine::Input::Push({engine::InputEvent::Kind::MouseMove, 0, world.FromTopLeft(p)});
    } else {
      world.FingerMove(0, p);
    }
  };
  c.mouse ? world.MouseDown(from) : world.FingerDown(0, from);
  world.Step();
  // Six equal parts, a frame for each: at i = 3 the pointer is halfway, and i = 6 puts it on the
  // end point.
  for (int i = 1; i <= 6; ++i) {
    move({from.x + (end.x - from.x) * i / 6.0f, from.y + (end.y - from.y) * i / 6.0f});
    world.Step();
  }
  // Compared before the release, since afterwards the piece is at home or on its way back. With
  // the finger aimed 250 right of home the piece hangs on home and is placed; the mouse at the
  // same point holds it 250 too far right and misses.
  const float offset = c.mouse ? 0.0f : PuzzleModule::kFingerOffset;
  EXPECT_NEAR(Screen(piece->transform()->position()).x, end.x - offset, 1.0f) << "where the piece hangs";
  c.mouse ? world.MouseUp(end) : world.FingerUp(0);
  world.Step();
  world.Advance(0.6);
  EXPECT_EQ(board->IsPlaced(piece->name()), c.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, ColourBlockDrops,
    ::testing::Values(DropCase{"FingerAimedRightOfTheHome", false, PuzzleModule::kFingerOffset, true},
                      DropCase{"FingerOnTheHome", false, 0, false}, DropCase{"MouseOnTheHome", true, 0, true},
                      DropCase{"MouseAimedRightOfTheHome", true, PuzzleModule::kFingerOffset, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.label); });

TEST_F(ColourBlockPage, RetryMidBlockIsAFreshStart) {
  OpenLevel();
  Place(0);
  Place(1);
  Place(2);  // the second block is half done
  ASSERT_EQ(board->partList.size(), 3u);
  // Retry has to undo the placed pieces as well as the half-done block: silhouettes 1 and 2
  // return, piece 2 is hidden and currentBlocks falls from 4 to 2.
  GamePage::instance()->Retry();
  world.Advance(0.6);
  EXPECT_TRUE(board->partList.empty());
  EXPECT_EQ(board->blocks, 0);
  EXPECT_EQ(board->colorIndex, 0);
  EXPECT_EQ(board->currentBlocks, 2);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2)) << "the second block is hidden again";
  EXPECT_TRUE(Silhouette(1)->activeSelf());
  EXPECT_TRUE(Silhouette(2)->activeSelf());
  EXPECT_FALSE(Silhouette(3)->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_NEAR(Piece(0)->transform()->position().y, board->PartsInitPostions[0].y, 0.01);
  EXPECT_NEAR(Piece(0)->transform()->localScale().x, board->PartsInitScales[0].x, 0.01);
  // The first piece can be placed again.
  Place(0);
  EXPECT_EQ(board->partList.size(), 1u);
}

TEST_F(ColourBlockPage, AFreshBackKeySwallowsThatFramesPressAndGoesToTheLevelBrowser) {
  OpenLevel();
  const engine::Vector3 before = Piece(0)->transform()->position();
  world.FingerDown(0, Screen(before));
  // Pushed after the finger but before the step, so both arrive in one frame and the back key has
  // to win.
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, static_cast<int>(engine::KeyCode::Escape)});
  world.Step();  // the press lands in the back key's frame
  EXPECT_FALSE(board->isDraging);
  engine::Input::Push({engine::InputEvent::Kind::KeyUp, static_cast<int>(engine::KeyCode::Escape)});
  world.FingerUp(0);
  world.Step();
  StepUntilScene("LevelSelect", 1.0);
  EXPECT_EQ(Scene(), "LevelSelect");
}

TEST_F(ColourBlockPage, TheTrayFollowsTheScreensEdgeWhenTheWindowChangesShape) {
  OpenLevel();
  const float before = world.Find("selectBg")->transform()->position().x;
  world.engine().SetScreenSize(900, 400);  // 16:10 to 9:4: the right edge moves out
  world.Step();
  world.Advance(0.6);
  const float after = world.Find("selectBg")->transform()->position().x;
  EXPECT_GT(after, before + 100);
  EXPECT_NEAR(Piece(0)->transform()->position().x, after, 0.5);
  EXPECT_NEAR(Piece(1)->transform()->position().x, after, 0.5);
  // A piece dropped after the change still snaps home and a miss returns to the new column.
  DragPieceTo(Piece(1), {board->PartsPositions[1].x + 400, board->PartsPositions[1].y, 0});
  world.Advance(0.6);
  EXPECT_NEAR(Piece(1)->transform()->position().x, after, 0.5);
}

class ClassicPage : public PuzzleWorld {};

TEST_F(ClassicPage, TheLevelIsCutIntoItsMasksPiecesAndRetryReshuffles) {
  Open("GamePage", GameMode::Classic, 1, 3);  // "Mask2": six pieces
  engine::GameObject* cover = world.Find("Canvas/Cover");
  ASSERT_NE(cover, nullptr);
  world.Advance(0.3);
  PuzzleModule* board = PuzzleModule::Instance().Get();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->nParts, 6);
  for (int l = 0; l < 6; ++l) EXPECT_NE(world.Find("part" + std::to_string(l)), nullptr) << l;
  EXPECT_FALSE(cover->activeSelf()) << "no wait in classic mode";
  // The first tray piece: ("selectBg" x - 80, "back" y - 220) at 50 (six pieces).
  const engine::Vector3 bg = world.Find("selectBg")->transform()->position();
  const engine::Vector3 back = world.Find("back")->transform()->position();
  // randomOrder maps a tray place to a piece, so its first entry is the piece in the top slot.
  engine::Transform* first = board->Parts[board->randomOrder[0]]->transform();
  EXPECT_NEAR(first->position().x, bg.x - 80, 0.01);
  EXPECT_NEAR(first->position().y, back.y - 220, 0.01);
  EXPECT_FLOAT_EQ(first->localScale().x, 50);

  // Kept in a variable because Retry shuffles randomOrder, and the last check must still mean this
  // piece.
  const int piece = board->randomOrder[0];
  DragPieceTo(board->Parts[piece]->gameObject(), board->PartsPositions[piece]);
  ASSERT_EQ(board->partList.size(), 1u);
  // Time for the tray to close up. The placed piece keeps its entry in randomOrder, so the one
  // that moves to the top is entry 1, not 0.
  world.Advance(0.6);
  // The tray closes the gap: the next shuffled piece takes the first slot.
  EXPECT_NEAR(board->Parts[board->randomOrder[1]]->transform()->position().y, back.y - 220, 0.5);

  board->Retry();
  EXPECT_TRUE(board->partList.empty());
  // Sorting a copy shows that the new order still holds each piece once. It is not compared with
  // the old order, as a shuffle may give the same one.
  std::vector<int> sorted = board->randomOrder;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_NE(board->Parts[piece]->transform()->position().x, board->PartsPositions[piece].x) << "back in the tray";
}

TEST_F(ClassicPage, ABadLevelIsRefusedWithALogLineAndLeavesForTheLevelBrowser) {
  // A mask of another size than the picture.
  world.WriteContent("picture/puzzles/classic/t1/l1.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80"><rect width="100" height="80" fill="#f00"/></svg>)");
  engine::Log::Capture log;
  // The picture has to be replaced before this call, as the level is cut while the page opens.
  Open("GamePage", GameMode::Classic, 1, 1);
  world.Advance(0.3);
  EXPECT_TRUE(log.Contains("cannot be cut")) << log.Text();
  StepUntilScene("LevelSelect", 1.0);
  EXPECT_EQ(Scene(), "LevelSelect");
}

}  // namespace
}  // namespace Tessera::test
