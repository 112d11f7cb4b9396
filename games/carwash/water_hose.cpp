/*
 * Moves and animates three cleaning tools: a hose and a gun on a simulated chain of links, and a
 * sponge that follows the pointer directly. The shared base copies a link into a chain, eases the
 * nozzle towards destinationPos while it is dragged and keeps the chain from stretching. Pointer
 * events set that target and start or cancel the timed TestClean calls, which find what the jet
 * reaches and start the coroutines that fade it and credit it. Activate and Deactivate bracket
 * each use; Deactivate hides the tool at once but switches its rig off after a delay, which
 * Activate can still cancel.
 */
#include "games/carwash/water_hose.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/scene_paths.h"
#include "kit/game_data.h"
#include "kit/sound_manager.h"

namespace bramblet {

// The coroutines and repeating calls below are started and stopped by these method names, so a
// renamed method needs its string changed in each such call too.
BRAMBLET_REGISTER(WaterHose, "WaterHose", engine::Component) {
  t.Field("StartSegment", &WaterHose::StartSegment);
  t.Field("EndSegment", &WaterHose::EndSegment);
  t.Field("startSegmentNo", &WaterHose::startSegmentNo);
  t.Field("segmentCount", &WaterHose::segmentCount);
  t.Field("offset", &WaterHose::offset);
  t.Field("maxSpeed", &WaterHose::maxSpeed);
  t.Field("minSpeed", &WaterHose::minSpeed);
  t.Method("Activate", &WaterHose::Activate);
  t.Method("Deactivate", &WaterHose::Deactivate);
  t.Method("TestClean", &WaterHose::TestClean);
  t.Method("WashWithWater", &WaterHose::WashWithWater);
  t.Method("CleanDirt", &WaterHose::CleanDirt);
  t.Method("HideWater", &WaterHose::HideWater);
  t.Method("DeactivateWaterHose", &WaterHose::DeactivateWaterHose);
}

BRAMBLET_REGISTER(WaterGun, "WaterGun", engine::Component) {
  t.Field("StartSegment", &WaterGun::StartSegment);
  t.Field("EndSegment", &WaterGun::EndSegment);
  t.Field("startSegmentNo", &WaterGun::startSegmentNo);
  t.Field("segmentCount", &WaterGun::segmentCount);
  t.Field("offset", &WaterGun::offset);
  t.Field("maxSpeed", &WaterGun::maxSpeed);
  t.Field("minSpeed", &WaterGun::minSpeed);
  t.Field("distance", &WaterGun::distance);
  t.Method("Activate", &WaterGun::Activate);
  t.Method("Deactivate", &WaterGun::Deactivate);
  t.Method("TestClean", &WaterGun::TestClean);
  t.Method("HideStain", &WaterGun::HideStain);
  t.Method("DeactivateWaterHose", &WaterGun::DeactivateWaterHose);
}

BRAMBLET_REGISTER(Sponge, "Sponge", engine::Component) { t.Field("bEnableDrag", &Sponge::bEnableDrag); }
BRAMBLET_REGISTER(SegmentDistanceScale, "SegmentDistanceScale", engine::Component) {}
BRAMBLET_REGISTER(LimitRotation, "LimitRotation", engine::Component) {}

namespace {

using engine::GameObject;

SoundManager* Sounds() { return SoundManager::Instance(); }

// Takes a pointer to a SoundManager member, so callers name the sound they want and get null when
// there is no manager.
engine::AudioSource* Player(engine::Handle<engine::AudioSource> SoundManager::*player) {
  SoundManager* s = Sounds();
  return s ? (s->*player).Get() : nullptr;
}

}  // namespace

// ---- the rope ----------------------------------------------------------------------------------

GameObject* WaterTool::Rig() const {
  // The object that is switched on and off as a whole. A tool without a parent is its own rig.
  engine::Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : gameObject();
}

// Builds the chain once: StartSegment, then segmentCount copies numbered from startSegmentNo + 1,
// then EndSegment if there is one. With both ends present, segments_ holds segmentCount + 2 bodies
// in order from reel to nozzle, an order that KeepLinksTogether relies on.
void WaterTool::BuildHose(float (*massOf)(int i, int count), bool enableDistanceJoints, const char* tag) {
  if (built_) return;
  built_ = true;
  engine::Rigidbody2D* previous = StartSegment.Get();
  if (!previous) return;
  GameObject* template_ = previous->gameObject();
  engine::Transform* parent = template_->transform()->parent();
  segments_.clear();
  segments_.push_back(previous);
  for (int i = startSegmentNo + 1; i <= startSegmentNo + segmentCount; ++i) {
    // Each link is cloned from the one before it, not from the first, so it inherits that link's
    // settings. That is why body type, mass, joints and helper components are set again on every
    // copy.
    GameObject* copy = engine::Instantiate(previous->gameObject(), parent);
    copy->SetName("Seg" + std::to_string(i));
    auto* body = copy->GetComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Dynamic;
    body->mass = massOf(i, segmentCount);
    // Links are laid out one offset apart, so the chain starts at its natural length and the
    // joints have nothing to correct.
    copy->transform()->SetPosition(previous->transform()->position() + offset);
    if (auto* hinge = copy->GetComponent<engine::HingeJoint2D>()) hinge->connectedBody = previous;
    if (auto* rope = copy->GetComponent<engine::DistanceJoint2D>()) {
      rope->connectedBody = previous;
      if (enableDistanceJoints) rope->SetEnabled(true);
    }
    if (auto* limit = copy->GetComponent<LimitRotation>()) limit->SetEnabled(false);
    if (auto* scale = copy->GetComponent<SegmentDistanceScale>()) scale->SetEnabled(true);
    segments_.push_back(body);
    previous = body;
  }
  // The free end hangs on the last copy, which closes the chain between reel and nozzle.
  if (engine::Rigidbody2D* end = EndSegment.Get()) {
    if (auto* hinge = end->gameObject()->GetComponent<engine::HingeJoint2D>()) hinge->connectedBody = previous;
    segments_.push_back(end);
  }
  // Gathered after the links exist, so that copies carrying the tag are shown and hidden with the
  // rest.
  spritesCompressor.clear();
  for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
    if (auto* graphic = g->GetComponent<engine::Graphic>()) spritesCompressor.emplace_back(graphic);
  SetVisible(false);
  destinationPos = transform()->position();
}

// Stops a pending DeactivateWaterHose first; otherwise its delayed last step could switch the rig
// off under a tool that was just shown.
void WaterTool::SetVisible(bool visible) {
  StopCoroutine("DeactivateWaterHose");
  for (auto& h : spritesCompressor)
    if (engine::Graphic* g = h.Get()) g->SetEnabled(visible);
}

// The first collected graphic stands for all of them, since they are switched together. It must
// also be active in the hierarchy, because a switched-off rig leaves the enabled flag as it was.
bool WaterTool::IsOut() const {
  if (spritesCompressor.empty()) return false;
  engine::Graphic* g = spritesCompressor.front().Get();
  return g && g->enabled() && g->gameObject()->activeInHierarchy();
}

// Moves a fraction of the remaining way each frame, which makes the speed 0.8 times the distance
// left: 5 units away gives 4 units per second. That speed is then held between minSpeed and
// maxSpeed. For the gun's limit of 20, the cap applies beyond 25 units.
void WaterTool::Smooth() {
  const float dt = engine::Time::deltaTime;
  // The step is divided by dt below, so a frozen clock must leave here.
  if (dt <= 0) return;
  const engine::Vector3 p = transform()->position();
  engine::Vector3 step = engine::Vector3::Lerp(p, destinationPos, 0.8f * dt) - p;
  step.z = 0;
  const float speed = step.Length() / dt;
  // At 0.8 times the distance, this stops the nozzle once it is within 0.125 units of the target.
  // It also keeps a zero step from being normalised.
  if (speed <= 0.1f) return;
  const engine::Vector3 dir = step / step.Length();
  if (speed > maxSpeed) step = dir * (maxSpeed * dt);
  else if (speed < minSpeed) step = dir * (minSpeed * dt);
  difVelocity = step;
  engine::Vector3 next = p + step;
  // The nozzle goes no further from the reel than the hose reaches.
  if (engine::Rigidbody2D* start = StartSegment.Get()) {
    // Measured in the plane only. A point beyond reach is pulled back along the line to the reel:
    // with a reach of 4 and a distance of 5, the vector is scaled by 0.8. The nozzle's own z is
    // restored afterwards.
    const engine::Vector3 reel = start->transform()->position();
    const float d = engine::Vector2::Distance({next.x, next.y}, {reel.x, reel.y});
    if (d > Reach()) next = reel + (next - reel) * (Reach() / d);
    next.z = p.z;
  }
  transform()->SetPosition(next);
  // The physics body is told of the same position, so that it doesn't work against the transform.
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) body->MovePosition({next.x, next.y});
}

void WaterTool::Update() {
  if (bDrag) Smooth();
}

// The joints alone let a long chain stretch when its end is pulled hard (a quick swipe at the
// test drive's top speed): after every step each link is put back within one link length of its
// neighbours, from the reel outwards and from the nozzle back, so the hose never tears.
void WaterTool::KeepLinksTogether() {
  // Two percent of slack on the link length, so small stretches are left to the joints. The gun's
  // 0.08 offset allows 0.0816.
  const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y) * 1.02f;
  const std::size_t n = segments_.size();
  // With fewer than three bodies there is no link between the two ends to correct.
  if (n < 3 || length <= 0) return;
  linkScratch_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    engine::Rigidbody2D* b = segments_[i].Get();
    // A lost body ends the work before any link has been moved, so the chain is never half
    // corrected.
    if (!b) return;
    linkScratch_[i] = b->transform()->position();
  }
  // Works on the scratch positions. A link that is too far from its neighbour is moved straight
  // towards it until exactly one length remains; a closer one stays put.
  auto pull = [&](std::size_t i, std::size_t towards) {
    engine::Vector3& p = linkScratch_[i];
    const engine::Vector3 q = linkScratch_[towards];
    const float d = engine::Vector3::Distance(p, q);
    if (d > length) p = q + (p - q) * (length / d);
  };
  bool moved = false;
  // Each pass sweeps from the nozzle back and then from the reel outwards, so the reel side has
  // the last word and any excess left over ends up next to the nozzle. The first and last bodies
  // are never moved.
  for (int pass = 0; pass < 2; ++pass) {
    // The index is unsigned; the loop ends when it reaches 0, and n of at least 3 keeps n - 2 from
    // falling below 1.
    for (std::size_t i = n - 2; i >= 1; --i) pull(i, i + 1);
    for (std::size_t i = 1; i + 1 < n; ++i) pull(i, i - 1);
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    engine::Transform* t = segments_[i].Get()->transform();
    const engine::Vector3 p = t->position();
    // Only links that really shifted are written back, and each keeps its own z.
    if (std::abs(p.x - linkScratch_[i].x) + std::abs(p.y - linkScratch_[i].y) > 1e-5f) {
      t->SetPosition({linkScratch_[i].x, linkScratch_[i].y, p.z});
      moved = true;
    }
  }
  (void)moved;
}

// Runs in the physics step and again late in the frame, after Update may have moved the nozzle.
void WaterTool::FixedUpdate() { KeepLinksTogether(); }
void WaterTool::LateUpdate() { KeepLinksTogether(); }

// There is one more gap than there are copied links, counting the one to the end segment. With an
// offset of 0.08, 49 links would reach 0.08 * 50 = 4 units.
float WaterTool::Reach() const {
  const float link = std::sqrt(offset.x * offset.x + offset.y * offset.y);
  return link * static_cast<float>(segmentCount + 1);
}

// ---- water hose --------------------------------------------------------------------------------

namespace {

// Heavy links by the reel (50, 37.5, 25, 12.5 for links 4 to 7), 10 from link 8 to the end.
float HoseMass(int i, int /*count*/) {
  // The formula would give link 8 a mass of zero, so the constant takes over from there.
  if (i < 8) return (8 - i) * 0.125f * 100;
  return 10;
}

// The number i counts from the hose's first segment number, not from zero. With a count of 40,
// link 3 weighs 80, link 20 weighs 20 and link 38 weighs 38.
float GunMass(int i, int count) {
  if (i < 0.1f * count) return 80;
  if (i < 0.9f * count) return 20;
  return static_cast<float>(i);
}

}  // namespace

// These names must match the objects under CAR/Mask/Dirt, because CleanDirt uses the same name for
// the lookup and for MarkDone.
WaterHose::WaterHose() { LeftToBeCleaned = "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,"; }

// The rig is switched off and on between uses, which can enable this component again; setUp_ keeps
// the chain from being set up a second time.
void WaterHose::OnEnable() {
  if (setUp_) return;
  setUp_ = true;
  if (GameObject* w = FindInScene("CAR/MaskWater/Water")) {
    Water = w->GetComponent<engine::Image>();
    WaterTR = w->rectTransform();
  }
  anim = gameObject()->GetComponent<engine::Animator>();
  // The nozzle goes to its rest place before the chain is built, since BuildHose takes
  // destinationPos from the current position.
  transform()->SetPosition(kRest);
  destinationPos = kRest;
  testPos = gameObject()->FindChild("splash/testPos");
  BuildHose(&HoseMass, true, "T2");
  // BuildHose turned LimitRotation off on every copy. It comes back on for these two links, which
  // then stay between 160 and 200 degrees.
  for (const char* name : {"Seg4", "Seg5"})
    if (engine::Transform* p = transform()->parent())
      if (GameObject* g = p->gameObject()->FindChild(name))
        if (auto* limit = g->GetComponent<LimitRotation>()) limit->SetEnabled(true);
  // The reel end gets a mass far above that of the links, so the chain's pull hardly shifts it. It
  // is also held to the angle limits and keeps its picture unscaled.
  if (engine::Rigidbody2D* start = StartSegment.Get()) {
    start->mass = 10000;
    if (auto* limit = start->gameObject()->GetComponent<LimitRotation>()) limit->SetEnabled(true);
    if (auto* scale = start->gameObject()->GetComponent<SegmentDistanceScale>()) scale->SetEnabled(false);
  }
  destinationPos = transform()->position();
}

// Also rescues a tool that is still waiting to be switched off: the pending routine is stopped,
// and graphics, collider and dragging come back.
void WaterHose::Activate() {
  StopCoroutine("DeactivateWaterHose");
  bEnableDrag = true;
  if (GameObject* rig = Rig()) rig->SetActive(true);
  SetVisible(true);
  if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
}

void WaterHose::Deactivate() {
  GameObject* rig = Rig();
  // A rig that is already off needs no hiding.
  if (!rig || !rig->activeSelf()) return;
  // Started by name so that Activate and SetVisible can stop it by name.
  StartCoroutine("DeactivateWaterHose");
}

// Input, timers and graphics go at once and the nozzle returns to rest. The rig itself stays
// active for kHideSeconds, because the chain needs a running rig to follow the nozzle home.
engine::Routine WaterHose::DeactivateWaterHose() {
  if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
  SetFlag("clean", false);
  bEnableDrag = false;
  bDrag = false;
  // Pausing the help hand here stops it from showing drags for a tool that is no longer out.
  if (TutorialFlags* h = Help()) h->bPause = true;
  CancelInvoke("TestClean");
  CancelInvoke("WashWithWater");
  for (auto& h : spritesCompressor)
    if (engine::Graphic* g = h.Get()) g->SetEnabled(false);
  transform()->SetPosition(kRest);
  destinationPos = kRest;
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) body->MovePosition({kRest.x, kRest.y});
  co_await engine::WaitForSeconds{kHideSeconds};
  if (GameObject* rig = Rig()) rig->SetActive(false);
}

// Only the target moves here; Smooth carries the nozzle towards it in Update.
void WaterHose::Place(engine::Vector2 screen) {
  destinationPos = Clamp(PointerWorld(screen, 10) + diffPos, -1, 2, -2.5f, 8);
  destinationPos.z = 0;
}

void WaterHose::OnPointerDown(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  // A fade left from the last press would work against the water that is about to reappear.
  StopCoroutine("HideWater");
  InvokeRepeating("WashWithWater", kWashPeriod, kWashPeriod);
  BeginDragCommon(e, "clean", Player(&SoundManager::WaterHose));
  InvokeRepeating("TestClean", kTestPeriod, kTestPeriod);
}

void WaterHose::OnDrag(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) Place(e.position);
  // The tilt follows the nozzle's real height, not the target: 90 degrees at y = 0, 66 at y = 2
  // and 120 at y = -2.5.
  transform()->SetLocalRotation(90 - 12 * transform()->position().y);
}

void WaterHose::OnPointerUp(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) Place(e.position);
  bool wasDragging = bDrag;
  CancelInvoke("WashWithWater");
  CancelInvoke("TestClean");
  // An unfinished wash fades its water out on release. The routine is stopped before it is
  // started, so two fades never run side by side.
  if (washedPercent <= 100) {
    StopCoroutine("HideWater");
    StartCoroutine("HideWater");
  }
  if (wasDragging) EndDragCommon("clean", Player(&SoundManager::WaterHose));
  bDrag = false;
}

// Casts from the screen position of the jet's test point, not from the pointer, since the nozzle
// lags behind it. The first hit whose name starts with "Dirt" gets one hit, so a single test never
// wears down two patches.
void WaterHose::TestClean() {
  if (!bDrag) return;
  GameObject* tip = testPos.Get();
  engine::EventSystem* events = engine::EventSystem::current();
  engine::Camera* cam = engine::Camera::main();
  if (!tip || !events || !cam) return;
  const engine::Vector3 s = cam->WorldToScreenPoint(tip->transform()->position());
  for (const engine::RaycastResult& r : events->RaycastAll(engine::Vector2{s.x, s.y})) {
    GameObject* g = r.gameObject.Get();
    if (g && g->name().rfind("Dirt", 0) == 0) {
      StartCoroutine(CleanDirt(g->name()));
      return;
    }
  }
}

// Counts one hit on a patch and dims it in three steps. Hits can overlap in time, so each keeps
// its own count c, and the patch is looked up again after every wait because another hit may have
// destroyed it.
engine::Routine WaterHose::CleanDirt(std::string name) {
  co_await engine::WaitForSeconds{0.05f};
  int c = 0;
  // c is the number of earlier hits. The checks admit Dirt1 to Dirt5, which map to indexes 0 to 4.
  if (name.size() == 5 && name.rfind("Dirt", 0) == 0 && name[4] >= '1' && name[4] <= '5') c = dirtStatus[static_cast<std::size_t>(name[4] - '1')]++;
  // The first hit gives -1/3, so its alpha stays clamped at 1 and nothing changes yet. The second
  // gives 0 and fades through 1, 0.9 and 0.8; the third gives 1/3 and starts from about 0.67.
  const float status = (5.0f * c - 5.0f) / 15.0f;
  const std::string path = "CAR/Mask/Dirt/" + name;
  for (int k = 0; k < 3; ++k) {
    co_await engine::WaitForSeconds{0.05f};
    if (GameObject* g = FindInScene(path))
      if (auto* img = g->GetComponent<engine::Image>()) img->color = {1, 1, 1, std::clamp(1 - status - k / 10.0f, 0.0f, 1.0f)};
  }
  // Tested for equality, so a late overlapping hit with a higher count can't credit the patch
  // twice.
  if (c == kHitsPerPatch - 1) {
    if (GameObject* g = FindInScene(path)) engine::Destroy(g);
    MarkDone(name);
    if (Gameplay* gp = Gameplay::Instance()) gp->AddStarDirt();
  }
}

void WaterHose::SetWaterAlpha(float a) {
  if (engine::Image* img = Water.Get()) {
    img->color = {1, 1, 1, a};
    // The sheet's picture lies inside the growing rectangle; it fades with it.
    for (auto* child : img->gameObject()->GetComponentsInChildren<engine::Image>(true))
      if (child != img) child->color = {1, 1, 1, a};
  }
}

void WaterHose::SetWaterSound(bool on) {
  GameObject* g = FindInScene("Sounds/WaterRun");
  auto* source = g ? g->GetComponent<engine::AudioSource>() : nullptr;
  if (!source) return;
  // WashWithWater calls this at every tick, so a sound that is already playing must not be started
  // again.
  if (on && SoundManager::switches().soundOn == 1 && !source->isPlaying()) source->Play();
  if (!on && source->isPlaying()) source->Stop();
}

// Adds 1.4 per tick and keeps the total between presses, so washing resumes where it stopped. From
// zero, the 72nd tick reaches 100.8 and the next one starts the fade.
void WaterHose::WashWithWater() {
  if (washedPercent <= 100) {
    SetWaterSound(true);
    washedPercent += 1.4f;
    SetWaterAlpha(1);
    if (engine::RectTransform* rt = WaterTR.Get()) {
      // The sheet drops and grows with progress: at 50 it stands at y = 310 with height 340, at
      // 100 at y = 270 with height 500.
      rt->anchoredPosition = {0, 350 - 0.8f * washedPercent};
      rt->sizeDelta = {600, 180 + 3.2f * washedPercent};
    }
  } else {
    StopCoroutine("HideWater");
    StartCoroutine("HideWater");
    CancelInvoke("WashWithWater");
    // Stays above 100, so a later press brings no new water and its release starts no fade.
    washedPercent = 102;
  }
}

engine::Routine WaterHose::HideWater() {
  SetWaterSound(false);
  engine::Image* img = Water.Get();
  if (!img) co_return;
  // Picks up from the current alpha, so an interrupted fade doesn't jump back to full: alpha 1
  // starts at step 0, alpha 0.5 at step 10. A whole fade takes about a second.
  int k = static_cast<int>(std::floor((1 - img->color.a) * 20));
  while (k < 21) {
    k += 1;
    co_await engine::WaitForSeconds{0.05f};
    SetWaterAlpha(std::max(0.0f, 1 - k / 20.0f));
  }
}

// ---- water gun ---------------------------------------------------------------------------------

WaterGun::WaterGun() {
  offset = {-0.08f, 0, 0};
  maxSpeed = 20;
}

void WaterGun::OnEnable() {
  if (setUp_) return;
  setUp_ = true;
  LeftToBeCleaned.clear();
  // stain1 stands for the whole set. Without it the to-do list stays empty, no chain is built and
  // the rig goes off.
  if (!FindInScene("CAR/Mask/Stains/stain1")) {
    if (GameObject* rig = Rig()) rig->SetActive(false);
    return;
  }
  hasStains_ = true;
  LeftToBeCleaned = "stain1,stain2,stain3,stain4,stain5,";
  anim = gameObject()->GetComponent<engine::Animator>();
  splash2 = gameObject()->FindChild("splash2");
  for (int i = 0; i < 5; ++i) stains[i] = FindInScene("CAR/Mask/Stains/stain" + std::to_string(i + 1));
  // The gun's chain leaves the distance joints as they were cloned and relies on the hinges and
  // KeepLinksTogether.
  BuildHose(&GunMass, false, "T1");
  // The last five links curl the hose into the gun's handle.
  for (std::size_t k = 0; k < segments_.size(); ++k) {
    // Turns the list index back into the link number. The first and last bodies are the chain's
    // ends, not copies, and are passed over.
    const int i = startSegmentNo + static_cast<int>(k);
    if (k == 0 || k + 1 == segments_.size() || i <= startSegmentNo + segmentCount - 5) continue;
    engine::Rigidbody2D* body = segments_[k].Get();
    if (!body) continue;
    // Each link turns 15 degrees further than the one before: link 29 gets -15, link 30 gets -30.
    // The 28 is fixed, so another startSegmentNo or segmentCount shifts the curl.
    body->transform()->SetLocalRotation(-15.0f * static_cast<float>(i - 28));
    if (auto* hinge = body->gameObject()->GetComponent<engine::HingeJoint2D>()) {
      // Three degrees of play either way hold the curl in shape while the gun moves.
      hinge->limits = {-3, 3};
      hinge->useLimits = true;
    }
  }
  transform()->SetPosition({0, 0, 0});
  destinationPos = {0, 0, 0};
}

void WaterGun::Activate() {
  StopCoroutine("DeactivateWaterHose");
  bEnableDrag = true;
  if (GameObject* rig = Rig()) rig->SetActive(true);
  for (auto& h : spritesCompressor)
    if (engine::Graphic* g = h.Get()) g->SetEnabled(true);
}

void WaterGun::Deactivate() {
  GameObject* rig = Rig();
  if (!rig || !rig->activeSelf()) return;
  StartCoroutine("DeactivateWaterHose");
}

// The gun's counterpart of the hose routine: everything visible or active ends at once, the gun
// returns to the origin, and the rig goes off after the delay unless Activate stops this first.
engine::Routine WaterGun::DeactivateWaterHose() {
  SetFlag("clean", false);
  bEnableDrag = false;
  bDrag = false;
  CancelInvoke("TestClean");
  if (TutorialFlags* h = Help()) h->bPause = true;
  for (auto& h : spritesCompressor)
    if (engine::Graphic* g = h.Get()) g->SetEnabled(false);
  transform()->SetPosition({0, 0, 0});
  destinationPos = {0, 0, 0};
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) body->MovePosition({0, 0});
  co_await engine::WaitForSeconds{kHideSeconds};
  if (GameObject* rig = Rig()) rig->SetActive(false);
}

void WaterGun::OnPointerDown(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  InvokeRepeating("TestClean", kTestPeriod, kTestPeriod);
  BeginDragCommon(e, "clean", Player(&SoundManager::Compressor));
}

void WaterGun::OnDrag(engine::PointerEventData& e) {
  if (!(bEnableDrag && bDrag)) return;
  destinationPos = Clamp(PointerWorld(e.position, 10) + diffPos, -2, 2.5f, -2.5f, 8);
  destinationPos.z = 0;
}

void WaterGun::OnPointerUp(engine::PointerEventData& e) {
  const bool wasDragging = bEnableDrag && bDrag;
  if (wasDragging) {
    destinationPos = Clamp(PointerWorld(e.position, 10) + diffPos, -3, 1.5f, -2.5f, 8);
    destinationPos.z = 0;
  }
  CancelInvoke("TestClean");
  if (bDrag) EndDragCommon("clean", Player(&SoundManager::Compressor));
  bDrag = false;
}

// Compares plain distances instead of casting a ray. At most one stain is taken per test, the
// lowest-numbered one in range.
void WaterGun::TestClean() {
  if (!bDrag) return;
  GameObject* jet = splash2.Get();
  if (!jet) return;
  const engine::Vector3 at = jet->transform()->position();
  for (int i = 0; i < 5; ++i) {
    GameObject* stain = stains[i].Get();
    if (stainHit[i] || !stain) continue;
    const engine::Vector3 p = stain->transform()->position();
    if (engine::Vector2::Distance({p.x, p.y}, {at.x, at.y}) < distance) {
      // Set before the fade starts, because the stain object stays in place during it and the next
      // test would otherwise start a second fade.
      stainHit[i] = true;
      StartCoroutine(HideStain(i));
      return;
    }
  }
}

// The stain leaves the to-do list at once, so the help hand no longer points at it, while the star
// comes only after the fade of eleven steps, about 0.55 s.
engine::Routine WaterGun::HideStain(int index) {
  if (index < 0 || index > 4) co_return;
  MarkDone("stain" + std::to_string(index + 1));
  // Fetched again after each wait, since the stain may be gone by then.
  auto image = [this, index]() -> engine::Image* {
    GameObject* g = stains[index].Get();
    return g ? g->GetComponent<engine::Image>() : nullptr;
  };
  if (engine::Image* img = image()) img->color = {1, 1, 1, 1};
  for (int k = 0; k <= 10; ++k) {
    co_await engine::WaitForSeconds{0.05f};
    if (engine::Image* img = image()) img->color = {1, 1, 1, 1 - k / 10.0f};
  }
  if (Gameplay* gp = Gameplay::Instance()) gp->AddStarStains();
}

// ---- sponge ------------------------------------------------------------------------------------

void Sponge::Awake() { anim = gameObject()->GetComponent<engine::Animator>(); }

// Sets the position directly, with no easing as on the hose. The angle depends on both axes: at x
// = 1, y = 3.2 it is 18 + 5 = 23 degrees.
void Sponge::Place(engine::Vector2 screen, bool turn) {
  engine::Vector3 p = PointerWorld(screen, 100) + diffPos;
  p.y = std::clamp(p.y, -2.0f, 3.2f);
  p.z = 0;
  transform()->SetPosition(p);
  if (turn) transform()->SetLocalRotation((p.y - 2) * 15 + 5 * p.x);
}

void Sponge::OnBeginDrag(engine::PointerEventData& e) {
  if (!bEnableDrag) return;
  BeginDragCommon(e, "clean", Player(&SoundManager::Sponge));
}

void Sponge::OnDrag(engine::PointerEventData& e) {
  if (bEnableDrag && bDrag) Place(e.position, true);
}

void Sponge::OnEndDrag(engine::PointerEventData& e) {
  // The last placement doesn't turn the sponge, so it keeps the angle from the drag.
  if (bEnableDrag && bDrag) Place(e.position, false);
  // Called even if bEnableDrag went off during the drag, so a drag that has begun is still closed.
  EndDragCommon("clean", Player(&SoundManager::Sponge));
}

// ---- hose links --------------------------------------------------------------------------------

void SegmentDistanceScale::Update() {
  auto* hinge = gameObject()->GetComponent<engine::HingeJoint2D>();
  engine::Rigidbody2D* other = hinge ? hinge->connectedBody.Get() : nullptr;
  if (!other) return;
  const float d = engine::Vector3::Distance(transform()->position(), other->transform()->position());
  // Stretches the link's picture with the gap to its neighbour, from 1 at 0.1 units or less to 3
  // above 0.3; a gap of 0.2 gives 2. The pieces meet without a jump at both limits.
  const float sx = d > 0.3f ? 3.0f : (d <= 0.1f ? 1.0f : 10 * d);
  transform()->SetLocalScale({sx, 1, 1});
}

// Holds the link between 160 and 200 degrees, then repairs its joint. The angle comes first
// because turning the link also moves its anchor.
void LimitRotation::FixedUpdate() {
  // fmod keeps the sign, so a negative angle is shifted into 0 to 360: -170 becomes 190 and
  // passes, while 300 is set to 200 and 10 to 160.
  float z = std::fmod(transform()->rotation(), 360.0f);
  if (z < 0) z += 360;
  if (z > 200) transform()->SetRotation(200);
  // Read again because the line above may have changed the rotation.
  z = std::fmod(transform()->rotation(), 360.0f);
  if (z < 0) z += 360;
  if (z < 160) transform()->SetRotation(160);
  // A link pulled more than 0.1 off its pin is put back onto it.
  auto* hinge = gameObject()->GetComponent<engine::HingeJoint2D>();
  engine::Rigidbody2D* other = hinge ? hinge->connectedBody.Get() : nullptr;
  if (!other) return;
  const engine::Vector2 own = transform()->TransformPoint(hinge->anchor);
  const engine::Vector2 pin = other->transform()->TransformPoint(hinge->connectedAnchor);
  if (engine::Vector2::Distance(own, pin) > 0.1f) {
    const engine::Vector3 p = transform()->position();
    // Shifts the link by the gap between the two anchor points: with its own at x = 1 and the pin
    // at x = 1.2, it moves 0.2 to the right.
    transform()->SetPosition({p.x + pin.x - own.x, p.y + pin.y - own.y, p.z});
  }
}

}  // namespace bramblet
