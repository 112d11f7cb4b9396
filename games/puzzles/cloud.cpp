/*
 * Moves drifting clouds and fits world objects to the shape of the screen. BackGround and
 * ScreenEdge work the same way: Fit stores the screen size it worked with, and Update compares
 * that with the current size each frame and fits again only when it differs.
 */
#include "games/puzzles/cloud.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/random.h"

namespace Tessera {

void Cloud::Start() {
  // Picks a whole number of tenths, so 7 gives a speed of 1.7. This replaces a speed set
  // beforehand, and Update reads move, so changing speed after Start does not alter the drift.
  speed = static_cast<float>(engine::Random::Range(0, 10)) / 10.0f + 1.0f;
  move = {speed, 0, 0};
}

void Cloud::Update() {
  engine::Transform* t = transform();
  engine::Vector3 p = t->localPosition();
  const float dt = engine::Time::deltaTime;
  p = {p.x - move.x * dt, p.y - move.y * dt, p.z - move.z * dt};
  // Adding 36 instead of setting a fixed x keeps the overshoot: -13.2 becomes 22.8, so clouds of
  // equal speed keep their spacing.
  if (p.x < -13) p.x += 36;
  t->SetLocalPosition(p);
}

void BackGround::Start() { Fit(); }

void BackGround::Update() {
  engine::Engine& e = engine::Engine::Current();
  if (e.screenWidth() != w_ || e.screenHeight() != h_) Fit();
}

void BackGround::Fit() {
  engine::Engine& e = engine::Engine::Current();
  w_ = e.screenWidth();
  h_ = e.screenHeight();
  // A zero height counts as a square screen, which avoids dividing by zero.
  const float aspect = h_ > 0 ? static_cast<float>(w_) / h_ : 1;
  float sx = aspect > 1.8888888f ? 120.0f : 100.0f;
  // Cover the camera's width whatever the screen (a 20:9 phone is wider than 120 covers).
  if (auto* r = gameObject()->GetComponent<engine::SpriteRenderer>())
    if (r->sprite && engine::Camera::main()) {
      // The orthographic size is half the view's height. With size 5 and aspect 2 the view is 20
      // wide; a picture 0.16 wide then needs scale 125, and the 1% margin makes it 126.25. The max
      // below means this can only widen the picture.
      const float viewWidth = engine::Camera::main()->orthographicSize * 2 * aspect;
      const float picture = r->sprite->worldSize().x;
      if (picture > 0) sx = std::max(sx, viewWidth / picture * 1.01f);
    }
  transform()->SetLocalScale({sx, 100, 1});
}

BRAMBLET_REGISTER(Cloud, "Tessera.Cloud", engine::Component) { t.Field("speed", &Cloud::speed); }
BRAMBLET_REGISTER(BackGround, "Tessera.BackGround", engine::Component) {}

}  // namespace Tessera

namespace Tessera {

void ScreenEdge::Awake() { Fit(); }

void ScreenEdge::Update() {
  engine::Engine& e = engine::Engine::Current();
  if (e.screenWidth() != w_ || e.screenHeight() != h_) Fit();
}

void ScreenEdge::Fit() {
  engine::Engine& e = engine::Engine::Current();
  w_ = e.screenWidth();
  h_ = e.screenHeight();
  engine::Camera* cam = engine::Camera::main();
  if (!cam || h_ <= 0) return;
  // Half the view's width: size 540 on a 1920x1080 screen gives 960, so with the camera at x = 0
  // and fromRight 200 the object lands at x = 760. Its y and z are kept.
  const float half = cam->orthographicSize * static_cast<float>(w_) / static_cast<float>(h_);
  const engine::Vector3 p = transform()->position();
  transform()->SetPosition({cam->transform()->position().x + half - fromRight, p.y, p.z});
}

BRAMBLET_REGISTER(ScreenEdge, "Tessera.ScreenEdge", engine::Component) { t.Field("fromRight", &ScreenEdge::fromRight); }

}  // namespace Tessera
