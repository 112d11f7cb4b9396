#pragma once
// UTF-8 decoding for text that comes from content, settings or the web and so may be broken.
// Malformed input never stops decoding: each maximal ill-formed subsequence becomes one U+FFFD
// (the Unicode "substitution of maximal subparts" practice), so the rest of a string survives.

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at text[pos] and moves pos past it. Overlong forms,
// surrogates, values above U+10FFFF, stray continuation bytes and truncated sequences give
// U+FFFD; pos then moves past the bytes that could have begun a valid sequence (at least one).
// pos must be below text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace engine
