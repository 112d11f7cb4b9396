#include "games/colouring/data_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "games/colouring/shapes_manager.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"

namespace Tintwell {

namespace {

// Splits at "," into at most n parts (missing parts stay empty).
template <std::size_t N> std::array<std::string_view, N> SplitComma(std::string_view text) {
  std::array<std::string_view, N> parts{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t comma = text.find(',');
    parts[i] = text.substr(0, comma);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parts;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

float ParseFloat(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)end;
  return ec == std::errc{} && std::isfinite(v) ? v : 0.0f;
}

std::uint8_t ParseByte(std::string_view s) {
  s = Trim(s);
  long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)end;
  if (ec != std::errc{}) return 0;
  return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}

std::string FloatText(float v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

}  // namespace

std::string DataManager::ShapePrefix(int album, int shape) {
  return "Album" + std::to_string(album) + "-Shape" + std::to_string(shape);
}

std::string DataManager::FormatPosition(engine::Vector2 p) { return FloatText(p.x) + "," + FloatText(p.y); }

std::string DataManager::FormatColor(Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

engine::Vector2 DataManager::ParsePosition(const std::string& text) {
  if (text.empty()) return {0, 0};
  const auto parts = SplitComma<2>(text);
  return {ParseFloat(parts[0]), ParseFloat(parts[1])};
}

Color32 DataManager::ParseColor(const std::string& text) {
  if (text.empty()) return {0, 0, 0, 0};
  const auto parts = SplitComma<4>(text);
  return {ParseByte(parts[0]), ParseByte(parts[1]), ParseByte(parts[2]), ParseByte(parts[3])};
}

void DataManager::SaveHistory(ShapesManager* shapesManager) {
  if (!shapesManager) return;
  ShapesManager::Album* album = shapesManager->SelectedAlbum();
  if (album) {
    const int a = shapesManager->selectedAlbum;
    for (std::size_t s = 0; s < album->shapes.size(); ++s) {
      const ShapesManager::History& h = album->shapes[s].history;
      const std::string p = ShapePrefix(a, static_cast<int>(s));
      engine::Settings::SetInt(p + "-HistoryPointer", h.pointer);
      engine::Settings::SetInt(p + "-HistorySize", static_cast<int>(h.elements.size()));
      for (std::size_t k = 0; k < h.elements.size(); ++k) {
        const ShapesManager::HistoryElement& e = h.elements[k];
        const std::string ek = p + "-Element" + std::to_string(k);
        engine::Settings::SetString(ek + "-position", FormatPosition(e.position));
        engine::Settings::SetString(ek + "-oldColor", FormatColor(e.oldColor));
        engine::Settings::SetString(ek + "-newColor", FormatColor(e.newColor));
      }
    }
  }
  engine::Settings::Save();
}

void DataManager::LoadHistory(ShapesManager* shapesManager) {
  if (!shapesManager) return;
  for (std::size_t a = 0; a < shapesManager->albums.size(); ++a) {
    ShapesManager::Album& album = shapesManager->albums[a];
    for (std::size_t s = 0; s < album.shapes.size(); ++s) {
      ShapesManager::History& h = album.shapes[s].history;
      h.Reset();
      const std::string p = ShapePrefix(static_cast<int>(a), static_cast<int>(s));
      h.pointer = engine::Settings::GetInt(p + "-HistoryPointer", 0);
      const int storedSize = engine::Settings::GetInt(p + "-HistorySize", 0);
      // The stored size is trusted only as far as its elements are there (an element is there
      // when any of its keys is; its missing keys read as zero): a damaged size (up to 2^31 - 1)
      // would otherwise allocate or replay that many fills. The scan ends after a run of
      // kMaxMissingElements absent elements, so it stays short whatever the size says.
      constexpr int kMaxMissingElements = 64;
      int n = 0;
      for (int k = 0; k < storedSize && k - n < kMaxMissingElements; ++k) {
        const std::string ek = p + "-Element" + std::to_string(k);
        if (engine::Settings::HasKey(ek + "-position") || engine::Settings::HasKey(ek + "-newColor") ||
            engine::Settings::HasKey(ek + "-oldColor"))
          n = k + 1;
      }
      if (n != storedSize)
        engine::Log::Warning("paint history ", p, ": stored size ", storedSize, ", ", n, " elements present; ", n,
                             " kept");
      h.elements.reserve(static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k) {
        const std::string ek = p + "-Element" + std::to_string(k);
        h.elements.push_back(ShapesManager::HistoryElement{ParsePosition(engine::Settings::GetString(ek + "-position")),
                                            ParseColor(engine::Settings::GetString(ek + "-newColor")),
                                            ParseColor(engine::Settings::GetString(ek + "-oldColor"))});
      }
      // A damaged pointer is brought into -1 .. size - 1 so replay, undo and redo agree on what
      // is applied; an empty list keeps a stored -1 or 0 (0 for a never-coloured shape), and any
      // other value becomes 0, so the next fill's pointer + 1 cannot overflow.
      const int pointer = n > 0 ? std::clamp(h.pointer, -1, n - 1) : (h.pointer == -1 ? -1 : 0);
      if (pointer != h.pointer && !(n == 0 && h.pointer == 0))
        engine::Log::Warning("paint history ", p, ": stored pointer ", h.pointer, " outside the list; ", pointer, " kept");
      h.pointer = pointer;
    }
  }
}

}  // namespace Tintwell
