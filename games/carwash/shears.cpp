#include "games/carwash/shears.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/pointer_event_data.h"
#include "games/carwash/gameplay.h"
#include "kit/sound_manager.h"
#include "kit/wash_random.h"

namespace bramblet {

BRAMBLET_REGISTER(Shears, "Shears", engine::Component) {
  t.Field("bEnableDrag", &Shears::bEnableDrag);
  t.Field("offPos", &Shears::offPos);
  t.Field("offPos2", &Shears::offPos2);
  t.Field("BranchesToCut", &Shears::BranchesToCut);
}

BRAMBLET_REGISTER(Branch, "Branch", engine::Component) { t.Field("gravity", &Branch::gravity); }

void Shears::OnEnable() {
  if (!anim.Get()) anim = gameObject()->GetComponent<engine::Animator>();
}

void Shears::OnDisable() {
  bDrag = false;
  // Put away mid-cut: ready again when next brought out (the cut branch stays where it is).
  if (pendingCut_.Get() || !bEnableCut) {
    pendingCut_ = nullptr;
    bEnableCut = true;
    bEnableDrag = true;
  }
}

void Shears::Update() {
  if (engine::GameObject* g = pendingCut_.Get()) {
    pendingCut_ = nullptr;
    StartCoroutine(CutBranch(g));
  }
  if (!(bEnableDrag && bDrag)) return;
  const engine::Vector3 goal = PointerWorld({x, y}, 100) - offPos;
  const float t = std::clamp(kFollow * engine::Time::deltaTime, 0.0f, 1.0f);
  engine::Vector3 p = engine::Vector3::Lerp(transform()->position(), goal, t);
  p = Clamp(p, -3, 3);
  p.z = 0;
  transform()->SetPosition(p);
}

void Shears::OnBeginDrag(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  bDrag = true;
  x = e.position.x;
  y = e.position.y;
  PauseHelp();
}

void Shears::OnDrag(engine::PointerEventData& e) {
  // Only where the finger is: the shears move in Update.
  x = e.position.x;
  y = e.position.y;
}

void Shears::OnEndDrag(engine::PointerEventData& /*e*/) {
  if (bEnableDrag && bDrag) transform()->SetPosition(Clamp(transform()->position(), -3, 3));
  bDrag = false;
  ResumeHelp();
}

void Shears::OnTriggerStay2D(engine::Collider2D* other) {
  if (!bEnableCut || !bDrag || !other) return;
  engine::GameObject* g = other->gameObject();
  // Only a branch still on the vehicle is cut.
  Branch* branch = g ? g->GetComponent<Branch>() : nullptr;
  if (!branch || branch->bCut || !other->enabled()) return;
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(s->Shears.Get());
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Cut");
  bEnableCut = false;  // one branch per cut
  bEnableDrag = false;
  // Started from Update, outside the physics step that reports the contact.
  pendingCut_ = g;
}

engine::Routine Shears::CutBranch(engine::Handle<engine::GameObject> branch) {
  bEnableCut = false;
  const engine::Vector3 start = transform()->position();
  engine::GameObject* b = branch.Get();
  const engine::Vector3 goal = b ? b->transform()->position() - offPos2 : start;
  if (b)
    if (auto* c = b->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  for (int k = 0; k <= 10; ++k) {
    engine::Vector3 p = engine::Vector3::Lerp(start, goal, k / 10.0f);
    p.z = 0;
    transform()->SetPosition(p);
    co_await engine::NextFixedStep{};
  }
  co_await engine::WaitForSeconds{0.2f};
  if (SoundManager* s = SoundManager::Instance()) {
    s->Stop_Sound(s->Shears.Get());
    s->Play_Sound(s->Shears.Get());
  }
  if (engine::GameObject* cut = branch.Get()) {
    if (Branch* br = cut->GetComponent<Branch>()) br->bCut = true;
    const std::string item = cut->name() + ",";
    if (std::size_t at = BranchesToCut.find(item); at != std::string::npos) BranchesToCut.erase(at, item.size());
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarBranch();
  }
  co_await engine::WaitForSeconds{0.3f};
  bEnableCut = true;
  bEnableDrag = true;
}

// ---- falling branch ----------------------------------------------------------------------------

void Branch::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  speedy = 3;
}

void Branch::FixedUpdate() {
  if (!bCut) return;
  // The sideways drift is drawn when the fall starts, not when the vehicle is made: the wash's
  // seeded sequence chooses the tools first, and a seed keeps choosing the same ones.
  if (!drawn_) {
    drawn_ = true;
    speedx = static_cast<float>(WashRandom::RangeInclusive(-2, 1));
  }
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!rt) return;
  speedy += gravity;
  rt->anchoredPosition = {rt->anchoredPosition.x + speedx, rt->anchoredPosition.y + speedy};
  if (rt->anchoredPosition.y < kGone) engine::Destroy(gameObject());
}

}  // namespace bramblet
