/*
 * Exercises the static Settings facade over a SettingsStore that saves to a JSON file in a
 * temporary directory. Facade calls go to the store last given to SetCurrent; with a null store
 * they yield defaults and a single warning. The tests switch between the facade and the store
 * itself, so a value written through one has to show up in the other.
 */
#include "engine/store/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, hence the mutable string; dir_ is taken
    // from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "bramblet-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Each test's store is a local that is already destroyed here, so the facade must not carry
    // its pointer into the next test.
    Settings::SetCurrent(nullptr);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(SettingsFacadeTest, ForwardsToTheCurrentStore) {
  SettingsStore store;
  store.Open(dir_ / "settings.json");
  Settings::SetCurrent(&store);
  EXPECT_EQ(Settings::Current(), &store);

  Settings::SetInt("SoundOn", 0);
  Settings::SetFloat("LevelReward", 1.25f);
  Settings::SetString("VremeIzlaska", "2024-05-01 10:00:00");
  // The default of 1 differs from the stored 0, so falling back to it would fail.
  EXPECT_EQ(store.GetInt("SoundOn", 1), 0);
  EXPECT_EQ(Settings::GetInt("SoundOn", 1), 0);
  EXPECT_EQ(Settings::GetFloat("LevelReward"), 1.25f);
  EXPECT_EQ(Settings::GetString("VremeIzlaska"), "2024-05-01 10:00:00");
  EXPECT_TRUE(Settings::HasKey("SoundOn"));
  Settings::DeleteKey("SoundOn");
  EXPECT_FALSE(store.HasKey("SoundOn"));
  EXPECT_TRUE(Settings::Save());
  EXPECT_TRUE(fs::exists(dir_ / "settings.json"));
  Settings::DeleteAll();
  EXPECT_EQ(store.Size(), 0u);
}

TEST_F(SettingsFacadeTest, WithoutAStoreCallsDoNothingAndWarnOnce) {
  Log::Capture log;
  Settings::SetCurrent(nullptr);
  Settings::SetInt("SoundOn", 0);
  EXPECT_EQ(Settings::GetInt("SoundOn", 1), 1);
  EXPECT_EQ(Settings::GetFloat("x", 2.5f), 2.5f);
  EXPECT_EQ(Settings::GetString("x", "d"), "d");
  EXPECT_FALSE(Settings::HasKey("SoundOn"));
  Settings::DeleteAll();
  EXPECT_FALSE(Settings::Save());
  // The seven calls from SetInt to Save share this one warning.
  EXPECT_EQ(log.Count("no settings store"), 1u) << log.Text();

  // A store set and cleared again starts a new stretch without one: warned once more.
  SettingsStore store;
  Settings::SetCurrent(&store);
  Settings::SetCurrent(nullptr);
  Settings::GetInt("a");
  Settings::GetInt("b");
  EXPECT_EQ(log.Count("no settings store"), 2u);
  for (const auto& e : log.Entries()) {
    if (e.text.find("no settings store") != std::string::npos) {
      EXPECT_EQ(e.level, LogLevel::Warning);
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SettingsFacadeTest, DeletingByPrefixRemovesOnlyThatFamilyAndSavesOnce) {
  SettingsStore store;
  store.Open(dir_ / "settings.json");
  Settings::SetCurrent(&store);
  // Three keys begin with the prefix deleted below, the bare prefix included; the two without its
  // final hyphen are near misses. With Album1 gone as well, 7 - 1 - 3 leaves 3.
  for (const char* k : {"Lowercase-Shape-0", "Lowercase-Shape-12", "Lowercase-Shape-", "Lowercase-Shape", "Uppercase-Shape-0",
                        "Album1", "Lowercase-Shapes"})
    store.SetInt(k, 1);
  ASSERT_TRUE(store.Save());
  // The store alone only forgets; the file changes at the next save.
  EXPECT_EQ(store.DeleteKeysWithPrefix("Album"), 1);
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(store.DeleteKeysWithPrefix(""), 0) << "an empty prefix removes nothing";
  EXPECT_EQ(store.DeleteKeysWithPrefix("Nothing-"), 0);

  EXPECT_EQ(Settings::DeleteKeysWithPrefix("Lowercase-Shape-"), 3);
  EXPECT_FALSE(store.IsDirty()) << "the facade saves once after the whole family went";
  // Reading the file through a second store shows that the facade's save also wrote the earlier,
  // still unsaved removal of Album1.
  SettingsStore reread;
  reread.Open(dir_ / "settings.json");
  EXPECT_EQ(reread.Size(), 3u);
  EXPECT_TRUE(reread.HasKey("Lowercase-Shape"));
  EXPECT_TRUE(reread.HasKey("Lowercase-Shapes"));
  EXPECT_TRUE(reread.HasKey("Uppercase-Shape-0"));
  EXPECT_FALSE(reread.HasKey("Album1"));
}

}  // namespace
}  // namespace engine
