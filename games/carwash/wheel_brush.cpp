/*
 * Turns a drag over a muddy wheel into a chain of timed hits that fade the mud and at last remove
 * it. A repeating timer calls TestWheel, which looks for mud under the pointer and starts
 * CleanDirt when bCleaning is clear. CleanDirt counts the hit, raises the dust, fades the picture
 * and reports to Gameplay. The counts, read together with present_, decide when the timer stops.
 */
#include "games/carwash/wheel_brush.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/scene_paths.h"
#include "kit/sound_manager.h"

namespace bramblet {

BRAMBLET_REGISTER(WheelBrush, "WheelBrush", engine::Component) {
  t.Field("bEnableDrag", &WheelBrush::bEnableDrag);
  t.Method("TestWheel", &WheelBrush::TestWheel);
}

namespace {
// The wheel a mud picture belongs to: "WheelDirt01" … "WheelDirt03" give 1 … 3, anything else 0.
int WheelOfDirt(const std::string& name) {
  // The length test makes name[10] valid and turns away longer names: "WheelDirt02" gives '2' -
  // '0' = 2, while "WheelDirt012" and "WheelDirt04" give 0.
  if (name.size() != 11 || !name.starts_with("WheelDirt0")) return 0;
  const char d = name[10];
  return d >= '1' && d <= '3' ? d - '0' : 0;
}
}  // namespace

// The range test comes before the array read, so the 0 that WheelOfDirt gives for an unknown name
// is simply false.
bool WheelBrush::HasWheel(int wheelNo) const {
  return wheelNo >= 1 && wheelNo <= kWheels && present_[static_cast<std::size_t>(wheelNo - 1)];
}

// Absent wheels are skipped by HasWheel, not by their count: they hold 7, which this test would
// take for unfinished. A present wheel is done at 8.
bool WheelBrush::AllClean() const {
  for (int w = 1; w <= kWheels; ++w)
    if (HasWheel(w) && dirtWheelStatus[static_cast<std::size_t>(w - 1)] <= kLastHit) return false;
  return true;
}

void WheelBrush::OnEnable() {
  // The lookup belongs to the first enabling; a later one keeps the progress and leaves polling
  // off until OnBeginDrag starts it.
  if (fetched_) return;
  fetched_ = true;
  anim = gameObject()->GetComponent<engine::Animator>();
  LeftToBeCleaned.clear();
  for (int w = 1; w <= kWheels; ++w) {
    const auto k = static_cast<std::size_t>(w - 1);
    engine::GameObject* g = FindInScene("CAR/Wheel" + std::to_string(w) + "/psDirt");
    engine::ParticleSystem* ps = g ? g->GetComponent<engine::ParticleSystem>() : nullptr;
    // The wheel is brushed only when its mud is on this wash's vehicle too.
    const bool mud = FindInScene("CAR/Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(w));
    if (ps && mud) {
      psDirt[k] = ps;
      present_[k] = true;
      LeftToBeCleaned += "Wheel" + std::to_string(w) + ",";
    } else {
      dirtWheelStatus[k] = kLastHit;
    }
  }
  StopDust();
  InvokeRepeating("TestWheel", kPollPeriod, kPollPeriod);
}

void WheelBrush::OnDisable() {
  // A hit cut short by StopAllCoroutines cannot clear this flag itself, and while it is set
  // TestWheel starts no new hit.
  bCleaning = false;
  if (anim.Get()) SetFlag("clean", false);
  bDrag = false;
  StopDust();
  CancelInvoke();
  StopAllCoroutines();
}

void WheelBrush::StopDust() {
  for (auto& h : psDirt)
    if (engine::ParticleSystem* ps = h.Get()) {
      ps->Stop();
      ps->emission.enabled = false;
    }
}

void WheelBrush::Dust(int wheelNo) {
  for (int w = 1; w <= kWheels; ++w) {
    engine::ParticleSystem* ps = psDirt[static_cast<std::size_t>(w - 1)].Get();
    if (!ps) continue;
    if (w == wheelNo) {
      ps->emission.enabled = true;
      if (!ps->isPlaying()) ps->Play();
    } else {
      ps->Stop();
      ps->emission.enabled = false;
    }
  }
}

void WheelBrush::Place(engine::Vector2 screen) {
  engine::Vector3 p = Clamp(PointerWorld(screen, 100) + diffPos, -2, 3);
  p.z = 0;
  transform()->SetPosition(p);
}

void WheelBrush::OnBeginDrag(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  CancelInvoke();
  InvokeRepeating("TestWheel", kPollPeriod, kPollPeriod);
  BeginDragCommon(e, "clean", ToolSound(&SoundManager::WheelBrush));
}

void WheelBrush::OnDrag(engine::PointerEventData& e) {
  if (!(bEnableDrag && bDrag)) return;
  x = e.position.x;
  y = e.position.y;
  Place(e.position);
}

void WheelBrush::OnEndDrag(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) Place(e.position);
  EndDragCommon("clean", ToolSound(&SoundManager::WheelBrush));
  StopDust();
  bCleaning = false;
}

void WheelBrush::TestWheel() {
  if (bDrag && !bCleaning)
    if (engine::GameObject* dirt = FirstUnderPointer("WheelDirt")) StartCoroutine(CleanDirt(dirt));
  if (!bCleaning) StopDust();
}

engine::Routine WheelBrush::CleanDirt(engine::Handle<engine::GameObject> dirt) {
  // Set before the first wait, so polls during the hit start no other.
  bCleaning = true;
  // The name is copied now because the handle may be empty after a wait; the loop below fetches
  // the object anew at each step for the same reason.
  const std::string name = dirt.Get() ? dirt.Get()->name() : std::string();
  co_await engine::WaitForSeconds{0.05f};
  const int wheel = WheelOfDirt(name);
  int c = 0;
  if (HasWheel(wheel)) {
    c = dirtWheelStatus[static_cast<std::size_t>(wheel - 1)]++;
    Dust(wheel);
    // The hit that finishes a wheel is reported once its mud is gone: the wash's fifth star puts
    // the brush away, which would end this hit half way and leave the mud on the wheel.
    if (c != kLastHit)
      if (Gameplay* gp = Gameplay::Instance()) gp->AddStarWheelBrush(wheel, c);
  } else {
    Dust(0);
  }
  // This equals (c - 1) / 7. Count 1 fades from 1 to 0.875 and count 2 from 0.857 to 0.732; count
  // 0 starts at 8/7, which the clamp holds at 1, so the first hit shows no fade.
  const float status = (5.0f * c - 5.0f) / 35.0f;
  for (int i = 0; i <= 5; ++i) {
    co_await engine::WaitForSeconds{0.05f};
    if (engine::GameObject* g = dirt.Get())
      if (auto* img = g->GetComponent<engine::Image>()) img->color.a = std::clamp((1 - status) - i / 40.0f, 0.0f, 1.0f);
  }
  const bool finished = HasWheel(wheel) && c == kLastHit;
  if (finished) {
    MarkDone("Wheel" + std::to_string(wheel));
    if (engine::GameObject* g = dirt.Get()) engine::Destroy(g);
    StopDust();
  }
  bCleaning = false;
  if (AllClean()) {
    StopDust();
    CancelInvoke("TestWheel");
  }
  if (finished)
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarWheelBrush(wheel, c);
}

}  // namespace bramblet
