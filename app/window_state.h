#pragma once
// WindowState: the window's size (in screen coordinates, while not full screen) and whether it
// was full screen, kept in "window.json" in the data folder so the next start opens it the same
// way. Written like the settings store: a temporary file, flushed, then renamed over the old
// one, so a crash leaves the old state or the new one, never a torn file.

#include <filesystem>
#include <optional>

namespace bramblet {

struct WindowState {
  int width = 1280;
  int height = 800;
  bool fullscreen = false;

  // Sizes outside this range are not restored (a damaged file, a screen that is gone).
  static constexpr int kMinSide = 320;
  static constexpr int kMaxSide = 16384;

  // The stored state, or nullopt when the file is missing, unreadable or out of range.
  static std::optional<WindowState> Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;

  bool operator==(const WindowState&) const = default;
};

}  // namespace bramblet
