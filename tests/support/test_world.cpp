/*
 * Builds a headless engine over a fresh temporary folder and lets a test drive it frame by frame.
 * The constructor points the process-wide launch settings, settings store and host at this world
 * before it creates the engine, and the destructor undoes that, so the lifetimes of two worlds
 * must not overlap. Frames run through Step, which first waits for scene parses. Input helpers
 * queue events for a later frame; TapScreen and Key also run the frames they need.
 */
#include "tests/support/test_world.h"

#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "engine/host/host_bridge.h"
#include "engine/host/launch_settings.h"
#include "engine/net/web_client.h"
#include "engine/render/render_system.h"
#include "engine/store/settings.h"

namespace engine::test {
namespace {

std::filesystem::path MakeTempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto dir = base / ("bramblet-test-" + std::to_string(rd()));
    std::error_code ec;
    // Returns false without throwing when the name is taken, so a collision just draws another
    // number.
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
  throw std::runtime_error("cannot make a temporary folder");
}

}  // namespace

std::vector<std::filesystem::path> RealContentRoots() {
#ifdef BRAMBLET_SOURCE_DIR
  return {std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content", std::filesystem::path(BRAMBLET_GENERATED_CONTENT)};
#else
  return {};
#endif
}

TestWorld::TestWorld(TestWorldOptions options) {
  dir_ = MakeTempDir();
  contentDir_ = dir_ / "content";
  std::filesystem::create_directories(contentDir_);
  // The data folder of the run, as the program sets it: the store lives in it.
  LaunchSettings::Current().dataFolder = dir_ / "data";
  settings_.Open(LaunchSettings::DataFile("settings.json"));
  Settings::SetCurrent(&settings_);
  Host::SetCurrent(&host_);
  EngineOptions eo;
  eo.contentRoots.push_back(contentDir_);
  for (auto& r : options.extraContentRoots) eo.contentRoots.push_back(r);
  if (options.useRealContent)
    for (auto& r : RealContentRoots()) eo.contentRoots.push_back(r);
  eo.headless = true;
  eo.screenWidth = options.screenWidth;
  eo.screenHeight = options.screenHeight;
  engine_ = std::make_unique<Engine>(eo);
  if (auto* render = engine_->GetSystem<RenderSystem>()) render->drawOnlyCapturedFrames = !options.drawEveryFrame;
}

TestWorld::~TestWorld() {
  // The engine goes first, while the host, the settings store and the folder it was built on still
  // exist.
  engine_.reset();
  Host::SetCurrent(nullptr);
  Settings::SetCurrent(nullptr);
  // What a test set of the launch settings ends with its world: the next one starts clean.
  LaunchSettings::Current() = LaunchSettings{};
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void TestWorld::Step(double seconds) {
  EXPECT_TRUE(engine_->FinishSceneParses(20)) << "a scene is still being read after 20 s";
  engine_->Frame(seconds);
}

void TestWorld::Advance(double seconds, double step) {
  // Rounds to the nearest frame, since a quotient such as 2.9999 would lose one if truncated. At
  // 1/60 s, 0.04 s is 2.4 steps and runs 2 frames.
  const int frames = static_cast<int>(seconds / step + 0.5);
  for (int i = 0; i < frames && !engine_->quitRequested(); ++i) Step(step);
}

bool TestWorld::FinishBackgroundWork(double step, double limitSeconds) {
  // Each wait gets the full limit, so together they can take twice `limitSeconds`. The frame below
  // runs even after a timeout.
  const bool idle = WebClient::WaitUntilIdle(limitSeconds) && engine_->FinishSceneParses(limitSeconds);
  Step(step);
  return idle;
}

bool TestWorld::StepUntil(const std::function<bool()>& done, double step, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Checked before each frame, so a condition that already holds costs none; the return after
    // the loop looks at the result of the last frame.
    if (done()) return true;
    if (!FinishBackgroundWork(step)) return done();
  }
  return done();
}

void TestWorld::WriteContent(const std::string& relativePath, const std::string& text) {
  auto file = contentDir_ / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

void TestWorld::LoadScene(const std::string& name) {
  // A failed ASSERT leaves only this function; the calling test goes on unless it checks for a
  // fatal failure.
  ASSERT_TRUE(engine_->LoadSceneNow(name)) << "scene " << name << " did not load";
}

Vector2 TestWorld::FromTopLeft(Vector2 p) const {
  // On a screen 800 high, {100, 200} becomes {100, 600}.
  return {p.x, static_cast<float>(engine_->screenHeight()) - p.y};
}

void TestWorld::FingerDown(int id, Vector2 p) {
  Input::Push({InputEvent::Kind::FingerDown, id, FromTopLeft(p)});
}
void TestWorld::FingerMove(int id, Vector2 p) {
  Input::Push({InputEvent::Kind::FingerMove, id, FromTopLeft(p)});
}
void TestWorld::FingerUp(int id) {
  Input::Push({InputEvent::Kind::FingerUp, id, {}});
}
void TestWorld::TapScreen(Vector2 p) {
  FingerDown(0, p);
  // The frame in between keeps press and release from reaching the engine in the same frame.
  Step();
  FingerUp(0);
  Step();
}
void TestWorld::MouseDown(Vector2 p, int button) {
  Input::Push({InputEvent::Kind::MouseMove, 0, FromTopLeft(p)});
  Input::Push({InputEvent::Kind::MouseDown, button, FromTopLeft(p)});
}
void TestWorld::MouseUp(Vector2 p, int button) {
  Input::Push({InputEvent::Kind::MouseUp, button, FromTopLeft(p)});
}
void TestWorld::Key(KeyCode key) {
  Input::Push({InputEvent::Kind::KeyDown, static_cast<int>(key)});
  Step();
  Input::Push({InputEvent::Kind::KeyUp, static_cast<int>(key)});
  Step();
}

}  // namespace engine::test
