// The song book: every song of the table with its note count, beat length and repeat; the text
// and grid grammar on small made-up songs; malformed notation refused with the song, the
// token's position and the token.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "games/music/song.h"
#include "games/music/song_manager.h"

namespace music {
namespace {

struct BookRow {
  const char* name;
  bool grid;
  float dt;
  int repeat;
  int notes;
  float beats;  // one playing (the grid song: its element count)
};

// The book, in order.
constexpr BookRow kBook[] = {
    {"小星星", true, 0.5f, 1, 42, 48},
    {"两只老虎", false, 0.5f, 1, 32, 32},
    {"生日快乐", false, 0.6f, 1, 25, 24},
    {"粉刷匠", false, 0.625f, 1, 48, 32},
    {"小红帽", false, 60.0f / 110, 1, 72, 48},
    {"新年好", false, 0.6f, 1, 30, 24},
    {"上学歌", false, 0.6f, 1, 50, 36},
    {"铃儿响叮当", false, 60.0f / 108, 1, 119, 79},
    {"欢乐颂", false, 60.0f / 132, 1, 64, 64},
    {"小毛驴", false, 0.6f, 1, 55, 32},
    {"送别", false, 0.6f, 1, 58, 64},
    {"伦敦桥", false, 60.0f / 132, 1, 48, 64.5f},
    {"洋娃娃和小熊跳舞", false, 0.6f, 1, 70, 32},
    {"玛丽有只小羊羔", false, 0.6f, 2, 52, 31},
    {"友谊地久天长", false, 60.0f / 132, 1, 56, 94},
    {"哇哈哈", false, 15.0f / 22, 1, 60, 24},
    {"哈巴狗", false, 0.6f, 2, 40, 24},
    {"摇篮曲", false, 0.8f, 1, 47, 32},
    {"虫儿飞", false, 5.0f / 6, 1, 84, 55},
    {"苹果歌", false, 60.0f / 132, 1, 29, 32},
};

TEST(SongBook, EverySongHasTheCountsAndLengthsOfTheTable) {
  const SongManager& book = SongManager::Instance();
  ASSERT_EQ(book.Count(), 20);
  ASSERT_EQ(SongManager::Entries().size(), 20u);
  for (int i = 0; i < 20; ++i) {
    const BookRow& row = kBook[i];
    const SongEntry& entry = SongManager::Entries()[static_cast<std::size_t>(i)];
    const Song* song = book[i];
    SCOPED_TRACE(std::to_string(i + 1) + " " + row.name);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->Name, row.name);
    EXPECT_EQ(entry.grid.empty(), !row.grid);
    EXPECT_FLOAT_EQ(entry.dt, row.dt);
    EXPECT_EQ(entry.repeat, row.repeat);
    EXPECT_EQ(static_cast<int>(song->Notes.size()), row.notes);
    ASSERT_EQ(song->Notes.size(), song->Time4Note.size());
    const float beats = row.grid ? static_cast<float>(entry.grid.size()) : Song::TextBeats(entry.text);
    EXPECT_FLOAT_EQ(beats, row.beats);
    for (std::size_t k = 0; k < song->Notes.size(); ++k) {
      EXPECT_TRUE(Song::IsKeyCode(song->Notes[k])) << "note " << k << " is " << song->Notes[k];
      if (k > 0) {
        EXPECT_GE(song->Time4Note[k], song->Time4Note[k - 1]) << "note " << k;
      }
    }
    // Every note starts inside the song's playings.
    const float length = beats * row.dt * static_cast<float>(row.repeat);
    EXPECT_LT(song->Time4Note.back(), length);
    if (row.repeat == 2) {
      // The second playing starts where the first one ended.
      const std::size_t half = song->Notes.size() / 2;
      EXPECT_EQ(song->Notes[half], song->Notes[0]);
      EXPECT_NEAR(song->Time4Note[half], beats * row.dt + song->Time4Note[0], 1e-3);
    }
  }
  EXPECT_EQ(book[-1], nullptr);
  EXPECT_EQ(book[20], nullptr);
}

TEST(SongBook, TheTwinkleGridLeavesABeatAtEachRest) {
  const Song* song = SongManager::Instance()[0];
  ASSERT_NE(song, nullptr);
  // Seven notes a beat apart, then a rest: the eighth note starts at element 8, not 7.
  EXPECT_FLOAT_EQ(song->Time4Note[6], 6 * 0.5f);
  EXPECT_FLOAT_EQ(song->Time4Note[7], 8 * 0.5f);
}

TEST(SongText, ReadsPairsRestsDurationsAndRepeats) {
  Song song{"example"};
  ASSERT_TRUE(song.BuildSong("1 2:-2 3:-2 0 -5_8", 0.5f, 1));
  EXPECT_EQ(song.Notes, (std::vector<int>{1, 2, 3, -5, 8}));
  EXPECT_EQ(song.Time4Note, (std::vector<float>{0, 0.5f, 0.75f, 1.5f, 1.75f}));
  EXPECT_FLOAT_EQ(Song::TextBeats("1 2:-2 3:-2 0 -5_8"), 4);

  // A pair ignores its duration; doubled and trailing spaces add nothing; a rest with a
  // duration moves the clock only.
  ASSERT_TRUE(song.BuildSong("3_4:2  0:2 5 ", 1.0f, 1));
  EXPECT_EQ(song.Notes, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(song.Time4Note, (std::vector<float>{0, 0.5f, 3}));

  // Twice in a row: the second playing starts where the first ended.
  ASSERT_TRUE(song.BuildSong("1:2 2:15 8:25", 0.5f, 2));
  EXPECT_EQ(song.Notes, (std::vector<int>{1, 2, 8, 1, 2, 8}));
  EXPECT_EQ(song.Time4Note, (std::vector<float>{0, 1, 1.75f, 1.875f, 2.875f, 3.625f}));

  const std::array<int, 5> grid = {1, 0, 0, 5, 8};
  ASSERT_TRUE(song.BuildSong(grid, 0.5f, 1));
  EXPECT_EQ(song.Notes, (std::vector<int>{1, 5, 8}));
  EXPECT_EQ(song.Time4Note, (std::vector<float>{0, 1.5f, 2}));
}

TEST(SongText, RefusesMalformedTokensNamingSongPositionAndToken) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"1 2 9", "token 3 '9': a pitch without a key"},
      {"1 -4", "token 2 '-4': a pitch without a key"},
      {"1  3_", "token 2 '3_': a pair needs two pitches"},
      {"_5", "token 1 '_5': a pair needs two pitches"},
      {"1_0", "token 1 '1_0': a pair of pitches without a key"},
      {"1 2:3", "token 2 '2:3': an unknown duration code"},
      {"1 2:", "token 2 '2:': an unknown duration code"},
      {"do re", "token 1 'do': the pitch is not a number"},
      {"1 2x", "token 2 '2x': the pitch is not a number"},
      {"99999999999999999999", "the pitch is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Song song{"broken"};
    song.Notes = {1};
    std::string error;
    EXPECT_FALSE(song.BuildSong(c.text, 0.5f, 1, &error));
    EXPECT_NE(error.find("song 'broken'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_TRUE(song.Notes.empty());
    EXPECT_TRUE(song.Time4Note.empty());
  }
  Song song{"grid"};
  std::string error;
  const std::array<int, 3> grid = {1, 12, 3};
  EXPECT_FALSE(song.BuildSong(grid, 0.5f, 1, &error));
  EXPECT_NE(error.find("song 'grid': element 2 '12'"), std::string::npos) << error;
}

}  // namespace
}  // namespace music
