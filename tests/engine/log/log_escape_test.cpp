// Outside text in the log: no line can be forged, nothing is logged whole without bound.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

TEST(LogEscapeTest, ControlCharactersAndBadBytesAreWrittenAsEscapes) {
  struct Case {
    std::string raw, logged;
  } cases[] = {
      {"app-7|Drum\n[error] forged", "app-7|Drum\\n[error] forged"},
      {"a\rb\tc", "a\\rb\\tc"},
      {std::string("bell\x07 del\x7F", 10), "bell\\x07 del\\x7F"},
      {"\xFF\xFE bytes", "\\xFF\\xFE bytes"},
      {"\xE4\xB8", "\\xE4\\xB8"},                         // a character cut short
      {"读取pushMsg失败", "读取pushMsg失败"},                // whole UTF-8 passes unchanged
  };
  for (const Case& c : cases) {
    Log::Capture log;
    Log::Info("x=", c.raw);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "x=" + c.logged);
  }
}

TEST(LogEscapeTest, OutsideTextIsCutAtACharacterAndLongLinesAtTheLimit) {
  EXPECT_EQ(Log::Outside(std::string(100000, 'n')).size(), 160u + 3u);
  const std::string chinese = Log::Outside("读取读取读取", 7);  // three bytes a character
  EXPECT_EQ(chinese, "读取...");
  Log::Capture log;
  Log::Info(std::string(100000, 'z'));
  EXPECT_EQ(log.Entries()[0].text.size(), Log::kMaxLineBytes + 3);
}

}  // namespace
}  // namespace engine
