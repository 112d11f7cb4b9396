/*
 * Moves a note sign on the physics step and starts its animator states. StartThrow or StartBounce
 * sets the speeds, the clock ctime and the flight time; FixedUpdate then integrates them until
 * TargetTime is reached.
 */
#include "games/music/note_sign.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"

namespace music {

void NoteSign::Play(const char* state) {
  if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play(state);
}

void NoteSign::StartShow() { Play("NoteShow"); }
void NoteSign::StartPending() { Play("NotePending"); }
void NoteSign::StartVanish() { Play("NoteVanish"); }
void NoteSign::SetType(int) {}

// The sign starts with no vertical speed, so g follows from distance = g * t * t / 2. For 100
// units up in 0.5 s, g is 100 * 2 / 0.25 = 800.
void NoteSign::StartThrow(float targetX, float targetY, float targetTime, bool) {
  engine::Vector3 p = transform()->position();
  xx = p.x;
  yy = p.y;
  targetXX = targetX;
  targetYY = targetY;
  ctime = 0;
  speedy = 0;
  if (targetTime <= 0) {
    // Arriving "now": no flight, the next step puts the sign on its target.
    speedx = 0;
    g = 0;
    TargetTime = 0;
  } else {
    speedx = (targetX - xx) / targetTime;
    g = (targetY - yy) * 2 / (targetTime * targetTime);
    TargetTime = targetTime;
  }
  engine::Log::Info("开始扔音符: 从(", xx, ",", yy, ")到(", targetX, ",", targetY, "); 速度", speedx, "; g = ", g);
}

void NoteSign::StartBounce() {
  TargetTime = 0.1f;
  speedy = -speedy;
  engine::Vector3 p = transform()->position();
  xx = p.x;
  yy = p.y;
  // -1 marks a flight without a target, so FixedUpdate leaves the sign where the bounce ends;
  // speedx and g carry over from the throw.
  targetXX = -1;
  ctime = 0;
}

void NoteSign::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime;
  const float z = transform()->position().z;
  // The step that would reach TargetTime is not integrated but set to the exact target, which
  // removes the rounding error of the steps.
  if (TargetTime > ctime + dt) {
    ctime += dt;
    xx += speedx * dt;
    yy += speedy * dt;
    speedy += g * dt;
    transform()->SetPosition({xx, yy, z});
  } else if (targetXX != -1) {
    transform()->SetPosition({targetXX, targetYY, z});
  }
}

BRAMBLET_REGISTER(NoteSign, "NoteSign", engine::Component) {
  t.Field("speedx", &NoteSign::speedx);
  t.Field("speedy", &NoteSign::speedy);
  t.Field("g", &NoteSign::g);
  t.Field("TargetTime", &NoteSign::TargetTime);
  t.Field("targetXX", &NoteSign::targetXX);
  t.Field("targetYY", &NoteSign::targetYY);
  t.Method("StartShow", &NoteSign::StartShow);
  t.Method("StartPending", &NoteSign::StartPending);
  t.Method("StartVanish", &NoteSign::StartVanish);
  t.Method("StartBounce", &NoteSign::StartBounce);
}

}  // namespace music
