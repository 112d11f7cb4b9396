/*
 * Turns a drag of the cloth into repeated hits on the wax part under it. OnBeginDrag starts the
 * repeating TestWax, and each test that finds a part starts one AddWax coroutine. AddWax counts
 * the hit in waxStatus, fades the part's picture in and reports a star to Gameplay on the
 * finishing hit. It also clears the Polisher's count for that part, so the two tools share the
 * part numbers given by WaxPartOf.
 */
#include "games/carwash/cleaning_cloth.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/polisher.h"
#include "games/carwash/scene_paths.h"
#include "kit/sound_manager.h"

namespace bramblet {

BRAMBLET_REGISTER(CleaningCloth, "CleaningCloth", engine::Component) {
  t.Field("bEnableDrag", &CleaningCloth::bEnableDrag);
  t.Field("polisher", &CleaningCloth::polisher);
  t.Method("TestWax", &CleaningCloth::TestWax);
  t.Method("AddWax", &CleaningCloth::AddWax);
}

int WaxPartOf(const std::string& name) {
  if (name.size() != 4 || !name.starts_with("Wax")) return 0;
  return name[3] >= '1' && name[3] <= '5' ? name[3] - '0' : 0;
}

void CleaningCloth::Awake() {
  LeftToBeCleaned = "Wax1,Wax2,Wax3,Wax4,Wax5,";
  anim = gameObject()->GetComponent<engine::Animator>();
}

void CleaningCloth::OnDisable() { CancelInvoke(); }

void CleaningCloth::Place(engine::Vector2 screen, bool turn) {
  engine::Vector3 p = Clamp(PointerWorld(screen, 100) + diffPos, -2, 3.2f);
  p.z = 0;
  transform()->SetPosition(p);
  if (turn) transform()->SetLocalRotation(15 * p.y + 5 * p.x);
}

void CleaningCloth::OnBeginDrag(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  // Drops a timer that may still run, so a new drag never leaves two tests hitting at double rate.
  CancelInvoke("TestWax");
  InvokeRepeating("TestWax", 0.1f, 0.5f);
  BeginDragCommon(e, "clean", ToolSound(&SoundManager::Sponge));
}

void CleaningCloth::OnDrag(engine::PointerEventData& e) {
  if (!(bEnableDrag && bDrag)) return;
  x = e.position.x;
  y = e.position.y;
  Place(e.position, true);
}

void CleaningCloth::OnEndDrag(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) Place(e.position, false);
  EndDragCommon("clean", ToolSound(&SoundManager::Sponge));
  CancelInvoke();
}

void CleaningCloth::TestWax() {
  if (!bDrag) return;
  if (engine::GameObject* part = FirstUnderPointer("Wax")) StartCoroutine(AddWax(part->name()));
}

engine::Routine CleaningCloth::AddWax(std::string name) {
  co_await engine::WaitForSeconds{0.05f};
  const std::string path = "CAR/Mask/Wax/" + name;
  Polisher* p = polisher.Get();
  if (p) p->StopSparcles();
  int c = 0;
  if (const int part = WaxPartOf(name)) {
    const auto k = static_cast<std::size_t>(part - 1);
    // c keeps the count before this hit, so the first hit works with 0 and the fourth with 3.
    c = waxStatus[k]++;
    if (p) p->waxStatus[k] = 0;  // polishable (again)
  }
  // The loop adds up to 0.25 to this start value. c = 0 starts at -0.33 and stays clamped at 0, c
  // = 1 ends at 0.25, c = 2 at 0.58 and c = 3 at 0.92.
  const float status = (5.0f * c - 5.0f) / 15.0f;
  for (int i = 0; i <= 5; ++i) {
    co_await engine::WaitForSeconds{0.05f};
    if (engine::GameObject* g = FindInScene(path))
      if (auto* img = g->GetComponent<engine::Image>()) img->color.a = std::clamp(status + i / 20.0f, 0.0f, 1.0f);
  }
  // The equality holds for one hit per part; later hits carry a larger c and earn nothing.
  if (WaxPartOf(name) && c == kWaxedAt) {
    MarkDone(name);
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarWaxCar();
  }
}

}  // namespace bramblet
