/*
 * Maps the tracing book's stars, locks and stroke colours to text keys in the settings store and
 * back. The readers and writers build their keys through the same helpers, so both sides agree on
 * the spelling. Values are checked on reading rather than on writing: a bad star count or colour
 * falls back to a default. Colours pass through FormatColor on the way in and ParseColor on the
 * way out.
 */
#include "games/tracing/data_manager.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "games/tracing/shapes_manager.h"
#include "games/tracing/tracing_scenes.h"

namespace Letterwood {

namespace {
// The common start of an entry's keys: prefix "Abc" and ID 3 give "Abc-Shape-3". Changing its form
// would orphan saved progress and break the prefix match in ResetGame.
std::string ShapeKey(const ShapesManager& m, int id) { return m.shapePrefix + "-Shape-" + std::to_string(id); }
}  // namespace

std::string DataManager::GetStarsStrKey(const ShapesManager& m, int id) { return ShapeKey(m, id) + "-Stars"; }
std::string DataManager::GetLockedStrKey(const ShapesManager& m, int id) { return ShapeKey(m, id) + "-isLocked"; }
std::string DataManager::GetPathStrKey(const ShapesManager& m, int id, int letter, int from, int to) {
  return ShapeKey(m, id) + "-Compound-" + std::to_string(letter) + "-Path-" + std::to_string(from) + "-" + std::to_string(to);
}

void DataManager::SaveShapeStars(const ShapesManager& m, int id, int stars) { engine::Settings::SetInt(GetStarsStrKey(m, id), stars); }

// A count out of range is not clamped: a stored 4 reads as 0, not 3.
int DataManager::GetShapeStars(const ShapesManager& m, int id) {
  const int stars = engine::Settings::GetInt(GetStarsStrKey(m, id), 0);
  return stars >= 0 && stars <= 3 ? stars : 0;
}

void DataManager::SaveShapeLockedStatus(const ShapesManager& m, int id, bool isLocked) {
  engine::Settings::SetInt(GetLockedStrKey(m, id), isLocked ? 1 : 0);
}

// Only a stored 1 or a missing key means locked. HasLockedStatus tells those two cases apart.
bool DataManager::IsShapeLocked(const ShapesManager& m, int id) {
  const std::string key = GetLockedStrKey(m, id);
  return !engine::Settings::HasKey(key) || engine::Settings::GetInt(key, 1) == 1;
}

bool DataManager::HasLockedStatus(const ShapesManager& m, int id) { return engine::Settings::HasKey(GetLockedStrKey(m, id)); }

void DataManager::SaveShapePathColor(const ShapesManager& m, int id, int letter, int from, int to, engine::Color c) {
  engine::Settings::SetString(GetPathStrKey(m, id, letter, from, to), FormatColor(c));
}

bool DataManager::HasShapePathColor(const ShapesManager& m, int id, int letter, int from, int to) {
  return engine::Settings::HasKey(GetPathStrKey(m, id, letter, from, to));
}

// A missing key is the normal state of an uncoloured stroke and gives white silently; only text
// that fails to parse is logged.
engine::Color DataManager::GetShapePathColor(const ShapesManager& m, int id, int letter, int from, int to) {
  const std::string key = GetPathStrKey(m, id, letter, from, to);
  if (!engine::Settings::HasKey(key)) return engine::Color::white();
  const std::string text = engine::Settings::GetString(key);
  engine::Color c;
  if (ParseColor(text, c)) return c;
  engine::Log::Warning("tracing: the stored colour '", text, "' of ", key, " is not r,g,b,a: shown white");
  return engine::Color::white();
}

int DataManager::GetCollectedStars(const ShapesManager& m) {
  // IDs start at 1, so the loop includes Count() itself.
  int sum = 0;
  for (int id = 1; id <= m.Count(); ++id) sum += GetShapeStars(m, id);
  return sum;
}

std::string DataManager::FormatColor(engine::Color c) {
  std::string out;
  const float channels[] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) {
    char buffer[32];
    // std::to_chars ignores the locale and writes the shortest text that reads back as the same
    // float: 1, 0.5, 0, 1 becomes "1,0.5,0,1".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, channels[i]);
    if (i) out += ',';
    // A failed conversion adds nothing, leaving an empty piece that ParseColor rejects.
    out.append(buffer, ec == std::errc() ? end : buffer);
  }
  return out;
}

// Out is written only when all four numbers pass, so a failure leaves the caller's colour
// unchanged.
bool DataManager::ParseColor(std::string_view text, engine::Color& out) {
  float values[4];
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    // The fourth piece runs to the end of the text. In "1,0,0,1,1" it is "1,1", where the number
    // ends before the piece does, so a fifth value is refused.
    const std::size_t comma = i < 3 ? text.find(',', pos) : text.size();
    if (comma == std::string_view::npos) return false;
    const std::string_view piece = text.substr(pos, comma - pos);
    if (piece.empty()) return false;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i]);
    // The finite test is needed because std::from_chars accepts "nan", which would slip through
    // both range comparisons.
    if (ec != std::errc() || end != piece.data() + piece.size() || !std::isfinite(values[i]) || values[i] < 0 ||
        values[i] > 1)
      return false;
    pos = comma + 1;
  }
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

// The "-Shape-" part keeps prefixes apart: erasing "A-Shape-" does not touch keys that start with
// "AB-Shape-". An album whose manager is not found keeps its progress.
void DataManager::ResetGame() {
  // Every key of the book begins with an album's prefix and "-Shape-"; nothing else is touched.
  for (std::string_view name : {kLowercaseManager, kUppercaseManager, kNumbersManager, kSentenceManager})
    if (const ShapesManager* m = ShapesManager::Find(name)) engine::Settings::DeleteKeysWithPrefix(m->shapePrefix + "-Shape-");
  engine::Settings::Save();
}

}  // namespace Letterwood
