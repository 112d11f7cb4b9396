#pragma once
// The bramblet program: sets up the data folder, the log, the settings store, the desktop host
// and the engine, then runs frames in a window on the real clock, or headless on an injected
// clock (with a script or for a number of frames).

#include <memory>
#include <string>

#include "app/options.h"
#include "app/window_state.h"

struct SDL_Window;

namespace engine {
class Engine;
class SettingsStore;
class DesktopHost;
}  // namespace engine

namespace bramblet {

class GatedHost;

class Program {
 public:
  explicit Program(Options options);
  ~Program();

  // Runs the program; returns the process exit code (0 ok, 1 a failed check, 2 a bad setup).
  int Run();

  engine::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }
  // One frame of `seconds`, drawn (and shown in the window).
  void RunFrame(double seconds);
  // Writes a PNG of the next frame to the file; false when it could not.
  bool Screenshot(const std::string& file);
  // The window's close button (or the window manager's close): the quit question first.
  void RequestClose();

  // The content folders of an installed program (<prefix>/share/bramblet/content and
  // content-generated beside the program's <prefix>/bin), when they exist; else empty.
  static std::filesystem::path InstalledContentDir();
  static std::filesystem::path InstalledGeneratedDir();

 private:
  bool Setup(std::string& error);
  int RunWindow();
  int RunHeadless();
  void Shutdown();
  void ToggleFullscreen();
  // Handles the window's queued events; true when any of them was input for the engine.
  bool PumpWindowEvents();
  // Minimised or hidden: stops drawing, holds the sound device and tells the game it is paused.
  void SetHidden(bool hidden);
  void SaveWindowState();
  std::filesystem::path WindowStateFile() const { return options_.dataDir / "window.json"; }

  Options options_;
  std::unique_ptr<engine::SettingsStore> settings_;
  std::unique_ptr<engine::DesktopHost> host_;
  std::unique_ptr<GatedHost> gatedHost_;  // what game code reaches: the gate and the quit question
  WindowState windowState_;               // the last windowed size and the full-screen choice
  std::unique_ptr<engine::Engine> engine_;
  SDL_Window* window_ = nullptr;
  bool sdlVideo_ = false;
  bool quit_ = false;
  bool hidden_ = false;
};

}  // namespace bramblet
