/*
 * Docks the pump on a wheel's valve and inflates the tyre in counted pumps. Update compares the
 * tip with the valves and starts StartP, which glides the pump into place and starts InflateTyre;
 * a full tyre leads to Remove, which hands the pump back to the finger. A press during pumping can
 * also start Remove. bPumping blocks further docking until the pump is off, and wheelInflated
 * keeps each wheel's count, so an interrupted wheel goes on from where it stopped.
 */
#include "games/carwash/tire_pump.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/pointer_event_data.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/scene_paths.h"
#include "kit/sound_manager.h"

namespace bramblet {

BRAMBLET_REGISTER(TirePump, "TirePump", engine::Component) {
  t.Field("bEnableDrag", &TirePump::bEnableDrag);
  t.Field("wheelOffsetYScale", &TirePump::wheelOffsetYScale);
  t.Method("PlayTireSound", &TirePump::PlayTireSound);
  t.Method("DisableTirePump", &TirePump::DisableTirePump);
}

void TirePump::OnEnable() {
  // The setup runs once, since a second pass would list wheels that are already full again. A
  // wheel whose valve is not found keeps a null entry, which Update passes over.
  if (fetched_) return;
  fetched_ = true;
  PumpTip = gameObject()->FindChild("PumpTip");
  anim = gameObject()->GetComponent<engine::Animator>();
  LeftToBeCleaned.clear();
  for (int w = 1; w <= kWheels; ++w) {
    engine::GameObject* v = FindInScene("CAR/Wheel" + std::to_string(w) + "/Valwe");
    valves[static_cast<std::size_t>(w - 1)] = v;
    if (v) LeftToBeCleaned += "Wheel" + std::to_string(w) + ",";
  }
}

engine::GameObject* TirePump::Wheel(int wheelNo) const {
  engine::GameObject* v = wheelNo >= 1 && wheelNo <= kWheels ? valves[static_cast<std::size_t>(wheelNo - 1)].Get() : nullptr;
  engine::Transform* p = v ? v->transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

void TirePump::OnDisable() {
  for (int w = 1; w <= kWheels; ++w) {
    if (wheelInflated[static_cast<std::size_t>(w - 1)] < kFull) continue;
    // The last pump's star may put the pump away before the tyre has taken its shape.
    if (engine::GameObject* wheel = Wheel(w)) {
      if (engine::GameObject* pic = wheel->FindChild("AnimationHolder/Mask/Wheel"))
        if (auto* rt = pic->rectTransform()) rt->anchoredPosition = {0, 0};
      // The same scale InflateTyre gives at count 8: (16 - 8) / 16 = 0.5.
      if (engine::GameObject* flat = wheel->FindChild("AnimationHolder/FlatTire")) flat->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    MarkDone("Wheel" + std::to_string(w));
  }
  bDrag = false;
}

void TirePump::Update() {
  engine::GameObject* tip = PumpTip.Get();
  if (bPumping || !tip) return;
  const engine::Vector3 t = tip->transform()->position();
  for (int w = 1; w <= kWheels; ++w) {
    engine::GameObject* valve = valves[static_cast<std::size_t>(w - 1)].Get();
    if (!valve || wheelInflated[static_cast<std::size_t>(w - 1)] >= kFull) continue;
    // Wheel 1 is measured from its valve, the others from the wheel object itself; z is ignored.
    engine::GameObject* at = w == 1 ? valve : Wheel(w);
    if (!at) continue;
    const engine::Vector3 p = at->transform()->position();
    if (engine::Vector2::Distance({p.x, p.y}, {t.x, t.y}) < kReach) {
      bPumping = true;  // at once: the test must not start a second docking this frame
      StartCoroutine(StartP(w));
      return;
    }
  }
}

engine::Routine TirePump::StartP(int wheelNo) {
  bDrag = false;
  // While this is false a press returns before it reaches Remove, so it cannot pull the pump away
  // during the glide.
  bEnableDrag = false;
  bPumping = true;
  PauseHelp();
  HideHelpPointer();
  engine::GameObject* valve = valves[static_cast<std::size_t>(wheelNo - 1)].Get();
  engine::GameObject* tip = PumpTip.Get();
  const engine::Vector3 start = transform()->position();
  engine::Vector3 goal = start;
  // Shifts the pump by the gap from tip to valve plus 0.3 up. With the tip at (1, 1) and the valve
  // at (3, 2) the pump moves by (2, 1.3), so the tip stops 0.3 above the valve.
  if (valve && tip) goal = start + (valve->transform()->position() - tip->transform()->position()) + engine::Vector3{0, 0.3f, 0};
  for (int k = 0; k <= 10; ++k) {
    engine::Vector3 p = engine::Vector3::Lerp(start, goal, k / 10.0f);
    p.z = 0;
    transform()->SetPosition(p);
    co_await engine::NextFixedStep{};
  }
  co_await engine::WaitForSeconds{0.1f};
  StartCoroutine(InflateTyre(wheelNo));
  SetFlag("active", true);
  co_await engine::WaitForSeconds{1.0f};
  bEnableDrag = true;
}

engine::Routine TirePump::InflateTyre(int wheelNo) {
  if (wheelNo < 1 || wheelNo > kWheels) {
    co_await engine::WaitForSeconds{0.1f};
    co_return;
  }
  const auto k = static_cast<std::size_t>(wheelNo - 1);
  engine::Handle<engine::GameObject> picture, flat;
  if (engine::GameObject* wheel = Wheel(wheelNo)) {
    picture = wheel->FindChild("AnimationHolder/Mask/Wheel");
    flat = wheel->FindChild("AnimationHolder/FlatTire");
  }
  while (wheelInflated[k] < kFull) {
    // Counted before the star is added, because the star may put the pump away and OnDisable must
    // then see the full count.
    const int count = ++wheelInflated[k];
    PlayTireSound();
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarInflateTires(wheelNo, count);
    co_await engine::WaitForSeconds{0.23f};
    if (engine::GameObject* pic = picture.Get())
      if (auto* rt = pic->rectTransform()) rt->anchoredPosition = {0, (count - kFull) * wheelOffsetYScale};
    if (engine::GameObject* f = flat.Get()) {
      // Counts 1, 2 and 4 give 0.9375, 0.875 and 0.75, so the flat tyre shrinks with each pump.
      const float s = (16.0f - count) / 16.0f;
      f->transform()->SetLocalScale({s, s, s});
    }
    co_await engine::WaitForSeconds{0.6f};
    if (wheelInflated[k] == kFull) MarkDone("Wheel" + std::to_string(wheelNo));
  }
  StartCoroutine(Remove());
  co_await engine::WaitForSeconds{0.1f};
}

engine::Routine TirePump::Remove() {
  SetFlag("active", false);
  if (TutorialFlags* h = Help()) h->bPause = false;
  bEnableDrag = true;
  bDrag = true;
  // Uses the last finger position saved by the drag handlers, so that the pump keeps its present
  // offset from the finger.
  const engine::Vector3 grab = PointerWorld({x, y}, 0);
  const engine::Vector3 p = transform()->position();
  diffPos = {p.x - grab.x, p.y - grab.y, 0};
  // bPumping stays true for this half second, which leaves time to move the tip away before Update
  // can dock again.
  co_await engine::WaitForSeconds{0.5f};
  bPumping = false;
  // Ends an InflateTyre loop still running after an early pull. It stops this routine as well, so
  // it has to come last.
  StopAllCoroutines();
}

void TirePump::PlayTireSound() {
  SoundManager* s = SoundManager::Instance();
  engine::AudioSource* a = s ? s->TirePump.Get() : nullptr;
  if (!a) return;
  a->Stop();
  if (!a->isPlaying() && SoundManager::switches().soundOn == 1) a->Play();
}

void TirePump::Place(engine::Vector2 screen) {
  engine::Vector3 p = Clamp(PointerWorld(screen, 100) + diffPos, -2, 2.5f);
  p.z = 0;
  transform()->SetPosition(p);
}

void TirePump::OnBeginDrag(engine::PointerEventData& e) {
  PauseHelp();
  // Saved before the checks, because Remove reads x and y for the grab offset.
  x = e.position.x;
  y = e.position.y;
  if (!bEnableDrag) return;
  if (bPumping) {
    StartCoroutine(Remove());
    return;
  }
  bDrag = true;
  const engine::Vector3 grab = PointerWorld(e.position, 0);
  const engine::Vector3 p = transform()->position();
  diffPos = {p.x - grab.x, p.y - grab.y, 0};
}

void TirePump::OnDrag(engine::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
  if (bEnableDrag && bDrag) Place(e.position);
}

void TirePump::OnEndDrag(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) Place(e.position);
  bDrag = false;
  if (!bPumping) ResumeHelp();
}

void TirePump::DisableTirePump() {
  // Put away mid-pump: the pumping stops with it.
  StopAllCoroutines();
  SetFlag("active", false);
  // Left true, this would make Update return early the next time the pump is shown.
  bPumping = false;
  bEnableDrag = true;
  bDrag = false;
  gameObject()->SetActive(false);
}

}  // namespace bramblet
