/*
 * Turns rows of characters into a bitmap and a bitmap back into rows, so a test can state both its
 * input and its expected result as text. ColorOf and CharOf undo each other for the five known
 * characters, and Picture and Rows apply them pixel by pixel.
 */
#pragma once
// Small pictures drawn as text for the colouring tests: one character a pixel, rows top first.
//   '.' opaque white (fillable)   '#' the outline colour   'r' red   'b' blue   'g' green

#include <string>
#include <vector>

#include "games/colouring/color32.h"
#include "engine/image/image.h"

namespace Tintwell::test {

inline constexpr Color32 kWhite{255, 255, 255, 255};
inline constexpr Color32 kOutline{0x2B, 0x1B, 0x33, 255};
inline constexpr Color32 kRed{255, 0, 0, 255};
inline constexpr Color32 kBlue{0, 0, 255, 255};
inline constexpr Color32 kGreen{0, 200, 0, 255};

inline Color32 ColorOf(char c) {
  switch (c) {
    case '.': return kWhite;
    case '#': return kOutline;
    case 'r': return kRed;
    case 'b': return kBlue;
    case 'g': return kGreen;
    // Matches none of the five colours, so a mistyped character reads back as '?'.
    default: return {1, 2, 3, 4};
  }
}

inline char CharOf(const std::uint8_t* p) {
  for (char c : std::string(".#rbg")) {
    const Color32 k = ColorOf(c);
    // All four bytes must match: white with alpha 254 gives '?'.
    if (p[0] == k.r && p[1] == k.g && p[2] == k.b && p[3] == k.a) return c;
  }
  return '?';
}

inline engine::Bitmap Picture(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be one and no later row may be shorter.
  engine::Bitmap b(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const Color32 c = ColorOf(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
      std::uint8_t* p = b.Pixel(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  return b;
}

inline std::vector<std::string> Rows(const engine::Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height; ++y) {
    std::string row;
    for (int x = 0; x < b.width; ++x) row += CharOf(b.Pixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace Tintwell::test
