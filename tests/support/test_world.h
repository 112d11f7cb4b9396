#pragma once
// The headless test world: a fresh engine with an injected clock, no window and no sound card,
// a recording host, a settings store in a temporary folder, and a temporary content folder that
// tests fill with small scene files. Input goes through the same queue SDL feeds in a window.
//
//   engine::test::TestWorld world;
//   world.WriteContent("scenes/Menu.json", R"({"version": 1, "kind": "scene", "objects": [...]})");
//   world.LoadScene("Menu");
//   world.TapScreen({100, 200});
//   world.Step(0.05);

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/host/recording_host.h"
#include "engine/input/input.h"
#include "engine/store/settings_store.h"

namespace engine::test {

struct TestWorldOptions {
  // Content folders searched after the world's own temporary one (e.g. the real content/).
  std::vector<std::filesystem::path> extraContentRoots;
  bool useRealContent = false;  // add the repository's content/ and the generated content
  int screenWidth = 1280;
  int screenHeight = 800;
  // A world draws only the frames that are read (ReadPixels, a screenshot), as the headless
  // program does: drawing in software is most of a test's time. Tests of the drawing itself
  // (what each frame drew, which renderers were visible) draw every frame.
  bool drawEveryFrame = false;
};

class TestWorld {
 public:
  explicit TestWorld(TestWorldOptions options = {});
  ~TestWorld();

  Engine& engine() { return *engine_; }
  RecordingHost& host() { return host_; }
  SettingsStore& settings() { return settings_; }
  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }
  std::filesystem::path settingsFile() const { return dir_ / "data" / "settings.json"; }

  // Writes a text file into the world's content folder (folders are created).
  void WriteContent(const std::string& relativePath, const std::string& text);

  // Loads a scene at once; fails the test when it cannot.
  void LoadScene(const std::string& name);

  // Frames of the injected clock. A scene read in the background is waited for before each
  // frame (as the headless program does): frames that draw nothing take far less wall time
  // than a window's, and a load must be ready in the frame a window would see it ready.
  void Step(double seconds = 1.0 / 60.0);
  void Advance(double seconds, double step = 1.0 / 60.0);

  // Background work: waits for the web transfers and background scene parses started so far to
  // end (real time passes only for the work itself, never a guessed sleep), then runs one frame
  // of `step` so that the routines and loads waiting on them see the outcome. False when some
  // work still runs after `limitSeconds` (a hung transfer fails the test, not the suite's clock).
  bool FinishBackgroundWork(double step = 1.0 / 60.0, double limitSeconds = 20);
  // Finishes background work and steps frames of `step` until `done` holds; false when it still
  // does not after `maxFrames` frames.
  bool StepUntil(const std::function<bool()>& done, double step = 1.0 / 60.0, int maxFrames = 1000);

  // Input, in screen pixels with the origin at the TOP left (as a person reads a screenshot).
  Vector2 FromTopLeft(Vector2 p) const;
  void FingerDown(int id, Vector2 topLeft);
  void FingerMove(int id, Vector2 topLeft);
  void FingerUp(int id);
  void TapScreen(Vector2 topLeft);  // down, a frame, up, a frame
  void MouseDown(Vector2 topLeft, int button = 0);
  void MouseUp(Vector2 topLeft, int button = 0);
  void Key(KeyCode key);  // press and release across two frames

  GameObject* Find(const std::string& nameOrPath) { return GameObject::Find(nameOrPath); }

 private:
  std::filesystem::path dir_;
  std::filesystem::path contentDir_;
  RecordingHost host_;
  SettingsStore settings_;
  std::unique_ptr<Engine> engine_;
};

// The repository's content folders: content/ and the build's generated content.
std::vector<std::filesystem::path> RealContentRoots();

}  // namespace engine::test
