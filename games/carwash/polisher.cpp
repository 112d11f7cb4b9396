/*
 * Dragging the tool runs a repeating test that looks for a wax part under the pointer and starts a
 * CleanWax routine for it. CleanWax takes its hit number from waxStatus, the count shared with the
 * cloth, and fades the part's picture. The last hit turns on the sparkles, adds a star and sets
 * the count to -1. Ending the drag or disabling the tool cancels the test.
 */
#include "games/carwash/polisher.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "games/carwash/cleaning_cloth.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/scene_paths.h"
#include "kit/sound_manager.h"

namespace bramblet {

BRAMBLET_REGISTER(Polisher, "Polisher", engine::Component) {
  t.Field("bEnableDrag", &Polisher::bEnableDrag);
  t.Method("TestWax", &Polisher::TestWax);
  t.Method("CleanWax", &Polisher::CleanWax);
  t.Method("StopSparcles", &Polisher::StopSparcles);
}

void Polisher::Awake() { anim = gameObject()->GetComponent<engine::Animator>(); }

void Polisher::OnEnable() {
  if (!fetched_) {
    fetched_ = true;
    if (FindInScene("CAR/Sparkles"))
      for (int i = 0; i < kParts; ++i) {
        engine::GameObject* g = FindInScene("CAR/Sparkles/sp" + std::to_string(i + 1));
        psSparkles[static_cast<std::size_t>(i)] = g ? g->GetComponent<engine::ParticleSystem>() : nullptr;
      }
  }
  // Rebuilt at each enable, as waxStatus may have changed since: counts 0, -1, 2, -1, -1 give
  // "Wax1,Wax3,".
  LeftToBeCleaned.clear();
  for (int i = 0; i < kParts; ++i)
    if (waxStatus[static_cast<std::size_t>(i)] >= 0) LeftToBeCleaned += "Wax" + std::to_string(i + 1) + ",";
}

void Polisher::OnDisable() { CancelInvoke(); }

void Polisher::StopSparcles() {
  for (auto& h : psSparkles)
    if (engine::ParticleSystem* ps = h.Get()) ps->emission.enabled = false;
}

void Polisher::Place(engine::Vector2 screen) {
  engine::Vector3 p = Clamp(PointerWorld(screen, 100) + diffPos, -2, 2.5f);
  p.z = 0;
  transform()->SetPosition(p);
}

void Polisher::OnBeginDrag(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  // Cancelling first keeps a single timer running if an earlier one is still active.
  CancelInvoke("TestWax");
  InvokeRepeating("TestWax", 0.1f, 0.5f);
  BeginDragCommon(e, "bPolish", ToolSound(&SoundManager::Compressor));
}

void Polisher::OnDrag(engine::PointerEventData& e) {
  if (!(bEnableDrag && bDrag)) return;
  x = e.position.x;
  y = e.position.y;
  Place(e.position);
}

void Polisher::OnEndDrag(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) Place(e.position);
  EndDragCommon("bPolish", ToolSound(&SoundManager::Compressor));
  CancelInvoke();
}

void Polisher::TestWax() {
  if (!bDrag) return;
  if (engine::GameObject* part = FirstUnderPointer("Wax")) StartCoroutine(CleanWax(part->name()));
}

engine::Routine Polisher::CleanWax(std::string name) {
  co_await engine::WaitForSeconds{0.05f};
  const std::string path = "CAR/Mask/Wax/" + name;
  auto image = [&path]() -> engine::Image* {
    engine::GameObject* g = FindInScene(path);
    return g ? g->GetComponent<engine::Image>() : nullptr;
  };
  const float a0 = image() ? image()->color.a : 0.0f;
  const int part = WaxPartOf(name);
  int c = -1;
  // The count goes up before the fade's waits, so a hit that overlaps this one gets the next
  // number and cannot earn the same star.
  if (part && waxStatus[static_cast<std::size_t>(part - 1)] >= 0) c = waxStatus[static_cast<std::size_t>(part - 1)]++;
  if (c < 0) co_return;  // not waxed, or polished already
  // Hits count from 0. With c = 1 alpha runs from 1 to 0.75, with c = 2 from 0.67 to 0.42, with c
  // = 3 from 0.33 to 0.08. c = 0 gives values above 1, so the test against a0 leaves an alpha of 1
  // or less as it is.
  const float status = c == kPolishedAt ? 2.0f / 3.0f : (5.0f * c - 5.0f) / 15.0f;
  for (int i = 0; i <= 5; ++i) {
    co_await engine::WaitForSeconds{0.05f};
    const float a = (1 - status) - i / 20.0f;
    if (engine::Image* img = image(); img && a < a0) img->color.a = std::max(a, 0.0f);
  }
  if (c == kPolishedAt) {
    const auto k = static_cast<std::size_t>(part - 1);
    if (engine::ParticleSystem* ps = psSparkles[k].Get()) {
      ps->emission.enabled = true;
      if (!ps->isPlaying()) ps->Play();
    }
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarPolishCar();
    waxStatus[k] = -1;
    MarkDone(name);
  }
}

}  // namespace bramblet
