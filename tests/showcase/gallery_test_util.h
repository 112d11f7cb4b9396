#pragma once
// Helpers of the gallery tests: the real content in a headless world, and pointer positions of
// interface and world objects in the top-left pixels the test world's input takes.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/support/test_world.h"

namespace bramblet::gallery::test {

using engine::test::TestWorld;

inline engine::test::TestWorldOptions RealContent() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  return o;
}

// Tests that never look at pixels skip the drawing turn (the software renderer is the slowest
// part of a headless frame).
inline void SkipDrawing() {
  if (engine::RenderSystem* r = engine::RenderSystem::Current()) r->drawingEnabled = false;
}

// The object at a path from a root, found even when hidden; fails the test when missing.
inline engine::GameObject* Need(const std::string& path) {
  engine::GameObject* root = nullptr;
  std::string first = path.substr(0, path.find('/'));
  for (engine::Transform* t : engine::Engine::Current().AllRoots())
    if (t->gameObject()->name() == first) root = t->gameObject();
  engine::GameObject* go = root && first.size() < path.size() ? root->FindChild(path.substr(first.size() + 1)) : root;
  EXPECT_NE(go, nullptr) << "no object " << path;
  return go;
}

template <class T> T* NeedComponent(const std::string& path) {
  engine::GameObject* go = Need(path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  EXPECT_NE(c, nullptr) << path << " lacks the component";
  return c;
}

// The centre of an interface object's rectangle, in top-left screen pixels.
inline engine::Vector2 CentreOf(TestWorld& world, engine::GameObject* go) {
  engine::Vector2 c[4];
  go->rectTransform()->GetWorldCorners(c);  // canvas world units are bottom-left screen pixels
  engine::Vector2 mid = (c[0] + c[2]) * 0.5f;
  return {mid.x, static_cast<float>(world.engine().screenHeight()) - mid.y};
}

// Where a world point shows through the main camera, in top-left screen pixels.
inline engine::Vector2 ScreenOf(TestWorld& world, engine::Vector2 p) {
  engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({p.x, p.y, 0});
  return {s.x, static_cast<float>(world.engine().screenHeight()) - s.y};
}

inline void Tap(TestWorld& world, const std::string& path) {
  if (engine::GameObject* go = Need(path)) world.TapScreen(CentreOf(world, go));
}

}  // namespace bramblet::gallery::test
