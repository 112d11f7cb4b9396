#pragma once
// Tintwell.DataManager: the stored form of the paint histories in the settings store. For album
// a and shape s (0-based) the prefix P is "Album<a>-Shape<s>":
//   P-HistoryPointer  int     the history's pointer
//   P-HistorySize     int     number of elements
//   P-Element<k>-position  "x,y"      decimal floats with a point, shortest exact text
//   P-Element<k>-oldColor  "r,g,b,a"  decimal bytes
//   P-Element<k>-newColor  "r,g,b,a"
// Element keys beyond the stored size (left from a longer history) stay and are never read.

#include <string>

#include "games/colouring/color32.h"
#include "engine/math/math.h"

namespace Tintwell {

class ShapesManager;

class DataManager {
 public:
  // Writes every shape of the manager's selected album (only that album), then saves the
  // settings store to disk. Nothing for a null manager.
  static void SaveHistory(ShapesManager* shapesManager);
  // Replaces the history of every shape of every album by the stored one: missing keys read as
  // pointer 0, size 0, position (0, 0), colour (0, 0, 0, 0). Buttons are not refreshed. Nothing
  // for a null manager.
  static void LoadHistory(ShapesManager* shapesManager);

  static std::string ShapePrefix(int album, int shape);
  static std::string FormatPosition(engine::Vector2 p);
  static std::string FormatColor(Color32 c);
  // Malformed parts read as 0; colour parts outside 0..255 are clamped.
  static engine::Vector2 ParsePosition(const std::string& text);
  static Color32 ParseColor(const std::string& text);
};

}  // namespace Tintwell
