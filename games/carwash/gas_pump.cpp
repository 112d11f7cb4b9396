/*
 * Moves the fuel nozzle after the finger and runs docking, fuelling and pull-out as coroutines.
 * The drag handlers store the pointer's screen position; Update does the following and starts
 * Insert when the tip comes near the tank. bTanking stays true from docking until the end of
 * Remove and keeps Update from docking twice, while bEnableDrag locks out the child during the
 * slides. CountTime runs beside them and turns seconds into stars.
 */
#include "games/carwash/gas_pump.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/pointer_event_data.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/scene_paths.h"
#include "kit/sound_manager.h"

namespace bramblet {

BRAMBLET_REGISTER(GasPump, "GasPump", engine::Component) {
  t.Field("bEnableDrag", &GasPump::bEnableDrag);
  t.Method("DisableGasPump", &GasPump::DisableGasPump);
  t.Method("CountTime", &GasPump::CountTime);
}

namespace {
engine::Vector3 At(const engine::Handle<engine::GameObject>& h) {
  engine::GameObject* g = h.Get();
  return g ? g->transform()->position() : engine::Vector3{};
}
void Anchor(const engine::Handle<engine::GameObject>& h, float x) {
  if (engine::GameObject* g = h.Get())
    if (auto* rt = g->rectTransform()) rt->anchoredPosition = {x, 0};
}
}  // namespace

void GasPump::OnEnable() {
  if (!fetched_) {
    fetched_ = true;
    NozzleMask = gameObject()->FindChild("NozzleMask");
    Nozzle = gameObject()->FindChild("NozzleMask/Nozzle");
    NozzleTip = gameObject()->FindChild("NozzleMask/NozzleTip");
    NozzleEnd = gameObject()->FindChild("NozzleEnd");
  }
  // The tank is shown with the pump (just after it): found even while hidden.
  if (!FuelTank.Get()) FuelTank = FindEvenHidden("CAR/Mask/FuelTank");
}

void GasPump::Update() {
  engine::GameObject* tank = FuelTank.Get();
  if (!bTanking && tank && tank->activeInHierarchy() && NozzleTip.Get()) {
    const engine::Vector3 a = tank->transform()->position(), b = At(NozzleTip);
    if (engine::Vector2::Distance({a.x, a.y}, {b.x, b.y}) < kReach) StartCoroutine(Insert());
  }
  if (bEnableDrag && bDrag) {
    // At 60 frames a second this covers about 8% of the remaining way each frame; the clamp stops
    // a frame longer than 0.2 s from overshooting the finger.
    const float t = std::clamp(kFollow * engine::Time::deltaTime, 0.0f, 1.0f);
    engine::Vector3 p = engine::Vector3::Lerp(transform()->position(), PointerWorld({x, y}, 100), t);
    p = Clamp(p, -1, 2.2f, -4.5f, 4.5f);
    p.z = 0;
    transform()->SetPosition(p);
  }
}

void GasPump::OnBeginDrag(engine::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
  if (bEnableDrag) {
    // Remove sets bDrag itself once the nozzle is out, so the pump does not follow the finger
    // while it slides.
    if (bTanking) StartCoroutine(Remove());
    else bDrag = true;
  }
  PauseHelp();
}

void GasPump::OnDrag(engine::PointerEventData& e) {
  x = e.position.x;
  y = e.position.y;
}

void GasPump::OnEndDrag(engine::PointerEventData& /*e*/) {
  if (bEnableDrag && bDrag) transform()->SetPosition(Clamp(transform()->position(), -1, 2.2f, -4.5f, 4.5f));
  bDrag = false;
  if (!bTanking) ResumeHelp();
}

void GasPump::Slide(int k) {
  // The nozzle is a child of the mask, so the two offsets cancel: at k = 48 the mask stands at 48
  // and the nozzle at -40, and their sum stays 8.
  Anchor(Nozzle, static_cast<float>(8 - k));
  Anchor(NozzleMask, static_cast<float>(k));
}

engine::Routine GasPump::Insert() {
  engine::Log::Info("Insert");
  bDrag = false;
  bEnableDrag = false;
  bTanking = true;
  engine::Vector3 start = transform()->position();
  // The pump moves by the gap between tip and tank, which puts the tip, not the pump's own origin,
  // on the tank.
  engine::Vector3 goal = start + (At(FuelTank) - At(NozzleTip));
  for (int j = 0; j <= 10; ++j) {
    transform()->SetPosition(engine::Vector3::Lerp(start, goal, j / 10.0f));
    co_await engine::NextFixedStep{};
  }
  co_await engine::WaitForSeconds{0.1f};
  start = transform()->position();
  goal = start + (At(NozzleTip) - At(NozzleEnd));
  for (int k = 0; k <= 48; k += 4) {
    Slide(k);
    transform()->SetPosition(engine::Vector3::Lerp(start, goal, k / 48.0f));
    co_await engine::NextFixedStep{};
  }
  bTanking = true;
  PauseHelp();
  HideHelpPointer();
  // Started by name because Remove stops it by the same name.
  StartCoroutine("CountTime");
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(s->Fuel.Get());
  co_await engine::WaitForSeconds{1.0f};
  bEnableDrag = true;
}

engine::Routine GasPump::CountTime() {
  // fuel outlives a docking: after two full seconds and a pull-out, the next docking adds at most
  // three. A second cut short earns nothing, as the wait comes before the count.
  while (fuel < kMaxFuel) {
    co_await engine::WaitForSeconds{1.0f};
    fuel += 1;
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarFuel();
  }
  co_await engine::WaitForSeconds{0.1f};
}

engine::Routine GasPump::Remove() {
  engine::Log::Info("Remove");
  bEnableDrag = false;
  if (SoundManager* s = SoundManager::Instance()) s->Stop_Sound(s->Fuel.Get());
  StopCoroutine("CountTime");
  const engine::Vector3 end = transform()->position();
  // k runs down from 48, so the pump leaves end and arrives at start. Update docks again once
  // bTanking is false and the tip is within 0.3; the extra 0.6 on each axis adds a shift of about
  // 0.85 units.
  const engine::Vector3 start = end - (At(NozzleTip) - At(NozzleEnd)) + engine::Vector3{0.6f, 0.6f, 0};
  for (int k = 48; k >= 0; k -= 4) {
    Slide(k);
    transform()->SetPosition(engine::Vector3::Lerp(start, end, k / 48.0f));
    co_await engine::NextFixedStep{};
  }
  bDrag = true;
  co_await engine::WaitForSeconds{0.02f};
  bEnableDrag = true;
  bTanking = false;
  engine::Log::Info("RemoveEnd");
  if (TutorialFlags* h = Help()) h->bPause = false;
}

void GasPump::DisableGasPump() {
  // Put away while tanking: the flow and the count stop with it; fuel keeps its value.
  StopAllCoroutines();
  if (SoundManager* s = SoundManager::Instance()) s->Stop_Sound(s->Fuel.Get());
  // A stopped Insert or Remove can leave bEnableDrag false and bTanking true, which would lock the
  // pump the next time it is brought out.
  bEnableDrag = true;
  bDrag = false;
  bTanking = false;
  if (Nozzle.Get() && NozzleMask.Get()) {
    Anchor(Nozzle, 0);
    Anchor(NozzleMask, 0);
  }
  gameObject()->SetActive(false);
}

}  // namespace bramblet
