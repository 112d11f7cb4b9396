#pragma once
// Letterwood.DataManager: the tracing book's stored progress in the settings store. Keys are
// built from the album's prefix P and the entry's 1-based ID:
//   P-Shape-ID-Stars                      int, 0..3 (anything else reads as 0)
//   P-Shape-ID-isLocked                   int, 1 locked, 0 open (missing: locked)
//   P-Shape-ID-Compound-c-Path-a-b        text "r,g,b,a" (floats in 0..1, "." decimals): the
//                                         colour of stroke a-b of letter c (0 for one shape)
// The writers only change the store in memory; the game saves it once per completed shape.

#include <string>

#include "engine/math/math.h"

namespace Letterwood {

class ShapesManager;

class DataManager {
 public:
  static std::string GetStarsStrKey(const ShapesManager& m, int id);
  static std::string GetLockedStrKey(const ShapesManager& m, int id);
  static std::string GetPathStrKey(const ShapesManager& m, int id, int letter, int from, int to);

  static void SaveShapeStars(const ShapesManager& m, int id, int stars);
  static int GetShapeStars(const ShapesManager& m, int id);
  static void SaveShapeLockedStatus(const ShapesManager& m, int id, bool isLocked);
  static bool IsShapeLocked(const ShapesManager& m, int id);
  static bool HasLockedStatus(const ShapesManager& m, int id);
  static void SaveShapePathColor(const ShapesManager& m, int id, int letter, int from, int to, engine::Color c);
  // White when the key is missing or its text is not four numbers in 0..1 (a bad one is logged).
  static engine::Color GetShapePathColor(const ShapesManager& m, int id, int letter, int from, int to);
  static bool HasShapePathColor(const ShapesManager& m, int id, int letter, int from, int to);
  static int GetCollectedStars(const ShapesManager& m);

  // "r,g,b,a" with "." as the decimal point, whatever the locale.
  static std::string FormatColor(engine::Color c);
  // The colour of such a text; false when it is not four numbers in 0..1.
  static bool ParseColor(std::string_view text, engine::Color& out);

  // Erases the tracing book's progress of every album manager that is alive: every key that
  // begins with its prefix and "-Shape-" (stars, locks, stroke colours). Nothing else in the
  // store is touched. Saves the store.
  static void ResetGame();
};

}  // namespace Letterwood
