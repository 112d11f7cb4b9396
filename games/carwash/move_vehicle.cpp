/*
 * Takes the vehicle through the scene: arrival, the lift between the two bays and the test drive,
 * each a timed movement stepped from Update. Awake swaps the placeholder for the chosen vehicle
 * and works out the positions; OnEnable then draws the tools to leave out and hides their layers
 * on that vehicle, so Awake must come first. bMoveDown and bTestDrive select the movement, and
 * each movement has its own clock. The pedal changes Time::timeScale, which speeds up the
 * scrolling road, while the test drive counts unscaled time. ScrollBackground and Bush move the
 * scenery.
 */
#include "games/carwash/move_vehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/scene_paths.h"
#include "kit/game_data.h"
#include "kit/level_transition.h"
#include "kit/sound_manager.h"
#include "kit/wash_random.h"

namespace bramblet {

BRAMBLET_REGISTER(MoveVehicle, "MoveVehicle", engine::Component) {
  t.Field("NextLevelPlatform", &MoveVehicle::NextLevelPlatform);
  t.Field("CAR", &MoveVehicle::CAR);
  t.Field("SalonBG", &MoveVehicle::SalonBG);
  t.Field("SalonFG", &MoveVehicle::SalonFG);
  t.Field("GarargeBG", &MoveVehicle::GarargeBG);
  t.Field("GarargeBGTop", &MoveVehicle::GarargeBGTop);
  t.Field("GarargeBarMask", &MoveVehicle::GarargeBarMask);
  t.Field("GarargeDoor", &MoveVehicle::GarargeDoor);
  t.Field("IndicatorArrow", &MoveVehicle::IndicatorArrow);
  t.Field("TestDriveBG", &MoveVehicle::TestDriveBG);
  t.Field("VEHICLES", &MoveVehicle::VEHICLES);
  t.Field("buttons", &MoveVehicle::buttons);
  t.Field("drivingTime", &MoveVehicle::drivingTime);
  t.Field("VehicleScale", &MoveVehicle::VehicleScale);
  t.Field("VehicleWheelsCount", &MoveVehicle::VehicleWheelsCount);
  t.Field("MoveDownTime", &MoveVehicle::MoveDownTime);
  t.Method("btnGasPedalPressed", &MoveVehicle::btnGasPedalPressed);
  t.Method("btnGasPedalReleased", &MoveVehicle::btnGasPedalReleased);
  t.Method("Accelerate", &MoveVehicle::Accelerate);
  t.Method("Decelerate", &MoveVehicle::Decelerate);
}

BRAMBLET_REGISTER(ScrollBackground, "ScrollBackground", engine::Component) {
  t.Field("BG", &ScrollBackground::BG);
  t.Field("spritesTestDriveBG", &ScrollBackground::spritesTestDriveBG);
  t.Field("speed", &ScrollBackground::speed);
}

BRAMBLET_REGISTER(Bush, "Bush", engine::Component) {}

namespace {

using engine::GameObject;

void ShowPart(const engine::Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.Get()) g->SetActive(on);
}

// The clamp lets a clock run past the end of a move: a factor of 1.2 just holds the goal. The
// timed moves below rely on it.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  return engine::Vector3::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

TutorialFlags* Help() {
  GameData* d = GameData::Current();
  return d ? &d->tutorial : nullptr;
}

engine::AudioSource* CarDrive() {
  SoundManager* s = SoundManager::Instance();
  return s ? s->CarDrive.Get() : nullptr;
}

}  // namespace

engine::Transform* MoveVehicle::Holder() const {
  // The movements act on the parent when there is one, and Awake takes carPos from the same
  // object, so the two must stay in step.
  if (GameObject* v = newVehicle.Get()) return v->transform()->parent() ? v->transform()->parent() : v->transform();
  if (GameObject* c = CAR.Get()) return c->transform()->parent() ? c->transform()->parent() : c->transform();
  return nullptr;
}

// ---- set-up ------------------------------------------------------------------------------------

void MoveVehicle::Awake() {
  ClaimInstance(false);
  bMoveDown = false;
  bTestDrive = false;
  ShowPart(GarargeDoor, false);
  ShowPart(GarargeBarMask, false);
  ShowPart(GarargeBG, false);
  ShowPart(GarargeBGTop, false);

  // The vehicle number is checked before anything is read for it: an unknown one washes the
  // first vehicle.
  const GameData* data = GameData::Current();
  // ActiveItemNo counts from 1, so vehicle 3 is index 2; without run data the first vehicle is
  // taken.
  const int chosen = data ? data->ActiveItemNo - 1 : 0;
  const int count = static_cast<int>(VEHICLES.size());
  SelectedVehicle = chosen;
  if (chosen < 0 || chosen >= count) {
    engine::Log::Warning("car wash: no vehicle ", chosen + 1, ", washing vehicle 1");
    SelectedVehicle = 0;
  }
  const std::size_t sel = static_cast<std::size_t>(SelectedVehicle);
  wheelsCount = sel < VehicleWheelsCount.size() ? VehicleWheelsCount[sel] : 2;

  GameObject* placeholder = CAR.Get();
  std::shared_ptr<engine::Prefab> prefab = count > 0 ? engine::Assets::Load<engine::Prefab>(VEHICLES[sel]) : nullptr;
  if (placeholder && prefab && prefab->root()) {
    engine::Transform* holder = placeholder->transform()->parent();
    GameObject* v = engine::Instantiate(prefab->root(), holder);
    // The tools find their parts by paths that begin with CAR, such as CAR/Leaves/Leaves1. The new
    // vehicle must carry that name, and the placeholder gives it up below so that no lookup can
    // land on the old object.
    v->SetName("CAR");
    v->transform()->SetPosition(placeholder->transform()->position());
    const float s = sel < VehicleScale.size() ? VehicleScale[sel] : 1.0f;
    v->transform()->SetLocalScale({s, s, 1});
    newVehicle = v;
    carPos = holder ? holder->position() : v->transform()->position();
    startPos = carPos - engine::Vector3{13, 0, 0};
    exitGaragePos = carPos + engine::Vector3{17, 0, 0};
    placeholder->SetName("CAR (placeholder)");
    placeholder->SetActive(false);
    engine::Destroy(placeholder);
    newVehicleAnim = v->GetComponent<engine::Animator>();
    if (Gameplay* g = Gameplay::Instance()) g->StartAndStopLeaves();
  } else {
    engine::Log::Warning("car wash: the vehicle template '", count > 0 ? VEHICLES[sel] : std::string(), "' is missing");
    if (engine::Transform* h = Holder()) carPos = h->position();
    startPos = carPos - engine::Vector3{13, 0, 0};
    exitGaragePos = carPos + engine::Vector3{17, 0, 0};
  }
  if (GameObject* p = NextLevelPlatform.Get()) platformStartPos = p->transform()->position();
  // Eight units down and eight up: the lift sinks out of the first bay and arrives from above in
  // the second.
  platformDownPos = platformStartPos - engine::Vector3{0, 8, 0};
  platformUpPos = platformStartPos + engine::Vector3{0, 8, 0};
  carDownPos = carPos - engine::Vector3{0, 8, 0};
  carUpPos = carPos + engine::Vector3{0, 8, 0};
  drivePos = carPos - engine::Vector3{1, 0.5f, 0};
  // Done last, because carPos is read from this holder's resting place above.
  if (engine::Transform* h = Holder()) h->SetPosition(startPos);
}

void MoveVehicle::OnEnable() {
  if (enabledOnce_) return;
  // A second enable must not draw again, or more buttons would be destroyed.
  enabledOnce_ = true;
  SetGameTools();
  if (GameObject* smoke = GameObject::Find("psExhaustSmoke"))
    if (auto* ps = smoke->GetComponent<engine::ParticleSystem>()) ps->emission.enabled = false;
}

void MoveVehicle::OnDestroy() {
  if (engine::Singleton<MoveVehicle>::Instance() == this) ReleaseInstance();
}

void MoveVehicle::HideLayer(const char* path) {
  GameObject* v = newVehicle.Get();
  if (!v) return;
  // A path the vehicle lacks is skipped, so callers can name three wheels even for a vehicle with
  // two.
  if (GameObject* g = v->FindChild(path)) g->SetActive(false);
}

// Leaves four of the seven row-1 tools and two of the four in row 2. n counts the row-1 places
// removed and ends at exactly 3, since the pair 06 and 07 is on offer only while n is 0 or 1.
// Draws of 2 and then 6, for instance, give "02,06,07," and n = 3.
void MoveVehicle::SetGameTools() {
  Gameplay* gp = Gameplay::Instance();
  std::string removed;
  auto destroyButton = [this](int index) {
    if (index >= 0 && index < static_cast<int>(buttons.size()))
      if (GameObject* b = buttons[static_cast<std::size_t>(index)].Get()) engine::Destroy(b);
  };
  // Three of the row-1 tools go; the hose (3) always stays, and the sponge (6) takes the
  // rotating brush (7) with it, so it is chosen only while two or more places are left.
  int n = 0;
  while (n <= 2) {
    std::vector<int> choices;
    for (int r : {1, 2, 4, 5, 6})
      if (!Gameplay::Listed(removed, r) && (r != 6 || n < 2)) choices.push_back(r);
    const int r = choices[static_cast<std::size_t>(WashRandom::RangeInclusive(0, static_cast<int>(choices.size()) - 1))];
    if (r == 6) {
      removed += "06,07,";
      destroyButton(5);
      destroyButton(6);
      n += 2;
    } else {
      removed += Gameplay::Code(r) + ",";
      destroyButton(r - 1);
      n += 1;
    }
  }
  // One pair of row 2 goes, written in the same form as every list ("10,11,", not "10,11").
  if (WashRandom::Coin()) {
    removed += "08,09,";
    destroyButton(7);
    destroyButton(8);
  } else {
    removed += "10,11,";
    destroyButton(10);
    destroyButton(9);
  }
  if (gp) gp->RemovedToolsList = removed;
  engine::Log::Info("car wash: tools left out ", removed);

  // From here on the layers that belong to a removed tool are hidden, so the vehicle shows no
  // leaves or mud that the child has no button for.
  if (Gameplay::Listed(removed, 1)) HideLayer("Leaves");
  if (Gameplay::Listed(removed, 2)) HideLayer("Branches");
  if (Gameplay::Listed(removed, 3)) HideLayer("Mask/Dirt");
  if (Gameplay::Listed(removed, 4)) HideLayer("Mask/Stains");
  if (Gameplay::Listed(removed, 5))
    for (int w = 1; w <= 3; ++w) {
      const std::string mud = "Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel/WheelDirt0" + std::to_string(w);
      HideLayer(mud.c_str());
    }
  if (Gameplay::Listed(removed, 6)) HideLayer("Bubbles");
  if (Gameplay::Listed(removed, 8)) {
    HideLayer("Mask/Wax");
    HideLayer("Sparkles");
  }
  if (Gameplay::Listed(removed, 10)) {
    for (int w = 1; w <= 3; ++w) {
      const std::string wheel = "Wheel" + std::to_string(w) + "/AnimationHolder/";
      HideLayer((wheel + "FlatTire").c_str());
      HideLayer(("Wheel" + std::to_string(w) + "/Valwe").c_str());
      if (GameObject* v = newVehicle.Get())
        if (GameObject* mask = v->FindChild(wheel + "Mask/Wheel"))
          if (auto* rt = mask->rectTransform()) rt->anchoredPosition = {0, 0};
    }
  }
  if (Gameplay::Listed(removed, 11)) HideLayer("Mask/FuelTank");
}

// ---- every frame -------------------------------------------------------------------------------

void MoveVehicle::Update() {
  if (!bMoveDown && !bTestDrive && timeA < 4) DriveIn();
  if (bMoveDown) Lift();
  if (bTestDrive) TestDrive();
}

void MoveVehicle::DriveIn() {
  engine::Animator* a = newVehicleAnim.Get();
  if (a && timeA >= 0 && timeA <= 0.8f) a->SetBool("bDrive", true);
  timeA += engine::Time::deltaTime;
  // 0.3 a second reaches carPos after about 3.3 s; the drive animation is switched off after 3.1
  // s, with about 93% of the way done.
  if (engine::Transform* h = Holder()) h->SetPosition(Lerp(startPos, carPos, 0.3f * timeA));
  if (a && timeA > 3.1f) a->SetBool("bDrive", false);
}

// With MoveDownTime at 3, the sinking takes 3 s. The next phase then holds the upper position for
// its first second, because the factor is still negative, and ends at 7.1 s, where 0.33 * 3.1 is
// just over 1. A MoveDownTime below about 2.93 would end that phase before the vehicle is back at
// carPos.
void MoveVehicle::Lift() {
  const float m = MoveDownTime;
  if (timeDown == 0) {
    // Arms the scene transition, which fires once in the last second of the sinking, just before
    // the bays are exchanged.
    bShowHide = true;
    if (TutorialFlags* h = Help()) h->bPause = true;
  }
  timeDown += engine::Time::deltaTime;
  GameObject* platform = NextLevelPlatform.Get();
  engine::Transform* holder = Holder();
  if (timeDown < m) {
    if (platform) platform->transform()->SetPosition(Lerp(platformStartPos, platformDownPos, 0.33f * timeDown));
    if (holder) holder->SetPosition(Lerp(carPos, carDownPos, 0.33f * timeDown));
    if (timeDown > m - 1 && bShowHide) {
      if (LevelTransition* t = LevelTransition::Instance()) t->HideAndShowScene();
      bShowHide = false;
    }
  } else if (timeDown > m && timeDown < 2 * m + 1.1f) {
    GameObject* bg = GarargeBG.Get();
    // The garage background doubles as the marker that the bays have been exchanged, so the
    // exchange runs once.
    if (bg && !bg->activeSelf()) {
      ShowPart(GarargeBG, true);
      ShowPart(GarargeDoor, true);
      ShowPart(GarargeBGTop, true);
      ShowPart(GarargeBarMask, true);
      ShowPart(SalonBG, false);
      ShowPart(SalonFG, false);
    }
    const float t = 0.33f * (timeDown - m - 1);
    if (platform) platform->transform()->SetPosition(Lerp(platformUpPos, platformStartPos, t));
    if (holder) holder->SetPosition(Lerp(carUpPos, carPos, t));
    if (platform && platform->transform()->position().y < 0.8f) {
      ShowPart(GarargeBarMask, false);
      if (GameObject* bar = platform->FindChild("bar")) bar->SetActive(false);
    }
  } else if (timeDown > 2 * m + 1.1f) {
    bMoveDown = false;
    if (TutorialFlags* h = Help()) h->bPause = false;
  }
}

void MoveVehicle::EaseNeedle() {
  GameObject* needle = IndicatorArrow.Get();
  if (!needle) return;
  const float target = SpeedAngle(engine::Time::timeScale);
  const float now = needle->transform()->localRotation();
  // Closes part of the gap: in a frame of 0.02 s a needle at 60 with a target of 0 goes to 54. The
  // clamp keeps a frame over 0.2 s from passing the target.
  needle->transform()->SetLocalRotation(now + (target - now) * std::clamp(5 * engine::Time::deltaTime, 0.0f, 1.0f));
}

void MoveVehicle::TestDrive() {
  if (TutorialFlags* h = Help()) h->bPause = true;
  engine::Transform* holder = Holder();
  // Unscaled, because the pedal raises timeScale and would otherwise shorten the drive.
  const float real = engine::Time::unscaledDeltaTime;
  if (!bSpeedUpTime) {
    const float t = timeTestDrive;
    engine::Animator* a = newVehicleAnim.Get();
    // bShowHide marks the stage: it is set here, cleared after 3.5 s when the transition starts,
    // and must be false for the road stage after 4.8 s. This window closes at 1 s, so the later
    // false does not start the exit again.
    if (t >= 0.5f && t < 1.0f && !bShowHide) {
      if (a) a->SetBool("bDrive", true);
      bShowHide = true;
    }
    if (t > 0.5f && t < 3.5f && bShowHide) {
      if (holder) holder->SetPosition(Lerp(carPos, exitGaragePos, 0.3f * (t - 0.5f)));
    }
    if (t > 3.5f && bShowHide) {
      bShowHide = false;
      if (LevelTransition* tr = LevelTransition::Instance()) tr->HideAndShowScene();
      if (GameObject* v = newVehicle.Get())
        if (GameObject* sparkles = v->FindChild("Sparkles")) sparkles->SetActive(false);
    }
    if (t > 4.8f && !bShowHide) {
      if (SoundManager* s = SoundManager::Instance()) s->Play_CarDrive();
      if (a) {
        a->SetBool("bDriveOut", false);
        a->SetBool("bDrive", true);
      }
      if (holder) {
        // Multiplies the current scale, so it must run only once; bSpeedUpTime, set below, closes
        // this stage.
        holder->SetLocalScale(holder->localScale() * 0.8f);
        holder->SetPosition(drivePos);
      }
      ShowPart(TestDriveBG, true);
      // The road replaces both bays, the lift with them.
      ShowPart(NextLevelPlatform, false);
      for (auto* h : {&SalonBG, &SalonFG, &GarargeBG, &GarargeBGTop, &GarargeBarMask, &GarargeDoor})
        if (GameObject* g = h->Get()) engine::Destroy(g);
      bSpeedUpTime = true;
      if (GameObject* needle = IndicatorArrow.Get()) needle->transform()->SetLocalRotation(60);
    }
    timeTestDrive += real;
    return;
  }
  timeTestDrive += real;
  if (!bSlowDown) {
    // The clock has been running since the exit began: with drivingTime at 20, roughly 15 s are
    // spent on the road.
    if (timeTestDrive > drivingTime) bSlowDown = true;
    return;
  }
  // Loses 1% a frame: from a timeScale of 2 this alone takes 69 frames to reach 1, and a drive
  // already at 1 ends on the first.
  engine::Time::timeScale *= 0.99f;
  if (engine::Time::timeScale <= 1) {
    // The pedal's repeats are stopped and timeScale is put back to 1 before leaving, since it is
    // global and would carry over into the next scene.
    CancelInvoke();
    if (engine::AudioSource* car = CarDrive()) car->pitch = 1;
    engine::Time::timeScale = 1;
    bMoveDown = false;
    bTestDrive = false;
    if (SoundManager* s = SoundManager::Instance()) s->Stop_CarDrive();
    if (LevelTransition* tr = LevelTransition::Instance()) tr->HideScene("SelectCar");
    else engine::SceneManager::LoadScene("SelectCar");
  }
  EaseNeedle();
}

// ---- gas pedal ---------------------------------------------------------------------------------

void MoveVehicle::btnGasPedalPressed() {
  // CancelInvoke without a name drops both repeats, so speeding up and slowing down do not run
  // together. The first step is taken at once, then one every 0.1 s.
  CancelInvoke();
  Accelerate();
  InvokeRepeating("Accelerate", 0.1f, 0.1f);
}

void MoveVehicle::btnGasPedalReleased() {
  CancelInvoke();
  Decelerate();
  InvokeRepeating("Decelerate", 0.1f, 0.1f);
}

void MoveVehicle::Accelerate() {
  // Once the drive is slowing to its end, the pedal must not push timeScale up again.
  if (bSlowDown) return;
  float ts = engine::Time::timeScale * 1.015f;
  if (ts > kMaxTimeScale) ts = kMaxTimeScale;
  engine::Time::timeScale = ts;
  // The engine sound follows at 0.3 of the gain: a timeScale of 1.5 gives a pitch of 1.15.
  if (engine::AudioSource* car = CarDrive()) car->pitch = (ts - 1) * 0.3f + 1;
  EaseNeedle();
}

void MoveVehicle::Decelerate() {
  // Gentler than the 1.5% gain of Accelerate: from 1.5 it takes 41 steps, about 4 s, to get back
  // to 1.
  float ts = engine::Time::timeScale * 0.99f;
  if (ts < 1) ts = 1;
  engine::Time::timeScale = ts;
  if (engine::AudioSource* car = CarDrive()) car->pitch = (ts - 1) * 0.3f + 1;
  EaseNeedle();
}

// ---- road scenery ------------------------------------------------------------------------------

void ScrollBackground::Awake() {
  if (spritesTestDriveBG.empty()) return;
  const int n = std::min<int>(3, static_cast<int>(spritesTestDriveBG.size()));
  auto sprite = engine::Assets::Load<engine::Sprite>(spritesTestDriveBG[static_cast<std::size_t>(WashRandom::RangeInclusive(0, n - 1))]);
  if (!sprite) return;
  for (auto& h : BG)
    if (GameObject* g = h.Get())
      if (auto* r = g->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}

void ScrollBackground::OnEnable() {
  if (enabledOnce_ || BG.size() < 3) return;
  enabledOnce_ = true;
  GameObject* first = BG[0].Get();
  GameObject* third = BG[2].Get();
  if (!first || !third) return;
  leftLimit = first->transform()->position();
  // Twice the distance from the first tile to the third: with four tiles at 0, 10, 20 and 30 this
  // is 40, so a tile passing 0 lands ten beyond the last one.
  offset = (third->transform()->position() - first->transform()->position()) * 2;
  move = {speed, 0, 0};
}

void ScrollBackground::Update() {
  const float dt = engine::Time::deltaTime;
  for (auto& h : BG) {
    GameObject* g = h.Get();
    if (!g) continue;
    engine::Vector3 p = g->transform()->position() - move * dt;
    if (p.x < leftLimit.x) p += offset;
    g->transform()->SetPosition(p);
  }
}

void Bush::OnEnable() {
  speed = 7;
  move = {7, 0, 0};
}

void Bush::Update() {
  engine::Vector3 p = transform()->position() - move * engine::Time::deltaTime;
  // A bush at -15.1 goes to 20.9; adding 36 rather than setting a fixed position keeps the spacing
  // between bushes.
  if (p.x < -15) p.x += 36;
  transform()->SetPosition(p);
}

}  // namespace bramblet
