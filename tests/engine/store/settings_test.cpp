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
    std::string pattern = (fs::temp_directory_path() / "bramblet-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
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
