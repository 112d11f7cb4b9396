#include "games/tracing/data_manager.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/core/transform.h"
#include "games/tracing/path.h"
#include "games/tracing/shape.h"
#include "games/tracing/shapes_manager.h"
#include "games/tracing/tracing_scenes.h"

namespace Letterwood {

namespace {
std::string ShapeKey(const ShapesManager& m, int id) { return m.shapePrefix + "-Shape-" + std::to_string(id); }
}  // namespace

std::string DataManager::GetStarsStrKey(const ShapesManager& m, int id) { return ShapeKey(m, id) + "-Stars"; }
std::string DataManager::GetLockedStrKey(const ShapesManager& m, int id) { return ShapeKey(m, id) + "-isLocked"; }
std::string DataManager::GetPathStrKey(const ShapesManager& m, int id, int letter, int from, int to) {
  return ShapeKey(m, id) + "-Compound-" + std::to_string(letter) + "-Path-" + std::to_string(from) + "-" + std::to_string(to);
}

void DataManager::SaveShapeStars(const ShapesManager& m, int id, int stars) { engine::Settings::SetInt(GetStarsStrKey(m, id), stars); }

int DataManager::GetShapeStars(const ShapesManager& m, int id) {
  const int stars = engine::Settings::GetInt(GetStarsStrKey(m, id), 0);
  return stars >= 0 && stars <= 3 ? stars : 0;
}

void DataManager::SaveShapeLockedStatus(const ShapesManager& m, int id, bool isLocked) {
  engine::Settings::SetInt(GetLockedStrKey(m, id), isLocked ? 1 : 0);
}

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
  int sum = 0;
  for (int id = 1; id <= m.Count(); ++id) sum += GetShapeStars(m, id);
  return sum;
}

std::string DataManager::FormatColor(engine::Color c) {
  std::string out;
  const float channels[] = {c.r, c.g, c.b, c.a};
  for (int i = 0; i < 4; ++i) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, channels[i]);
    if (i) out += ',';
    out.append(buffer, ec == std::errc() ? end : buffer);
  }
  return out;
}

bool DataManager::ParseColor(std::string_view text, engine::Color& out) {
  float values[4];
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t comma = i < 3 ? text.find(',', pos) : text.size();
    if (comma == std::string_view::npos) return false;
    const std::string_view piece = text.substr(pos, comma - pos);
    if (piece.empty()) return false;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i]);
    if (ec != std::errc() || end != piece.data() + piece.size() || !std::isfinite(values[i]) || values[i] < 0 ||
        values[i] > 1)
      return false;
    pos = comma + 1;
  }
  out = {values[0], values[1], values[2], values[3]};
  return true;
}

void DataManager::ResetGame() {
  // Every key the book writes is known from its albums: the entries' IDs and the strokes of
  // their templates. (No other key of the store begins with an album prefix.)
  for (std::string_view name : {kLowercaseManager, kUppercaseManager, kNumbersManager, kSentenceManager}) {
    const ShapesManager* m = ShapesManager::Find(name);
    if (!m) continue;
    for (int id = 1; id <= m->Count(); ++id) {
      engine::Settings::DeleteKey(GetStarsStrKey(*m, id));
      engine::Settings::DeleteKey(GetLockedStrKey(*m, id));
      const ShapesManager::Shape* entry = m->Entry(id);
      engine::GameObject* root = entry && entry->gamePrefab ? entry->gamePrefab->root() : nullptr;
      if (!root) continue;
      // Letters of a word are the direct children with a Shape; a single shape is letter 0.
      std::vector<engine::GameObject*> letters;
      if (root->GetComponent<Shape>()) letters.push_back(root);
      else
        for (engine::Transform* child : root->transform()->children())
          if (child->gameObject()->GetComponent<Shape>()) letters.push_back(child->gameObject());
      for (std::size_t c = 0; c < letters.size(); ++c)
        for (Path* path : letters[c]->GetComponentsInChildren<Path>(true)) {
          int from = 0, to = 0;
          if (Path::ParseName(path->gameObject()->name(), from, to))
            engine::Settings::DeleteKey(GetPathStrKey(*m, id, static_cast<int>(c), from, to));
        }
    }
  }
  engine::Settings::Save();
}

}  // namespace Letterwood
