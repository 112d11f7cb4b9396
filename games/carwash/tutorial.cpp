/*
 * Shows a help hand after idle time and hides it again. Start picks a polling method by scene name
 * and runs it every 0.1 s; other scenes get none. A poll first honours hide requests, then counts
 * the shared timer down, and when that runs out starts a coroutine that moves the hand and plays
 * its animation. bHidden keeps a second showing from starting while one runs, and stopping the
 * coroutines ends a showing early. The flags are shared, so timer and state may change between
 * polls.
 */
#include "games/carwash/tutorial.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_info.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "games/carwash/gameplay.h"
#include "games/carwash/hand_tool.h"
#include "games/carwash/scene_paths.h"
#include "kit/game_data.h"
#include "kit/menu_manager.h"
#include "kit/tutorial_flags.h"

namespace bramblet {

// Start passes the two polling methods to InvokeRepeating as strings, so these names must stay in
// step with those calls.
BRAMBLET_REGISTER(Tutorial, "Tutorial", engine::Component) {
  t.Method("HidePointer", &Tutorial::HidePointer);
  t.Method("StartPointing", &Tutorial::StartPointing);
  t.Method("LiftPointer", &Tutorial::LiftPointer);
  t.Method("SwitchTutorialState", &Tutorial::SwitchTutorialState);
  t.Method("TestHelpPointerSelectCar", &Tutorial::TestHelpPointerSelectCar);
  t.Method("TestHelpPointerGameplay", &Tutorial::TestHelpPointerGameplay);
  t.Method("StartPointingAndHide", &Tutorial::StartPointingAndHide);
  t.Method("MovePoinnter", &Tutorial::MovePoinnter);
  t.Method("MovePoinnter_Bubbles", &Tutorial::MovePoinnter_Bubbles);
}

namespace {

using engine::GameObject;
using engine::Vector3;

// Indexed by Gameplay::nextTool - 1, so nextTool 1 gives btnCleanLeaves and 12 gives btnNext.
constexpr const char* kButtons[12] = {"btnCleanLeaves", "btnCutBranches", "btnCleanDirt", "btnCleanStains",
                                      "btnWheelBrush",  "btnBubbles",     "btnRotatingBrush", "btnWaxCar",
                                      "btnPolishCar",   "btnInflateTires", "btnFuel",     "btnNext"};

bool PopUpOpen() { return !MenuManager::state().activeMenu.empty(); }

// Whether an object is drawn by an interface canvas over the screen (its position is in pixels).
bool OnScreenCanvas(const GameObject* go) {
  if (!go || !go->rectTransform()) return false;
  const engine::Canvas* c = go->GetComponentInParent<engine::Canvas>();
  const engine::Canvas* root = c ? c->rootCanvas() : nullptr;
  return root && root->renderMode == engine::RenderMode::ScreenSpaceOverlay;
}

// Pixels of an overlay canvas are converted at depth 10 and flattened to z = 0. Without a main
// camera the raw pixel position comes back.
Vector3 WorldOf(const GameObject* go) {
  Vector3 p = go->transform()->position();
  if (OnScreenCanvas(go))
    if (engine::Camera* cam = engine::Camera::main()) {
      p = cam->ScreenToWorldPoint({p.x, p.y, 10});
      p.z = 0;
    }
  return p;
}

// A field of any component of the object, read through the type registry (the tools' classes
// are the wash's; the hand only needs their to-do lists and flags).
engine::Value ReadField(const GameObject* go, const char* field) {
  if (!go) return {};
  // Every hand-held tool keeps its to-do list in the shared tool base.
  if (std::string_view(field) == "LeftToBeCleaned")
    if (const HandTool* tool = go->GetComponent<HandTool>()) return tool->LeftToBeCleaned;
  // The first component with a readable field of that name wins. If none has it, the caller gets
  // an empty Value, which its get_if rejects.
  for (engine::Component* c : go->GetComponents<engine::Component>()) {
    const engine::FieldInfo* f = c->Type().FindField(field);
    if (f && f->get) return f->get(c);
  }
  return {};
}

GameObject* ToolObject(const char* path) { return FindEvenHidden(path); }

}  // namespace

TutorialFlags& Tutorial::Flags() {
  if (GameData* d = GameData::Current()) return d->tutorial;
  if (!ownFlags_) ownFlags_ = std::make_unique<TutorialFlags>();
  return *ownFlags_;
}

std::vector<std::string> Tutorial::SplitList(const std::string& list) {
  std::vector<std::string> out;
  if (list.empty()) return out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(',', from);
    out.push_back(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

Vector3 Tutorial::HandWorld() const { return WorldOf(gameObject()); }

// The inverse of WorldOf for the hand. Without a main camera the world values are written
// unconverted.
void Tutorial::PlaceHand(Vector3 world) {
  if (OnScreenCanvas(gameObject())) {
    if (engine::Camera* cam = engine::Camera::main()) {
      Vector3 s = cam->WorldToScreenPoint(world);
      transform()->SetPosition({s.x, s.y, 0});
      return;
    }
  }
  transform()->SetPosition(world);
}

void Tutorial::Trigger(const char* name) {
  if (engine::Animator* a = animTutorial.Get()) a->SetTrigger(name);
}

void Tutorial::RestartTimer() {
  TutorialFlags& f = Flags();
  f.timeWaitToShowHelp = f.PeriodToShowHelp;
}

// Compares a shared counter with the last value seen, so several requests between two polls cause
// one hide and nobody has to clear a flag.
bool Tutorial::HideRequested() {
  TutorialFlags& f = Flags();
  if (f.hideRequests == seenHideRequests_) return false;
  seenHideRequests_ = f.hideRequests;
  return true;
}

// Coroutines stop even if the hand already counts as hidden, because MovePoinnter_Bubbles still
// has a short wait to run after LiftPointer sets bHidden.
void Tutorial::HideAtOnce() {
  if (!bHidden) {
    bHidden = true;
    engine::Log::Debug("HidePointer");
    Trigger("Hide");
  }
  StopAllCoroutines();
}

void Tutorial::HidePointer() {
  HideAtOnce();
  RestartTimer();
}

void Tutorial::StartPointing() {
  bHidden = false;
  Trigger("moveStart");
  engine::Log::Debug("StartPointing");
}

// Called from inside a running showing, so unlike HidePointer it leaves the coroutines alone;
// MovePoinnter_Bubbles has steps after this call.
void Tutorial::LiftPointer() {
  Trigger("moveEnd");
  engine::Log::Debug("LiftPointer");
  bHidden = true;
  RestartTimer();
}

void Tutorial::Start() {
  TutorialFlags& f = Flags();
  f.bPause = false;
  // Requests counted before this scene began are taken as seen, or the first poll would hide the
  // hand for an old one.
  seenHideRequests_ = f.hideRequests;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  scene_ = scene ? scene->name() : std::string();
  const GameData* data = GameData::Current();
  const bool fresh = !data || data->TutorialShown == 0;
  animTutorial = gameObject()->GetComponent<engine::Animator>();
  if (scene_ == "SelectCar") {
    f.tutorialState = "select_car";
    f.PeriodToShowHelp = f.timeWaitToShowHelp = fresh ? kGarageFresh : kGarage;
    InvokeRepeating("TestHelpPointerSelectCar", kTick, kTick);
  } else if (scene_ == "Gameplay") {
    // Starting paused sends the polls to the branch that points at buttons until bPause is
    // cleared.
    f.bPause = true;
    f.timeWaitToShowHelp = fresh ? kWashFreshWait : kWash;
    f.PeriodToShowHelp = fresh ? kWashFreshPeriod : kWash;
    f.tutorialState.clear();
    InvokeRepeating("TestHelpPointerGameplay", kTick, kTick);
  }
}

// The timer runs only while the hand is hidden and nothing blocks it; a wait of 8 s is about 80
// polls. In the select_car state a pop-up or pause reloads it at each poll, so the full period
// starts again afterwards.
void Tutorial::TestHelpPointerSelectCar() {
  TutorialFlags& f = Flags();
  if (HideRequested()) HideAtOnce();
  if (!PopUpOpen() && !f.bPause) {
    if (!bHidden) return;
    f.timeWaitToShowHelp -= kTick;
    if (f.timeWaitToShowHelp > 0) return;
    f.timeWaitToShowHelp = f.PeriodToShowHelp;
    if (f.tutorialState == "select_car") {
      PlaceHand({0, -1, 0});
      StartCoroutine(StartPointingAndHide());
    }
    return;
  }
  if (f.tutorialState == "select_car") {
    RestartTimer();
    StopAllCoroutines();
    HidePointer();
  }
}

// Handles three cases. Unblocked, the wait leads to a drag shown by SwitchTutorialState. Blocked
// with a state set, a drag showing is hidden. Blocked with no state, the wait leads to a tap on
// the next button.
void Tutorial::TestHelpPointerGameplay() {
  TutorialFlags& f = Flags();
  if (HideRequested()) HideAtOnce();
  if (!PopUpOpen() && !f.bPause) {
    if (bHidden) {
      // Undoes the 120 degree turn used for pointing at a button.
      transform()->SetLocalRotation(0);
      f.timeWaitToShowHelp -= kTick;
      if (f.timeWaitToShowHelp <= 0) {
        StopAllCoroutines();
        // Reloaded before the attempt, because SwitchTutorialState can return without showing
        // anything; the next attempt then comes one period later.
        f.timeWaitToShowHelp = f.PeriodToShowHelp;
        SwitchTutorialState();
      }
    }
  } else if (!f.tutorialState.empty()) {
    // A button showing is left alone here and ends by itself after kShowSeconds.
    if (f.tutorialState != "buttons") HidePointer();
  } else {
    f.timeWaitToShowHelp -= kTick;
    if (f.timeWaitToShowHelp <= 0) {
      f.timeWaitToShowHelp = f.PeriodToShowHelp;
      const Gameplay* g = Gameplay::Instance();
      const int next = g ? g->nextTool : 0;
      // The state must be empty on this poll and the previous one. The range check keeps next - 1
      // inside kButtons.
      if (bHidden && tutorialStateOld.empty() && f.tutorialState.empty() && next >= 1 && next <= 12) {
        transform()->SetLocalRotation(120);
        GameObject* button = GameObject::Find(kButtons[next - 1]);
        Vector3 offset{0.5f, 1, 0};
        if (!button && next == 8) {
          button = GameObject::Find("btnNext");
          offset = {0.2f, 1, 0};
        }
        if (next == 12) offset = {0.2f, 1, 0};
        if (!button && next != 8) {
          HidePointer();
        } else {
          const Vector3 at = button ? WorldOf(button) + offset : HandWorld();
          PlaceHand(at);
          startPos = endPos = at;
          StartCoroutine(StartPointingAndHide());
          // From the next poll on, the non-empty state takes the branch above, so the button is
          // shown once until the state is cleared.
          f.tutorialState = "buttons";
          engine::Log::Info("help hand: button ", kButtons[next - 1]);
        }
      }
    }
  }
  tutorialStateOld = f.tutorialState;
}

// Finds the object named by a drawn entry plus the suffix: "Wheel1" with "/Valwe" becomes
// "Wheel1/Valwe". The out position is written only on success.
bool Tutorial::RandomPart(const char* toolPath, const char* field, Vector3& out, const char* suffix) {
  const engine::Value v = ReadField(ToolObject(toolPath), field);
  const std::string* list = std::get_if<std::string>(&v);
  if (!list) return false;
  const std::vector<std::string> parts = SplitList(*list);
  if (parts.empty()) return false;
  const std::string& name = parts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(parts.size())))];
  // A list ending in a comma has an empty last entry; drawing it counts as no part found.
  if (name.empty()) return false;
  GameObject* part = FindInScene(name + suffix);
  if (!part) part = GameObject::Find(name + suffix);
  if (!part) return false;
  out = WorldOf(part);
  return true;
}

// Works out startPos and endPos for the current state, then starts the drag. A missing marker, or
// a drawn part that isn't found, returns before StartPointing, so the hand stays hidden.
void Tutorial::SwitchTutorialState() {
  const std::string state = Flags().tutorialState;
  static constexpr const char* kStates[] = {"clean_leaves", "cut_branches", "clean_dirt", "clean_stains", "wheel_brush",
                                            "bubbles",      "wax_car",      "polisher",   "inflate_tires", "fuel"};
  // States without a drag, such as "buttons" or an empty one, end here.
  if (std::find(std::begin(kStates), std::end(kStates), state) == std::end(kStates)) return;
  GameObject* marker = GameObject::Find("TutPosStart_" + state);
  if (!marker) return;
  startPos = WorldOf(marker);
  const Vector3 nudge{0.5f, -0.5f, 0};
  bool moveToStart = true;
  Vector3 target;
  if (state == "clean_leaves") {
    moveToStart = false;
    GameObject* blower = ToolObject("Tools/LeafBlower");
    for (int i = 1; i <= 5; ++i) {
      const engine::Value flag = ReadField(blower, ("bLeaves" + std::to_string(i)).c_str());
      const bool* on = std::get_if<bool>(&flag);
      GameObject* pile = FindInScene("CAR/Leaves/Leaves" + std::to_string(i));
      if (on && *on && pile) {
        endPos = WorldOf(pile);
        break;
      }
    }
  } else if (state == "cut_branches") {
    moveToStart = false;
    if (!RandomPart("Tools/Shears", "BranchesToCut", target)) return;
    endPos = target;
  } else if (state == "clean_dirt") {
    if (!RandomPart("Tools2/WaterHose/Nozzle", "LeftToBeCleaned", target)) return;
    endPos = target;
  } else if (state == "clean_stains") {
    if (!RandomPart("Tools2/Compressor/WaterGun", "LeftToBeCleaned", target)) return;
    endPos = target + nudge;
  } else if (state == "wheel_brush") {
    if (!RandomPart("Tools/WheelBrush", "LeftToBeCleaned", target)) return;
    endPos = target + nudge;
  } else if (state == "bubbles") {
    // This routine calls StartPointing itself and follows its own path, so the common ending is
    // skipped.
    StartCoroutine(MovePoinnter_Bubbles());
    return;
  } else if (state == "wax_car") {
    if (!RandomPart("Tools/CleaningCloth", "LeftToBeCleaned", target)) return;
    endPos = target + nudge;
  } else if (state == "polisher") {
    if (!RandomPart("Tools/Polisher", "LeftToBeCleaned", target)) return;
    endPos = target + nudge;
  } else if (state == "inflate_tires") {
    if (!RandomPart("Tools/TirePump", "LeftToBeCleaned", target, "/Valwe")) return;
    endPos = target + nudge;
  } else if (state == "fuel") {
    GameObject* tank = GameObject::Find("FuelTank");
    if (!tank) return;
    endPos = WorldOf(tank) + nudge;
  }
  if (moveToStart) PlaceHand(startPos);
  StartPointing();
  StartCoroutine(MovePoinnter());
  engine::Log::Info("help hand: shows ", state);
}

engine::Routine Tutorial::StartPointingAndHide() {
  bHidden = false;
  if (engine::Animator* a = animTutorial.Get()) {
    // Clears a leftover "Hide" that could otherwise cut the new showing short.
    a->ResetTrigger("Hide");
    a->SetTrigger("moveStart");
  }
  engine::Log::Info("help hand: points");
  co_await engine::WaitForSeconds{kShowSeconds};
  if (engine::Animator* a = animTutorial.Get()) {
    a->ResetTrigger("moveStart");
    a->SetTrigger("Hide");
  }
  RestartTimer();
  bHidden = true;
}

engine::Routine Tutorial::MovePoinnter() {
  bHidden = false;
  float t = 0;
  PlaceHand(startPos);
  co_await engine::WaitForSeconds{0.8f};
  Trigger("move");
  co_await engine::WaitForSeconds{0.8f};
  // t grows by 2 per second, so the slide takes half a second at any frame rate, and min ends it
  // exactly on endPos. With the waits, the hand lifts after about 3.1 s.
  while (t < 1) {
    t = std::min(1.0f, t + 2 * engine::Time::deltaTime);
    PlaceHand(startPos + (endPos - startPos) * t);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{1.0f};
  LiftPointer();
  engine::Log::Debug("MovePoinnter");
}

engine::Routine Tutorial::MovePoinnter_Bubbles() {
  StartPointing();
  endPos = {-3, 1, 0};
  PlaceHand(startPos);
  co_await engine::WaitForSeconds{0.8f};
  Trigger("move");
  co_await engine::WaitForSeconds{0.8f};
  // The hand zigzags through these points, half a second per leg, each leg starting where the last
  // one ended.
  const Vector3 points[4] = {{-3, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {3, -1, 0}};
  for (int k = 0; k < 4; ++k) {
    endPos = points[k];
    float t = 0;
    while (t < 1) {
      t = std::min(1.0f, t + 2 * engine::Time::deltaTime);
      PlaceHand(startPos + (endPos - startPos) * t);
      co_await engine::NextFrame{};
    }
    startPos = HandWorld();
  }
  co_await engine::WaitForSeconds{1.0f};
  LiftPointer();
  engine::Log::Debug("MovePoinnter");
  RestartTimer();
  co_await engine::WaitForSeconds{0.3f};
  bHidden = true;
}

}  // namespace bramblet
