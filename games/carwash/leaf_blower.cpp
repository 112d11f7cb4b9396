/*
 * Blows leaf piles away while the blower is dragged. OnBeginDrag starts a repeating TestClean,
 * OnDrag moves the blower and keeps its stream and sound going, and OnEndDrag ends all of that;
 * OnDisable covers a blower put away in mid-drag. The bLeaves flags record which piles are left,
 * and both TestClean and FirstPileLeft skip a pile whose flag is false or whose particles are
 * gone.
 */
#include "games/carwash/leaf_blower.h"

#include <algorithm>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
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

BRAMBLET_REGISTER(LeafBlower, "LeafBlower", engine::Component) {
  t.Field("bEnableDrag", &LeafBlower::bEnableDrag);
  t.Field("bLeaves1", &LeafBlower::bLeaves1);
  t.Field("bLeaves2", &LeafBlower::bLeaves2);
  t.Field("bLeaves3", &LeafBlower::bLeaves3);
  t.Field("bLeaves4", &LeafBlower::bLeaves4);
  t.Field("bLeaves5", &LeafBlower::bLeaves5);
  t.Method("TestClean", &LeafBlower::TestClean);
}

bool LeafBlower::*LeafBlower::PileFlag(int i) {
  static constexpr bool LeafBlower::*kFlags[kPiles] = {&LeafBlower::bLeaves1, &LeafBlower::bLeaves2, &LeafBlower::bLeaves3,
                                                       &LeafBlower::bLeaves4, &LeafBlower::bLeaves5};
  // An index outside 0 to 4 is pulled to the nearest pile, so 7 gives bLeaves5.
  return kFlags[std::clamp(i, 0, kPiles - 1)];
}

void LeafBlower::Awake() {
  if (engine::GameObject* air = gameObject()->FindChild("Air")) {
    Air = air->GetComponent<engine::Image>();
    air->SetActive(false);
  }
  target = gameObject()->FindChild("Target");
  if (engine::AudioSource* s = ToolSound(&SoundManager::Air); s && s->isPlaying()) s->Stop();
}

void LeafBlower::OnEnable() {
  if (fetched_) return;
  fetched_ = true;
  for (int i = 0; i < kPiles; ++i) {
    // Names count from 1 and the array from 0, so index 0 holds Leaves1. A pile that is not found
    // stays null.
    engine::GameObject* g = FindInScene("CAR/Leaves/Leaves" + std::to_string(i + 1));
    psLeaves[static_cast<std::size_t>(i)] = g ? g->GetComponent<engine::ParticleSystem>() : nullptr;
  }
}

void LeafBlower::OnDisable() {
  CancelInvoke("TestClean");
  ShowAir(false);
  bDrag = false;
}

void LeafBlower::ShowAir(bool on) {
  if (engine::Image* a = Air.Get(); a && a->gameObject()->activeSelf() != on) a->gameObject()->SetActive(on);
}

void LeafBlower::Place(engine::Vector2 screen) {
  // Only y is really bounded here, from -3 to 3.5: a pointer at y 4 with an offset of 0.5 gives
  // 4.5 and is set to 3.5.
  engine::Vector3 p = Clamp(PointerWorld(screen, 100) + diffPos, -3, 3.5f);
  p.z = 0;
  transform()->SetPosition(p);
}

void LeafBlower::OnBeginDrag(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  // Cancelling first keeps a repeated press from leaving two tests running.
  CancelInvoke("TestClean");
  InvokeRepeating("TestClean", kTestPeriod, kTestPeriod);
  // The blower's stream is a loop started by the first move, not by the press.
  BeginDragCommon(e, "blow", nullptr);
}

void LeafBlower::OnDrag(engine::PointerEventData& e) {
  if (!(bEnableDrag && bDrag)) return;
  x = e.position.x;
  y = e.position.y;
  ShowAir(true);
  Place(e.position);
  // Asked at every move: it starts only when not playing.
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(s->Air.Get());
}

void LeafBlower::OnEndDrag(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) {
    ShowAir(false);
    Place(e.position);
  }
  // Outside the check above, so a drag cut off by OnDisable, which clears bDrag, still has its
  // sound stopped and its flag cleared when the end event comes.
  EndDragCommon("blow", ToolSound(&SoundManager::Air));
  CancelInvoke("TestClean");
}

void LeafBlower::TestClean() {
  if (!bDrag) return;
  engine::GameObject* mouth = target.Get();
  if (!mouth) return;
  const engine::Vector3 m = mouth->transform()->position();
  for (int i = 0; i < kPiles; ++i) {
    const auto k = static_cast<std::size_t>(i);
    engine::ParticleSystem* ps = psLeaves[k].Get();
    if (!Pile(i) || !ps) continue;  // blown already, or not on this vehicle
    const engine::Vector3 p = ps->transform()->position();
    // A pile 1 across and 0.8 up from the mouth is about 1.28 away and flies; one at 1 and 1 is
    // about 1.41 away and stays.
    if (engine::Vector2::Distance({p.x, p.y}, {m.x, m.y}) >= kReach) continue;
    ps->Play();
    // Cleared before the star is added: the particles live on for kPileLife, and the next test
    // must not count this pile again.
    Pile(i) = false;
    // The pile's picture goes with its leaves; the flying leaves are the particles.
    if (engine::GameObject* pile = ps->gameObject()->FindChild("Pile")) pile->SetActive(false);
    // Timed by the engine, not by the blower: five stars put the blower away at once.
    engine::Destroy(ps->gameObject(), kPileLife);
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarLeaves();
    SoundManager* s = SoundManager::Instance();
    engine::AudioSource* leaves = s ? s->Leaves.Get() : nullptr;
    if (leaves && !leaves->isPlaying() && SoundManager::switches().soundOn == 1) leaves->Play();
    // One pile a run, so two piles in reach go 0.3 s apart.
    return;
  }
}

int LeafBlower::FirstPileLeft() const {
  for (int i = 0; i < kPiles; ++i)
    if (Pile(i) && psLeaves[static_cast<std::size_t>(i)].Get()) return i;
  return -1;
}

}  // namespace bramblet
