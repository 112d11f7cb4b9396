/*
 * Checks DecodeUtf8 on valid, malformed and truncated byte strings, comparing whole decoded texts
 * with the expected code points. Each Utf8Case row becomes one test: DecodeAll calls the decoder
 * with a running position until the bytes are used up, and the test compares what it collected.
 * Malformed input must yield replacement characters, one for each rejected piece.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

std::u32string DecodeAll(std::string_view text) {
  std::u32string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t before = pos;
    out.push_back(DecodeUtf8(text, pos));
    EXPECT_GT(pos, before) << "decoding must always advance";
  }
  return out;
}

struct Utf8Case {
  const char* name;
  // A std::string carries its own length, so the EmbeddedNul row can pass 3 bytes with a zero in
  // the middle.
  std::string bytes;
  std::u32string expected;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, DecodesOrSubstitutesMaximalSubparts) {
  EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().expected);
}

// E0 80 AF gives three of these, because 80 cannot follow E0, while the cut-off E8 AF gives just
// one.
constexpr char32_t kBad = kReplacementCharacter;

INSTANTIATE_TEST_SUITE_P(
    Inputs, Utf8Test,
    ::testing::Values(
        Utf8Case{"Ascii", "Hi!", U"Hi!"},
        Utf8Case{"TwoThreeFourBytes", "\xC3\xA9\xE8\xAF\xBB\xF0\x9F\x99\x82", U"\u00E9\u8BFB\U0001F642"},
        Utf8Case{"Limits", "\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF", U"\u0080\uFFFF\U0010FFFF"},
        Utf8Case{"StrayContinuation", "a\x80" "b", {U'a', kBad, U'b'}},
        Utf8Case{"InvalidLeads", "\xC0\xC1\xF5\xFF", {kBad, kBad, kBad, kBad}},
        Utf8Case{"OverlongTwoByte", "\xC0\xAF", {kBad, kBad}},
        Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", {kBad, kBad, kBad}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        Utf8Case{"AboveMaximum", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        // A truncated sequence is one replacement; the byte that cut it short starts afresh.
        Utf8Case{"TruncatedThenAscii", "\xE8\xAF" "x", {kBad, U'x'}},
        Utf8Case{"TruncatedAtEnd", "ok\xF0\x9F\x99", {U'o', U'k', kBad}},
        Utf8Case{"TruncatedThenLead", "\xE8\xC3\xA9", {kBad, U'\u00E9'}},
        Utf8Case{"EmbeddedNul", std::string("a\0b", 3), {U'a', U'\0', U'b'}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
