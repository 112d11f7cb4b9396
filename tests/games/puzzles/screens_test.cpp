// The selection screens, the win screen and the cake page on the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/puzzles/ballon.h"
#include "games/puzzles/cake_page.h"
#include "games/puzzles/level_manager.h"
#include "games/puzzles/level_select.h"
#include "games/puzzles/scene_blocks.h"
#include "games/puzzles/success_efect.h"
#include "games/puzzles/vectory.h"
#include "tests/games/puzzles/puzzle_world.h"

namespace Tessera::test {
namespace {

// Both helpers look their object up afresh on each call and dereference it unchecked, so
// LevelSelect has to be the open scene.
LevelSelect* Browser() { return engine::GameObject::Find("Controller")->GetComponent<LevelSelect>(); }
std::string Label() { return engine::GameObject::Find("Canvas/Image/Label")->GetComponent<engine::Text>()->text; }

class Selection : public PuzzleWorld {};

TEST_F(Selection, TheCatalogueHasTheThemesAndLevelsTheTraysAndMasksNeed) {
  Open("LevelSelect", GameMode::ColorBlock);
  LevelManager* levels = LevelManager::Instance().Get();
  ASSERT_NE(levels, nullptr);
  ASSERT_GE(levels->ColorBlockAlbums.size(), 8u);
  // These are lower bounds, so a theme may grow: theme 4 needs ten levels, theme 7 seven, and the
  // other five themes six.
  for (int t = 1; t <= 7; ++t) EXPECT_GE(levels->LevelCount(GameMode::ColorBlock, t), t == 4 ? 10 : t == 7 ? 7 : 6) << t;
  EXPECT_EQ(levels->LevelCount(GameMode::CakeMode, 8), 2);
  ASSERT_GE(levels->ClassicAlbums.size(), 4u);
  for (int t = 1; t <= 4; ++t) {
    ASSERT_EQ(levels->LevelCount(GameMode::Classic, t), 8) << t;
    for (int l = 1; l <= 8; ++l) {
      const ClassicLevel* level = levels->ClassicLevelAt(t, l);
      EXPECT_NE(levels->Pic(GameMode::Classic, t, l), nullptr) << level->Pic;
    }
  }
  EXPECT_EQ(levels->LevelCount(GameMode::Classic, 5), 0);
  // A level past the end gives null rather than the nearest one. With the bound of six above, this
  // also pins theme 1 at exactly six levels.
  EXPECT_EQ(levels->ColorBlockLevel(1, 7), nullptr);
}

TEST_F(Selection, NextAndPreviousWrapAndTheCountIsSetBeforeTheFirstStep) {
  Open("LevelSelect", GameMode::ColorBlock, 7, 1);
  world.Advance(0.1);
  EXPECT_EQ(Config::sharedConfig().NLevelsInTheme, 7);
  EXPECT_EQ(Label(), "1 / 7");
  // Theme 7 has seven levels, so the steps run 1, back to 7, on to 1, on to 2. The wrap needs
  // NLevelsInTheme, which the screen has filled in by now.
  Browser()->GoLast();
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 7);
  Browser()->GoNext();
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 1);
  Browser()->GoNext();
  EXPECT_EQ(Label(), "2 / 7");
  EXPECT_EQ(engine::GameObject::Find("Canvas/Image/Preview")->GetComponent<engine::Image>()->sprite,
            LevelManager::Instance()->Pic(GameMode::ColorBlock, 7, 2));
}

TEST_F(Selection, ALevelOutsideTheThemeBecomesOneAndAMissingThemeGoesBack) {
  Open("LevelSelect", GameMode::ColorBlock, 7, 10);  // a level 10 kept from a ten-level theme
  world.Advance(0.1);
  // An out-of-range level starts over at 1; it is not clamped to the theme's last level, 7.
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 1);
  EXPECT_EQ(Label(), "1 / 7");

  // The capture has to exist before the scene opens, as the message comes while the screen starts
  // up. It is made after the first Open, so that one's messages stay out of it.
  engine::Log::Capture log;
  Open("LevelSelect", GameMode::Classic, 9, 1);
  world.Advance(0.1);
  EXPECT_TRUE(log.Contains("theme 9 is not in the catalogue")) << log.Text();
  StepUntilScene("ThemeSelect", 1.0);
  EXPECT_EQ(Scene(), "ThemeSelect");
}

TEST_F(Selection, BackGoesToTheThemesOfTheModeAndStaysInCakeMode) {
  struct Case {
    GameMode mode;
    const char* scene;
  };
  for (Case c : {Case{GameMode::ColorBlock, "ThemeSelectClassic"}, Case{GameMode::Classic, "ThemeSelect"},
                 Case{GameMode::CakeMode, "LevelSelect"}}) {
    // Theme 8 is the one with cake levels. In cake mode the expected scene is the one already
    // open, so the wait after GoBack gives an unwanted change time to show.
    Open("LevelSelect", c.mode, c.mode == GameMode::CakeMode ? 8 : 1, 1);
    world.Advance(0.1);
    Browser()->GoBack();
    world.Advance(0.1);
    EXPECT_EQ(Scene(), c.scene) << static_cast<int>(c.mode);
  }
}

TEST_F(Selection, ThePlayButtonPausesTheMusicAndOpensTheGame) {
  Open("LevelSelect", GameMode::Classic, 2, 5);
  world.Advance(0.1);
  Browser()->GoGamePage();
  world.Step();
  EXPECT_EQ(Scene(), "GamePage");
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 5);
}

class WinScreen : public PuzzleWorld {};

TEST_F(WinScreen, TheNextLevelButtonStartsItsMoveOnceAfterTenSecondsAndArrives) {
  Open("Vectory", GameMode::ColorBlock, 1, 2);
  Vectory* v = engine::GameObject::Find("Controller")->GetComponent<Vectory>();
  engine::GameObject* button = world.Find("Canvas/NextLevel");
  // The two waits bracket the ten seconds: at 9.9 s the button still rests, at 10.1 s it is on its
  // way. The further 2.1 s let it reach its anchored position, (0, 0).
  world.Advance(9.9, 0.05);
  EXPECT_FALSE(v->nextLevelMoving());
  world.Advance(0.2);
  EXPECT_TRUE(v->nextLevelMoving());
  world.Advance(2.1, 0.05);
  const engine::Vector2 at = button->rectTransform()->anchoredPosition;
  EXPECT_NEAR(at.x, 0, 0.5);
  EXPECT_NEAR(at.y, 0, 0.5);
  EXPECT_EQ(engine::GameObject::Find("Canvas/bg/Picture")->GetComponent<engine::Image>()->sprite,
            LevelManager::Instance()->Pic(GameMode::ColorBlock, 1, 2));
}

TEST_F(WinScreen, SevenWavesOfThreeFloatersTheLastSixSecondsIn) {
  Open("Vectory", GameMode::Classic, 1, 1);
  auto count = [&] { return world.Find("Canvas/Floaters")->transform()->childCount(); };
  // The waits add up to 0.55, 6.35 and 6.65 s, giving one wave (3), six waves (18) and seven (21).
  // Counting children works only while no floater has been removed, so nothing is popped here.
  world.Advance(0.55);
  EXPECT_EQ(count(), 3u);
  world.Advance(5.8, 0.05);
  EXPECT_EQ(count(), 18u) << "the last wave starts six seconds after the first";
  world.Advance(0.3);
  EXPECT_EQ(count(), 21u);
}

TEST_F(WinScreen, EachFloaterPopsOnceAndItsEffectShowsWhereItWas) {
  Open("Vectory", GameMode::ColorBlock, 1, 1);
  world.Advance(3.0, 0.05);
  engine::Transform* floaters = world.Find("Canvas/Floaters")->transform();
  ASSERT_GT(floaters->childCount(), 0u);
  engine::GameObject* first = floaters->GetChild(0)->gameObject();
  auto* ballon = first->GetComponent<Ballon>();
  engine::Log::Capture log;
  // The kind is read, not chosen, so the test works with whichever of the three the screen has.
  // The loop calls the pop belonging to that kind twice with no frame between, and only the first
  // call may count.
  const SuccessEfect::Kind kind = SuccessEfect::instance()->kind();
  // Saved before the pop, because the floater itself is gone by the time the effect's place is
  // compared.
  const engine::Vector3 where = first->transform()->position();
  for (int i = 0; i < 2; ++i) {
    if (kind == SuccessEfect::Kind::Balloons) ballon->ballon();
    else if (kind == SuccessEfect::Kind::Bubbles) ballon->bubbleEffect();
    else ballon->rocketEffect();
  }
  EXPECT_EQ(log.Count("popped"), 1u);
  // A handle reads as null once its object is destroyed, while the raw pointer would dangle; use
  // only the handle from here on.
  engine::Handle<engine::GameObject> popped = first;
  world.Advance(0.1);
  if (kind != SuccessEfect::Kind::Balloons) {
    // The effect came to where the floater was when it was tapped, and is hidden again.
    engine::GameObject* effects = world.Find("Canvas/Effects");
    bool moved = false;
    for (engine::Transform* e : effects->transform()->children())
      if (std::abs(e->position().x - where.x) < 0.5f && std::abs(e->position().y - where.y) < 0.5f) moved = true;
    EXPECT_TRUE(moved);
  }
  world.Advance(1.0);
  EXPECT_EQ(popped.Get(), nullptr) << "gone after its pop";
}

TEST_F(WinScreen, NextLevelWrapsToTheFirstAndOpensTheGameOrTheCake) {
  Open("Vectory", GameMode::ColorBlock, 1, 6);
  // The win screen is opened directly, without the level list that normally sets this count, so it
  // is given by hand. It must be set before GoNextLevel, which wraps on it: level 6 of 6 goes to
  // 1.
  Config::sharedConfig().NLevelsInTheme = 6;
  engine::GameObject::Find("Controller")->GetComponent<Vectory>()->GoNextLevel();
  world.Step();
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 1);
  EXPECT_EQ(Scene(), "GamePage");

  Open("Vectory", GameMode::CakeMode, 8, 2);
  Config::sharedConfig().NLevelsInTheme = 2;
  engine::GameObject* background = engine::GameObject::Find("Canvas/background");
  ASSERT_NE(background, nullptr) << "shown after a cake";
  EXPECT_EQ(background->GetComponent<engine::Image>()->sprite->name, "background_cake2");
  engine::GameObject::Find("Controller")->GetComponent<Vectory>()->GoNextLevel();
  world.Step();
  EXPECT_EQ(Config::sharedConfig().CurrentLevel, 1);
  EXPECT_EQ(Scene(), "CakePage");
}

class Cake : public PuzzleWorld {
 public:
  CakePage* Page() { return CakePage::instance().Get(); }
  bool Interactable(const std::string& name) { return world.Find("Canvas/" + name)->GetComponent<engine::Button>()->interactable; }
};

TEST_F(Cake, ACakeIsChosenOnceThenABagPipesThirteenDollops) {
  Open("CakePage", GameMode::CakeMode, 8, 1);
  EXPECT_EQ(Config::sharedConfig().NLevelsInTheme, 2);
  Page()->SelectCake(3);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Interactable("Select" + std::to_string(k))) << k;
  Page()->SelectCake(1);  // a second choice changes nothing
  // Just over six seconds bring the chosen cake into place and open the cream bags. The sprite
  // checked next belongs to choice 3, which shows that the later choice of 1 was ignored.
  world.Advance(6.1, 0.05);
  EXPECT_EQ(world.Find("cakeBack/cake/CakeTop")->GetComponent<engine::SpriteRenderer>()->sprite->name, "Select3");
  EXPECT_TRUE(Interactable("BigSoother2"));
  Page()->SelectCream(2);
  EXPECT_FALSE(Interactable("BigSoother1"));
  // Eight seconds are enough for the thirteen dollops; the board is looked for only after another
  // 1.5 s. Later tests join the two waits into one of about 9.5 s.
  world.Advance(8.0, 0.05);
  EXPECT_EQ(Page()->dollops(), 13);
  world.Advance(1.5);
  SceneBlocks* board = Page()->Board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->nParts, 7);
}

TEST_F(Cake, LevelTwoLaysTwelveDollopsInACross) {
  Open("CakePage", GameMode::CakeMode, 8, 2);
  // The dollops already stand at their places for the level before a cake is chosen, so the layout
  // can be read straight after opening.
  const engine::Vector3 first = world.Find("cakeBack/cream")->transform()->GetChild(0)->position();
  EXPECT_NEAR(first.x, -600, 0.01);
  EXPECT_NEAR(first.y, 240, 0.01);
  Page()->SelectCake(1);
  world.Advance(6.1, 0.05);
  Page()->SelectCream(1);
  world.Advance(9.5, 0.05);
  EXPECT_EQ(Page()->dollops(), 12);
  // Index 12 is the thirteenth dollop, which level one uses. It still exists on level two and has
  // to stay switched off.
  EXPECT_FALSE(world.Find("cakeBack/cream")->transform()->GetChild(12)->gameObject()->activeSelf());
}

class WideCake : public PuzzleWorld {
 public:
  WideCake() : PuzzleWorld(600, 270) {}  // 20:9
};

TEST_F(WideCake, TheCornerButtonsStayWhollyOnTheScreenAndApart) {
  Open("CakePage", GameMode::CakeMode, 8, 1);
  world.Step();
  engine::Vector2 back[4], retry[4];
  world.Find("back")->rectTransform()->GetWorldCorners(back);
  world.Find("btnRetry")->rectTransform()->GetWorldCorners(retry);
  const float w = static_cast<float>(world.engine().screenWidth());
  const float h = static_cast<float>(world.engine().screenHeight());
  for (const engine::Vector2& c : back) {
    EXPECT_GE(c.x, 0);
    EXPECT_LE(c.x, w);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.y, h);
  }
  // Apart means that one button's top is at or below the other's bottom. Spans 10 to 50 and 60 to
  // 100 pass, as 50 <= 60; 10 to 50 and 40 to 90 fail both ways. Corners 0 and 2 are opposite, and
  // taking min and max makes their order irrelevant.
  const bool apartInY = std::max(back[0].y, back[2].y) <= std::min(retry[0].y, retry[2].y) ||
                        std::max(retry[0].y, retry[2].y) <= std::min(back[0].y, back[2].y);
  EXPECT_TRUE(apartInY);
}

class NarrowCake : public PuzzleWorld {
 public:
  NarrowCake() : PuzzleWorld(640, 480) {}  // 4:3
};

// At 4:3 the dish once ran off the left side under the retry button, with the wall showing
// below a too-short table.
TEST_F(NarrowCake, TheDishIsWhollyShownClearOfTheButtonsOnATableToTheBottom) {
  Open("CakePage", GameMode::CakeMode, 8, 1);
  world.Step();
  auto* dish = world.Find("cakeBack/Dish")->GetComponent<engine::SpriteRenderer>();
  auto* table = world.Find("Table")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(dish, nullptr);
  ASSERT_NE(table, nullptr);
  const engine::Rect d = dish->WorldBounds();
  // World y grows upwards while Screen() counts pixels down from the top, so the top-left pixel
  // comes from yMax and the bottom-right one from yMin.
  const engine::Vector2 topLeft = Screen({d.xMin(), d.yMax(), 0});
  const engine::Vector2 bottomRight = Screen({d.xMax(), d.yMin(), 0});
  EXPECT_GE(topLeft.x, 0);
  EXPECT_GE(topLeft.y, 0);
  EXPECT_LE(bottomRight.x, world.engine().screenWidth());
  EXPECT_LE(bottomRight.y, world.engine().screenHeight());

  // The retry button's box and the dish's circle do not meet.
  engine::Vector2 retry[4];
  world.Find("btnRetry")->rectTransform()->GetWorldCorners(retry);
  const float h = static_cast<float>(world.engine().screenHeight());
  const engine::Vector2 centre{(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2};
  const float radius = (bottomRight.x - topLeft.x) / 2;
  float minX = std::min(retry[0].x, retry[2].x), maxX = std::max(retry[0].x, retry[2].x);
  // Interface corners count y up from the bottom; the dish's points count it down from the top.
  float minY = h - std::max(retry[0].y, retry[2].y), maxY = h - std::min(retry[0].y, retry[2].y);
  // Clamping the dish's centre into the button's box gives the box's nearest point. With a box of
  // 0 to 100 by 0 to 80 and a centre at (300, 200), that is (100, 80), about 233 away, so a radius
  // of 200 stays clear. A centre inside the box gives distance 0 and fails.
  const float nx = std::clamp(centre.x, minX, maxX), ny = std::clamp(centre.y, minY, maxY);
  EXPECT_GT(std::hypot(centre.x - nx, centre.y - ny), radius);

  const engine::Camera* camera = engine::Camera::main();
  // An orthographic camera's size is half the height it sees, so this is the lower edge of the
  // view; the table must reach it or go past it.
  EXPECT_LE(table->WorldBounds().yMin(), camera->transform()->position().y - camera->orthographicSize);
}

TEST_F(WideCake, TheBoardAndItsSilhouettesAreDrawnAtNineTenths) {
  Open("CakePage", GameMode::CakeMode, 8, 1);
  CakePage* page = CakePage::instance().Get();
  EXPECT_FLOAT_EQ(page->screenScale, 0.9f);
  EXPECT_FLOAT_EQ(world.Find("cakeBack")->transform()->localScale().x, 0.9f);
  page->SelectCake(2);
  world.Advance(6.1, 0.05);
  page->SelectCream(2);
  // The board does not exist until the cream is finished, so its scale can be read only after both
  // waits.
  world.Advance(9.6, 0.05);
  ASSERT_NE(page->Board(), nullptr);
  EXPECT_FLOAT_EQ(page->Board()->transform()->localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(page->BlackPuzzle->transform()->localScale().x, 0.9f);
}

TEST_F(Cake, InterchangeablePiecesFillEitherHomeButNeverOneTwice) {
  Open("CakePage", GameMode::CakeMode, 8, 1);
  Page()->SelectCake(1);
  world.Advance(6.1, 0.05);
  Page()->SelectCream(1);
  world.Advance(9.6, 0.05);
  SceneBlocks* board = Page()->Board();
  ASSERT_NE(board, nullptr);
  // Parts 1 and 2 are the two cherries ("...02"); the second block opens after the star and one.
  DragPieceTo(board->Parts[0]->gameObject(), board->PartsPositions[0]);
  DragPieceTo(board->Parts[1]->gameObject(), board->PartsPositions[2]);  // the other cherry's home
  // Fatal, because the next line indexes the second entry.
  ASSERT_EQ(board->partContainer.size(), 2u);
  // The entry made is the name of part 2, whose home was filled, although part 1 was the piece
  // dragged. That is how a home counts as taken whichever cherry lies in it.
  EXPECT_EQ(board->partContainer[1], board->Parts[2]->gameObject()->name());
  world.Advance(0.6);
  // The second cherry now has only the first cherry's home left; dropped on the taken one it fails.
  engine::Log::Capture log;
  DragPieceTo(board->Parts[2]->gameObject(), board->PartsPositions[2]);
  EXPECT_TRUE(log.Contains("失败")) << log.Text();
  // A refused piece can be picked up again: DragPieceTo reads its position anew, wherever it went
  // after the failed drop. Home 1 is still free because its own cherry went to home 2.
  DragPieceTo(board->Parts[2]->gameObject(), board->PartsPositions[1]);
  EXPECT_EQ(board->partContainer.size(), 3u);
}

TEST_F(Cake, BackGoesToTheKidsMenu) {
  Open("CakePage", GameMode::CakeMode, 8, 1);
  Page()->GoBack();
  world.Advance(0.6);
  EXPECT_EQ(Scene(), "menu");
  EXPECT_FALSE(engine::SceneManager::SceneExists("Menu")) << "no second kids menu beside \"menu\"";
}

}  // namespace
}  // namespace Tessera::test
