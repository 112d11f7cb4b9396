// Stored progress: colours read with checks, stars and locks, the four albums' own key
// prefixes, the reset of the book's progress only, and the album average.
#include <gtest/gtest.h>

#include <set>

#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "games/tracing/data_manager.h"
#include "games/tracing/shapes_table.h"
#include "games/tracing/tracing_scenes.h"
#include "tests/games/tracing/tracing_world.h"

namespace Letterwood::test {
namespace {

// A colour needs exactly four comma-separated numbers from 0 to 1. A decimal comma can still give
// four parts: 0,5,0,1 is refused because 5 is out of range. The nan case matters because every
// ordered comparison with NaN is false, so a plain test for below 0 or above 1 would let it
// through.
TEST(ParseColor, ReadsFourNumbersInZeroToOneAndRejectsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    engine::Color colour;
  };
  const Case cases[] = {
      {"1,0.5,0,1", true, {1, 0.5f, 0, 1}},
      {"0.2,0.4,0.6,0.8", true, {0.2f, 0.4f, 0.6f, 0.8f}},
      {"", false, {}},
      {"1,0,0", false, {}},
      {"1,0,0,1,1", false, {}},
      {"1;0;0;1", false, {}},
      {"1,0,zero,1", false, {}},
      {"2,0,0,1", false, {}},
      {"1,-0.5,0,1", false, {}},
      {"nan,0,0,1", false, {}},
      {"0,5,0,1", false, {}},  // a comma as the decimal point
  };
  for (const Case& c : cases) {
    // Starts from values no valid colour can have, so a channel the parser failed to write shows
    // up in the comparison.
    engine::Color out{9, 9, 9, 9};
    EXPECT_EQ(DataManager::ParseColor(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.colour) << c.text;
    }
  }
  engine::Color back;
  ASSERT_TRUE(DataManager::ParseColor(DataManager::FormatColor({0.1f, 0.25f, 1, 1}), back));
  EXPECT_EQ(back, (engine::Color{0.1f, 0.25f, 1, 1})) << "what is written reads back";
}

// The rate is rounded down, not to the nearest: 50 stars over 26 entries is about 1.92 and gives
// 1. A count of 0 must be caught before dividing, even when stars are passed in.
TEST(StarsAVG, IsTheFloorOfTheStarsPerEntryAndZeroForAnEmptyAlbum) {
  EXPECT_EQ(StarsAVG::Rate(50, 26), 1);
  EXPECT_EQ(StarsAVG::Rate(78, 26), 3);
  EXPECT_EQ(StarsAVG::Rate(52, 26), 2);
  EXPECT_EQ(StarsAVG::Rate(0, 26), 0);
  EXPECT_EQ(StarsAVG::Rate(0, 0), 0);
  EXPECT_EQ(StarsAVG::Rate(5, 0), 0);
}

// The main scene is loaded first because it makes the four album managers, which the tests then
// look up by name.
class StoreTest : public TracingWorld {
 public:
  void SetUp() override {
    world.LoadScene(std::string(kMainScene));
    world.Step();
  }
  // The result of Find is dereferenced at once, so the name must be that of an album the loaded
  // scene has made.
  static const ShapesManager& M(std::string_view name) { return *ShapesManager::Find(name); }
};

TEST_F(StoreTest, TheFourAlbumsKeepTheirProgressUnderTheirOwnPrefixes) {
  std::set<std::string> prefixes;
  for (std::string_view name : {kLowercaseManager, kUppercaseManager, kNumbersManager, kSentenceManager}) {
    const ShapesManager& m = M(name);
    EXPECT_NE(m.shapePrefix, "Shape") << name;
    // rfind with position 0 can match only at the very start, so a result other than 0 means the
    // prefix does not begin with Album.
    EXPECT_NE(m.shapePrefix.rfind("Album", 0), 0u) << name << ": the colouring book's keys begin with Album";
    // Each new key root is compared with the ones collected before it. Two equal prefixes fail
    // here as well, since a string begins with itself.
    for (const std::string& other : prefixes)
      EXPECT_NE((m.shapePrefix + "-Shape-").rfind(other + "-Shape-", 0), 0u) << m.shapePrefix << " / " << other;
    prefixes.insert(m.shapePrefix);
  }
  EXPECT_EQ(prefixes.size(), 4u);
  const ShapesManager& lower = M(kLowercaseManager);
  EXPECT_EQ(DataManager::GetStarsStrKey(lower, 3), lower.shapePrefix + "-Shape-3-Stars");
  EXPECT_EQ(DataManager::GetLockedStrKey(lower, 3), lower.shapePrefix + "-Shape-3-isLocked");
  // After the album, the arguments are the entry, the compound part and the two numbers of the
  // path, in the order they appear in the key.
  EXPECT_EQ(DataManager::GetPathStrKey(lower, 3, 1, 2, 3), lower.shapePrefix + "-Shape-3-Compound-1-Path-2-3");
}

TEST_F(StoreTest, MissingOrBadValuesReadAsNoStarsLockedAndWhite) {
  const ShapesManager& lower = M(kLowercaseManager);
  EXPECT_EQ(DataManager::GetShapeStars(lower, 2), 0);
  EXPECT_TRUE(DataManager::IsShapeLocked(lower, 2));
  EXPECT_EQ(DataManager::GetShapePathColor(lower, 2, 0, 1, 2), engine::Color::white());
  // A stored count outside the range is read as no stars, not cut down to 3.
  engine::Settings::SetInt(DataManager::GetStarsStrKey(lower, 2), 7);
  EXPECT_EQ(DataManager::GetShapeStars(lower, 2), 0);
  engine::Settings::SetString(DataManager::GetPathStrKey(lower, 2, 0, 1, 2), "red");
  // The capture starts after the bad text is stored and just before the read, so the message it
  // finds comes from reading the colour.
  engine::Log::Capture log;
  EXPECT_EQ(DataManager::GetShapePathColor(lower, 2, 0, 1, 2), engine::Color::white());
  EXPECT_TRUE(log.Contains("is not r,g,b,a"));
}

// One key of each kind is stored, stars, lock and stroke colour, in two albums, next to three keys
// that are not the book's. The reset has to find all of the first group and leave the second.
TEST_F(StoreTest, ResetGameErasesTheBooksProgressAndNothingElse) {
  const ShapesManager& lower = M(kLowercaseManager);
  const ShapesManager& words = M(kSentenceManager);
  DataManager::SaveShapeStars(lower, 1, 3);
  DataManager::SaveShapeLockedStatus(lower, 2, false);
  DataManager::SaveShapePathColor(lower, 1, 0, 1, 2, {1, 0, 0, 1});
  // Compound parts count from 0, so 3 is the fourth letter. A reset that cleared only part 0 of
  // each entry would leave this key behind.
  DataManager::SaveShapePathColor(words, 12, 3, 2, 3, {0, 0, 1, 1});  // "kite": its fourth letter
  engine::Settings::SetInt("SoundOn", 1);
  // This key also contains -Shape-, so a reset that matched on that piece alone, without the album
  // prefix, would erase the colouring book's history.
  engine::Settings::SetString("Album1-Shape-0", "colouring history");
  engine::Settings::SetInt("Data1", 5);
  DataManager::ResetGame();
  EXPECT_FALSE(engine::Settings::HasKey(DataManager::GetStarsStrKey(lower, 1)));
  EXPECT_FALSE(engine::Settings::HasKey(DataManager::GetLockedStrKey(lower, 2)));
  EXPECT_FALSE(engine::Settings::HasKey(DataManager::GetPathStrKey(lower, 1, 0, 1, 2)));
  EXPECT_FALSE(engine::Settings::HasKey(DataManager::GetPathStrKey(words, 12, 3, 2, 3)));
  EXPECT_TRUE(engine::Settings::HasKey("SoundOn"));
  EXPECT_EQ(engine::Settings::GetString("Album1-Shape-0"), "colouring history");
  EXPECT_EQ(engine::Settings::GetInt("Data1"), 5);
}

}  // namespace
}  // namespace Letterwood::test
