#pragma once
// A headless world for the tracing tests: the book's real content (scenes, album templates),
// a way into the game screen on an album entry, and a finger that traces a stroke of the shape
// on screen along its real geometry (read from the Path objects, not from the generator).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "games/tracing/game_manager.h"
#include "games/tracing/path.h"
#include "games/tracing/shape.h"
#include "games/tracing/shapes_manager.h"
#include "games/tracing/tracing_book.h"
#include "tests/support/test_world.h"

namespace Letterwood::test {

inline engine::test::TestWorldOptions RealContent() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  return o;
}

class TracingWorld : public ::testing::Test {
 public:
  // Nothing here looks at pixels: the frames skip drawing, so that tracing every shape stays
  // quick.
  TracingWorld() : world(RealContent()) {
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) render->drawingEnabled = false;
  }

  // The main screen (it makes the four album managers), then the game on entry `id`.
  void EnterGame(std::string_view manager, int id) {
    world.LoadScene("Tracing/Main");
    world.Step();
    TracingBook::Get().shapesManagerReference = std::string(manager);
    TracingBook::Get().selectedShapeID = id;
    world.LoadScene("Tracing/Game");
    world.Step();
    world.Step();
  }

  static GameManager* Game() { return GameManager::Instance(); }
  static Shape* CurrentShape() { return Game() ? Game()->shape.Get() : nullptr; }

  // A world point as a test finger gives it (screen pixels from the top left).
  engine::Vector2 Screen(engine::Vector2 w) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
    return {s.x, static_cast<float>(world.engine().screenHeight()) - s.y};
  }

  // Points along a stroke in world units, from its start marker to past its threshold.
  // With `quick`, an arc is followed in 17 degree steps (a quick finger, about 1000 degrees a
  // second at 60 frames) to one step past its threshold, wherever the fill's angle wraps.
  static std::vector<engine::Vector2> StrokePoints(const Path* path, bool quick = false) {
    const engine::Vector3 c3 = path->transform()->position();
    const engine::Vector2 centre{c3.x, c3.y};
    const engine::Vector3 s3 = path->transform()->Find("Start")->position();
    const engine::Vector2 start{s3.x, s3.y};
    std::vector<engine::Vector2> pts{start};
    if (path->fillMethod == FillMethod::Radial) {
      const bool clockwise = path->FillImage()->fillClockwise;
      const engine::Vector2 r = start - centre;
      // A little past the threshold, short of where the fill's angle wraps round.
      const float step = quick ? 17.0f : 15.0f;  // degrees a frame
      const float end = quick ? path->completeOffset * 360.0f + step
                              : std::min(355.0f - path->radialAngleOffset, path->completeOffset * 360.0f + 12.0f);
      const int steps = static_cast<int>(std::ceil(end / step));
      for (int i = 1; i <= steps; ++i) {
        // Quick: whole steps of 17 degrees; else even steps to the end.
        const float t = quick ? std::min(end, step * static_cast<float>(i)) : end * static_cast<float>(i) / static_cast<float>(steps);
        const float a = (clockwise ? -t : t) * 3.14159265f / 180.0f;
        pts.push_back({centre.x + r.x * std::cos(a) - r.y * std::sin(a), centre.y + r.x * std::sin(a) + r.y * std::cos(a)});
      }
    } else if (path->fillMethod == FillMethod::Linear) {
      // To the far end of the stroke's rectangle (its axis turned by the path's rotation).
      const float a = (path->transform()->rotation() - path->offset) * 3.14159265f / 180.0f;
      const engine::Vector2 u{std::cos(a), std::sin(a)};
      const float half = path->gameObject()->rectTransform()->size().y * path->transform()->lossyScale().y / 2;
      const engine::Vector2 e = centre + u * half;
      for (int i = 1; i <= 3; ++i) pts.push_back(start + (e - start) * (static_cast<float>(i) / 3));
    }
    return pts;
  }

  // One finger down at the first point, along the others a frame each, and (with lift) up.
  void Trace(const std::vector<engine::Vector2>& pts, bool lift = true) {
    world.FingerDown(0, Screen(pts.front()));
    world.Step();
    for (std::size_t i = 1; i < pts.size(); ++i) {
      world.FingerMove(0, Screen(pts[i]));
      world.Step();
    }
    if (lift) {
      world.FingerUp(0);
      world.Step();
    }
  }

  // Traces every stroke of the shape on screen (every letter of a word) in order.
  void TraceAll() {
    for (int guard = 0; guard < 40; ++guard) {
      Shape* s = CurrentShape();
      if (!s || s->completed) return;
      const int index = s->GetCurrentPathIndex();
      if (index < 0) return;
      Trace(StrokePoints(s->paths[static_cast<std::size_t>(index)].Get()));
    }
  }

  static float FillOf(const Path* p) { return p->FillImage()->fillAmount; }

  // Steps frames until scene `name` is active: background loads read on a worker thread, so a
  // little real time passes between the frames. False after about three seconds.
  bool WaitForScene(std::string_view name) {
    for (int i = 0; i < 300; ++i) {
      if (engine::Scene* active = engine::SceneManager::GetActiveScene(); active && active->name() == name) return true;
      world.Step(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  engine::test::TestWorld world;
};

}  // namespace Letterwood::test
