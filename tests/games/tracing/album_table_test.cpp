// The album tables: a fresh install, the page of the entry to do next, pages and dots, stored
// stars and colours on the thumbnails, a bad stored colour, the average on the main screen, and
// the book's way in and back.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/win_dialog.h"
#include "games/tracing/pager.h"
#include "games/tracing/shapes_table.h"
#include "games/tracing/table_shape.h"
#include "games/tracing/tracing_scenes.h"
#include "games/tracing/ui_events.h"
#include "tests/games/tracing/tracing_world.h"

namespace Letterwood::test {
namespace {

class AlbumTable : public TracingWorld {
 public:
  // The manager has to be named in TracingBook before the album scene loads; without one the table
  // logs an error and stays empty. The wait afterwards lets the thumbnails be built.
  void OpenAlbum(std::string_view manager, std::string_view scene) {
    world.LoadScene(std::string(kMainScene));
    world.Step();
    TracingBook::Get().shapesManagerReference = std::string(manager);
    world.LoadScene(std::string(scene));
    world.Advance(0.2);
  }
  // Find's result is dereferenced unchecked, so the manager must exist; the tests here call this
  // only once the main scene has been loaded.
  static const ShapesManager& Lower() { return *ShapesManager::Find(kLowercaseManager); }
  ShapesTable* Table() { return world.Find("ShapesTable")->GetComponent<ShapesTable>(); }
  // Entry ids start at 1 and the vector at 0. An id of 0 would turn into a huge index, so pass 1
  // to the number of entries.
  TableShape* Thumb(int id) { return Table()->shapes[static_cast<std::size_t>(id - 1)].Get(); }
  static bool Active(engine::GameObject* thumb, const char* child) {
    return thumb->transform()->Find(child)->gameObject()->activeInHierarchy();
  }
};

TEST_F(AlbumTable, AFreshInstallOpensEntryOneOnTheFirstPage) {
  OpenAlbum(kLowercaseManager, kLowercaseAlbumScene);
  ASSERT_EQ(Table()->shapes.size(), 26u);
  EXPECT_FALSE(Thumb(1)->isLocked);
  EXPECT_FALSE(Active(Thumb(1)->gameObject(), "Lock"));
  for (int id = 2; id <= 26; ++id) EXPECT_TRUE(Thumb(id)->isLocked) << id;
  EXPECT_FALSE(Thumb(2)->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(ScrollSlider::Current()->currentGroupIndex, 0);
  // Three stars for each of the 26 entries make the 78.
  EXPECT_EQ(world.Find("Canvas/CollectedStars/Text")->GetComponent<engine::Text>()->text, "0/78");
  // 26 entries, 12 to a page: three pages, the last holding two.
  for (const char* page : {"Group-01", "Group-02", "Group-03"})
    EXPECT_NE(world.Find(std::string("Canvas/Slider/Content/") + page), nullptr) << page;
  EXPECT_EQ(world.Find("Canvas/Slider/Content/Group-03")->transform()->childCount(), 2u);
  EXPECT_NE(world.Find("Canvas/Pointers/Pointer-03"), nullptr);
}

TEST_F(AlbumTable, OpensAtThePageOfTheEntryToDoNextWithStarsAndColours) {
  world.LoadScene(std::string(kMainScene));
  world.Step();
  // Each pass stores a result and opens the following entry, so entries 2 to 13 end up unlocked.
  // Entry 13 is then the next to do, on the second page of twelve, index 1. The stars add up to 11
  // * 3 + 2 = 35.
  for (int id = 1; id <= 12; ++id) {
    DataManager::SaveShapeStars(Lower(), id, id == 3 ? 2 : 3);
    DataManager::SaveShapeLockedStatus(Lower(), id + 1, false);
  }
  DataManager::SaveShapePathColor(Lower(), 1, 0, 1, 2, {1, 0, 0, 1});
  DataManager::SaveShapePathColor(Lower(), 2, 0, 1, 2, {0, 0, 1, 1});
  // Written straight to the settings under the key the album reads, since SaveShapePathColor takes
  // a colour and could not store such text.
  engine::Settings::SetString(DataManager::GetPathStrKey(Lower(), 2, 0, 2, 3), "oops");
  // Has to be in place before the album opens, as the stored colours are parsed and the thumbnails
  // made while it builds.
  engine::Log::Capture log;
  OpenAlbum(kLowercaseManager, kLowercaseAlbumScene);
  EXPECT_EQ(ScrollSlider::Current()->currentGroupIndex, 1) << "entry 13 is open and 14 locked";
  EXPECT_EQ(Thumb(3)->starsNumber, TableShape::StarsNumber::TWO);
  EXPECT_EQ(world.Find("Canvas/CollectedStars/Text")->GetComponent<engine::Text>()->text, "35/78");
  auto fill = [&](int id, const char* path) {
    return Thumb(id)->transform()->Find(std::string("Content/") + path + "/Fill")->gameObject()->GetComponent<engine::Image>();
  };
  EXPECT_EQ(fill(1, "a-lower/Paths/Path-1-2")->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(fill(1, "a-lower/Paths/Path-1-2")->fillAmount, 1);
  EXPECT_EQ(fill(1, "a-lower/Paths/Path-2-3")->fillAmount, 0) << "a stroke without a stored colour";
  EXPECT_EQ(fill(2, "b-lower/Paths/Path-1-2")->color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(fill(2, "b-lower/Paths/Path-2-3")->color, engine::Color::white()) << "a bad colour reads as white";
  EXPECT_TRUE(log.Contains("is not r,g,b,a"));
  EXPECT_TRUE(log.Contains("New shapes have been created"));
}

TEST_F(AlbumTable, TheDotsDimTheOtherPagesAndAPressedDotTurnsToItsPage) {
  OpenAlbum(kLowercaseManager, kLowercaseAlbumScene);
  auto alpha = [&](const char* dot) {
    return world.Find(std::string("Canvas/Pointers/") + dot)->GetComponent<engine::Image>()->color.a;
  };
  EXPECT_EQ(alpha("Pointer-01"), 1);
  EXPECT_FLOAT_EQ(alpha("Pointer-02"), 0.3f);
  // The click handler is called directly and no frame runs afterwards, so the page index and the
  // dots' alpha must both change within the call. Dots are named from 1 and pages counted from 0:
  // Pointer-03 is page 2.
  world.Find("Canvas/Pointers/Pointer-03")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(ScrollSlider::Current()->currentGroupIndex, 2);
  EXPECT_EQ(alpha("Pointer-03"), 1);
  EXPECT_FLOAT_EQ(alpha("Pointer-01"), 0.3f);
}

TEST_F(AlbumTable, AnAlbumOpenedWithoutAChoiceBuildsNothingAndItsBackKeyLeads) {
  engine::Log::Capture log;
  world.LoadScene(std::string(kUppercaseAlbumScene));
  world.Advance(0.2);
  EXPECT_TRUE(log.Contains("You have to start the game from the Main scene"));
  // The table object itself is still there, only without thumbnails, so Table() can be used even
  // in this case.
  EXPECT_TRUE(Table()->shapes.empty());
  world.Key(engine::KeyCode::Escape);
  EXPECT_TRUE(WaitForScene(kMainScene));
}

TEST_F(AlbumTable, TheMainScreenShowsEachAlbumsAverageAndItsBackKeyAsksFirst) {
  world.LoadScene(std::string(kMainScene));
  world.Step();
  for (int id = 1; id <= 26; ++id) DataManager::SaveShapeStars(Lower(), id, id <= 24 ? 2 : 1);  // 50 stars
  // Loaded a second time because the stars were stored after the first load; the averages are
  // checked on a screen that opened with them in place.
  world.LoadScene(std::string(kMainScene));
  world.Advance(0.1);
  // A star counts as lit when its image shows the starOn sprite held by the button's own StarsAVG.
  auto on = [&](const char* star) {
    return world.Find(std::string("Canvas/LowercaseButton/") + star)->GetComponent<engine::Image>()->sprite ==
           world.Find("Canvas/LowercaseButton")->GetComponent<StarsAVG>()->starOn;
  };
  EXPECT_TRUE(on("Star1"));
  // 24 entries with two stars and 2 with one make 50, and 50 / 26 is about 1.92. The average is
  // cut down, not rounded, so the second star stays dark.
  EXPECT_FALSE(on("Star2")) << "1.92 stars an entry shows one";
  world.Key(engine::KeyCode::Escape);
  world.Advance(0.5);
  EXPECT_TRUE(world.Find("Canvas/ExitConfirmDialog")->GetComponent<Dialog>()->visible);
  world.Find("Canvas/ExitConfirmDialog/Panel/NoButton")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(world.Find("Canvas/ExitConfirmDialog")->GetComponent<Dialog>()->visible);
  // No only closed the question, so the back key must be able to bring it up again before Yes is
  // tried.
  world.Key(engine::KeyCode::Escape);
  world.Advance(0.5);
  world.Find("Canvas/ExitConfirmDialog/Panel/YesButton")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(WaitForScene(kMenuScene)) << "Yes leaves for the kids menu";
}

}  // namespace
}  // namespace Letterwood::test
