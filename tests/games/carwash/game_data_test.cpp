// The car wash's stored progress: the vehicle table, unlocking at thresholds, the scrambled star
// text and its damaged forms, one load per run, and saves that reach the disk at once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "kit/game_data.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::test::TestWorld;

class GameDataTest : public ::testing::Test {
 protected:
  // A store read back from the file alone, as the next run (or a run after a kill) sees it.
  std::string StoredOnDisk(const char* key) {
    engine::SettingsStore again;
    again.Open(world.settingsFile());
    return again.GetString(key, "<absent>");
  }
  TestWorld world;
};

TEST_F(GameDataTest, FreshInstallHasTheTwentyTwoVehiclesAndTheFirstThreeUnlocked) {
  GameData d;
  d.Init();
  struct Row { int index; const char* name; int stars; };
  const Row rows[] = {{0, "BEATLE", 0},         {1, "POLICE CAR", 0},    {2, "TRACTOR", 0},
                      {3, "FIRE TRUCK", 60},    {4, "JEEP", 90},         {9, "ICECREAM TRUCK", 420},
                      {11, "CABLE TRACK", 660}, {14, "FORMULA 1", 1140}, {19, "MILK TRUCK ??", 2220},
                      {20, "BIPLANE", 2490},    {21, "UFO", 2760}};
  ASSERT_EQ(d.VehicleDataList.size(), 22u);
  for (const Row& r : rows) {
    EXPECT_EQ(d.VehicleDataList[r.index].name, r.name);
    EXPECT_EQ(d.VehicleDataList[r.index].stars, r.stars);
  }
  // The price steps from vehicle 3 on: 30, 30, 60, 60, … 270, 270.
  for (int i = 4; i < 22; ++i)
    EXPECT_EQ(d.VehicleDataList[i].stars - d.VehicleDataList[i - 1].stars, 30 * ((i - 2) / 2)) << i;
  EXPECT_EQ(d.TotalStars, 0);
  EXPECT_EQ(d.TutorialShown, 0);
  EXPECT_EQ(d.UnlockedVehicles, d.VehicleDataList[0].code + d.VehicleDataList[1].code + d.VehicleDataList[2].code);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(d.VehicleDataList[i].unlocked, i < 3) << i;

  // Codes: unique, two characters, and none but the three is found in the default text.
  std::set<std::string> codes;
  for (const VehicleData& v : d.VehicleDataList) {
    EXPECT_EQ(v.code.size(), 2u);
    codes.insert(v.code);
    if (&v - d.VehicleDataList.data() >= 3) {
      EXPECT_EQ(d.UnlockedVehicles.find(v.code), std::string::npos) << v.code;
    }
  }
  EXPECT_EQ(codes.size(), 22u);

  d.Init();  // a second load changes nothing
  EXPECT_EQ(d.VehicleDataList.size(), 22u);
}

TEST_F(GameDataTest, VehiclesUnlockAtTheirPriceAndByCode) {
  GameData d;
  d.Init();
  d.TotalStars = 59;
  d.SetStarsToPP();
  EXPECT_FALSE(d.VehicleDataList[3].unlocked);
  d.TotalStars = 60;
  d.SetStarsToPP();
  EXPECT_TRUE(d.VehicleDataList[3].unlocked);
  EXPECT_FALSE(d.VehicleDataList[4].unlocked);

  d.UnlockVehicle(21);
  EXPECT_TRUE(d.VehicleDataList[21].unlocked);
  EXPECT_EQ(StoredOnDisk("Data2"), d.UnlockedVehicles);
  const std::string once = d.UnlockedVehicles;
  d.UnlockVehicle(21);  // listed already: nothing is appended
  d.UnlockVehicle(22);  // outside the list: nothing
  d.UnlockVehicle(-1);
  EXPECT_EQ(d.UnlockedVehicles, once);
}

TEST_F(GameDataTest, StarTotalsRoundTripThroughTheScrambledText) {
  for (int stars : {0, 1, 9, 10, 59, 60, 99, 1234, 5183, 99999, 123456, 999999, 1000000, GameData::kMaxStars}) {
    const std::string text = GameData::EncodeStars(stars);
    EXPECT_EQ(text.find_first_of("0123456789"), std::string::npos) << text;  // not a plain number
    EXPECT_EQ(GameData::DecodeStars(text), stars) << text;
  }
  GameData d;
  d.Init();
  d.TotalStars = 2761;
  d.SetStarsToPP();
  GameData next;  // the next run
  next.Init();
  EXPECT_EQ(next.TotalStars, 2761);
  EXPECT_TRUE(next.VehicleDataList[21].unlocked);
}

TEST_F(GameDataTest, ADamagedStarTextGivesNoStarsAndALogLine) {
  const char* damaged[] = {
      "",                       // empty
      "hello",                  // not the code at all
      "RqRq",                   // decodes to 0: below the offset, a negative count
      "GeRq7Tc",                // a stray plain digit inside
      "TcTcTcTcTcTcTcTcTcTcTc", // 99999999999: more than 32 bits
      "-HaRqRqRq",              // negative
      "Pz Bi",                  // a space
  };
  for (const char* text : damaged) {
    engine::Settings::SetString("Data1", text);
    engine::Log::ClearHistory();
    GameData d;
    d.TotalStars = 77;
    d.Init();
    EXPECT_EQ(d.TotalStars, 0) << text;
    EXPECT_TRUE(engine::Log::HistoryContains("Data1 is damaged: 0 stars")) << text;
    EXPECT_EQ(d.VehicleDataList.size(), 22u) << text;  // the rest of the load still runs
  }
  // The plain offset, the default of an absent key, is a valid 0.
  engine::Settings::SetString("Data1", std::to_string(GameData::kStarOffset));
  engine::Log::ClearHistory();
  GameData d;
  d.Init();
  EXPECT_EQ(d.TotalStars, 0);
  EXPECT_FALSE(engine::Log::HistoryContains("Data1 is damaged"));
}

TEST_F(GameDataTest, AwardsNeverOverflowAndEverySaveReachesTheDisk) {
  GameData d;
  d.Init();
  d.TotalStars = GameData::kMaxStars - 3;
  d.AddStars(2'000'000'000);
  EXPECT_EQ(d.TotalStars, GameData::kMaxStars);
  d.AddStars(-2'000'000'000);
  EXPECT_EQ(d.TotalStars, 0);

  d.AddStars(35);
  d.SetStarsToPP();
  EXPECT_EQ(GameData::DecodeStars(StoredOnDisk("Data1")), 35);
  d.TutorialOver();
  engine::SettingsStore again;
  again.Open(world.settingsFile());
  EXPECT_EQ(again.GetInt("TUTORIAL", 0), 1);
  EXPECT_EQ(d.TutorialShown, 1);
}

}  // namespace
}  // namespace bramblet
