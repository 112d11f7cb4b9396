#include "engine/text/utf8.h"

namespace engine {

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int extra;          // continuation bytes after the lead
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;        // overlong below U+0800
    else if (lead == 0xED) high = 0x9F;  // UTF-16 surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;        // overlong below U+10000
    else if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    // A continuation byte out of place, C0/C1 (always overlong) or F5..FF (never valid).
    ++pos;
    return kReplacementCharacter;
  }
  std::size_t i = pos + 1;
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= text.size()) {
      pos = i;
      return kReplacementCharacter;
    }
    const unsigned char c = byte(i);
    const unsigned char lo = k == 0 ? low : 0x80;
    const unsigned char hi = k == 0 ? high : 0xBF;
    if (c < lo || c > hi) {
      // The bad byte is not consumed: it may start the next sequence.
      pos = i;
      return kReplacementCharacter;
    }
    value = (value << 6) | (c & 0x3F);
  }
  pos = i;
  return value;
}

}  // namespace engine
