/*
 * Converts the window's size and full-screen flag to and from a small JSON object; Load yields a
 * complete, range-checked state or nothing.
 */
#include "app/window_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/log.h"

namespace bramblet {

std::optional<WindowState> WindowState::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed or empty text gives a discarded value, which fails the object
  // test below instead of throwing.
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Warning("window: ", file.string(), " is not a window state; using the defaults");
    return std::nullopt;
  }
  WindowState s;
  const auto w = doc.find("width"), h = doc.find("height"), f = doc.find("fullscreen");
  if (w == doc.end() || h == doc.end() || !w->is_number_integer() || !h->is_number_integer()) return std::nullopt;
  s.width = w->get<int>();
  s.height = h->get<int>();
  // Both limits are inclusive: 320 x 320 passes, 319 x 800 rejects the whole state.
  if (s.width < kMinSide || s.height < kMinSide || s.width > kMaxSide || s.height > kMaxSide) return std::nullopt;
  // Unlike the sizes, a missing or non-boolean flag is tolerated and counts as false.
  s.fullscreen = f != doc.end() && f->is_boolean() && f->get<bool>();
  return s;
}

bool WindowState::Save(const std::filesystem::path& file) const {
  const std::string text =
      nlohmann::json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump(1) + "\n";
  // Sits beside the target because rename cannot cross file systems.
  const std::string tmp = file.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // The call comes before "&& ok" so that flush and close run even after a short write; otherwise
  // the descriptor would leak.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    engine::Log::Warning("window: cannot save ", file.string());
    return false;
  }
  return true;
}

}  // namespace bramblet
