/*
 * Runs the wash from the first tool to the drive-out. A tool button handler puts everything away
 * with DisableAllTools, brings its own tool out and names the tutorial state. The tools report
 * back through the AddStar methods, which meet in AddStarFor; there the star counts, the text list
 * AllCompletedToolActions and lastCompletedToolAction are updated, and these decide which button
 * glows next and when Next appears. Foam is shared by the sponge and the rotating brush through
 * bubblesCount and foamedSpots_. Start must fill the object handles before the tools can be
 * switched, and each exit goes through LeavePrelude first.
 */
#include "games/carwash/gameplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "games/carwash/button_select_tool.h"
#include "games/carwash/move_vehicle.h"
#include "games/carwash/scene_paths.h"
#include "games/carwash/water_hose.h"
#include "kit/block_all.h"
#include "kit/game_data.h"
#include "kit/hub_music.h"
#include "kit/level_transition.h"
#include "kit/shop.h"
#include "kit/sound_manager.h"
#include "kit/tessera_config.h"
#include "kit/wash_random.h"

namespace bramblet {

BRAMBLET_REGISTER(Gameplay, "Gameplay", engine::Component) {
  t.Field("psDisableTool", &Gameplay::psDisableTool);
  t.Field("ButtonNext", &Gameplay::ButtonNext);
  t.Field("ToolsButtonsHolder1", &Gameplay::ToolsButtonsHolder1);
  t.Field("ToolsButtonsHolder2", &Gameplay::ToolsButtonsHolder2);
  t.Field("btnGasPedal", &Gameplay::btnGasPedal);
  t.Field("SpeedMeter", &Gameplay::SpeedMeter);
  t.Field("otherGame", &Gameplay::otherGame);
  t.Field("offerScenes", &Gameplay::offerScenes);
  t.Method("CleanLeaves", &Gameplay::CleanLeaves);
  t.Method("CutBranches", &Gameplay::CutBranches);
  t.Method("CleanDirt", &Gameplay::CleanDirt);
  t.Method("CleanStains", &Gameplay::CleanStains);
  t.Method("WheelBrush", &Gameplay::WheelBrush);
  t.Method("Bubbles", &Gameplay::Bubbles);
  t.Method("ClearBubbles", &Gameplay::ClearBubbles);
  t.Method("WaxCar", &Gameplay::WaxCar);
  t.Method("PolishCar", &Gameplay::PolishCar);
  t.Method("InflateTyres", &Gameplay::InflateTyres);
  t.Method("Fuel", &Gameplay::Fuel);
  t.Method("btnNextClicked", &Gameplay::btnNextClicked);
  t.Method("btnHomeClicked", &Gameplay::btnHomeClicked);
  t.Method("RESET_ALL", &Gameplay::RESET_ALL);
  t.Method("ShowPaint", &Gameplay::ShowPaint);
  t.Method("ChoseNextScene", &Gameplay::ChoseNextScene);
  t.Method("TestBubbles", &Gameplay::TestBubbles);
  t.Method("StartAndStopLeaves", &Gameplay::StartAndStopLeaves);
  t.Method("PauseLeaves", &Gameplay::PauseLeaves);
  t.Method("EnableTools1", &Gameplay::EnableTools1);
  t.Method("ShowRotatingBrush", &Gameplay::ShowRotatingBrush);
  t.Method("HideRotatingBrush", &Gameplay::HideRotatingBrush);
  t.Method("NextGarage", &Gameplay::NextGarage);
  t.Method("NextToolsButtons", &Gameplay::NextToolsButtons);
  t.Method("DriveCar", &Gameplay::DriveCar);
}

namespace {

using engine::GameObject;

// The tool table: code = index + 1.
struct ToolRow {
  const char* button;
  const char* tutorialState;
};
// The row order fixes the tool codes that the AddStar methods pass: btnCleanLeaves is 1 and
// btnFuel is 11. Moving a row would light the stars on another tool's button.
constexpr ToolRow kTools[11] = {
    {"btnCleanLeaves", "clean_leaves"},   {"btnCutBranches", "cut_branches"}, {"btnCleanDirt", "clean_dirt"},
    {"btnCleanStains", "clean_stains"},   {"btnWheelBrush", "wheel_brush"},   {"btnBubbles", "bubbles"},
    {"btnRotatingBrush", "rotating_brush"}, {"btnWaxCar", "wax_car"},       {"btnPolishCar", "polisher"},
    {"btnInflateTires", "inflate_tires"}, {"btnFuel", "fuel"},
};

SoundManager* Sounds() { return SoundManager::Instance(); }

// An empty handle is ignored, so callers need not check whether the scene has the object.
void Show(const engine::Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.Get()) g->SetActive(on);
}


void Click() {
  if (SoundManager* s = Sounds()) s->Play_ButtonClick();
}

}  // namespace

// Two digits keep the codes apart in a text search. Without the padding, tool 1 as "1," would also
// be found inside "11,".
std::string Gameplay::Code(int tool) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", tool);
  return buf;
}

// Every entry needs its closing comma, the last one too: in "01,02" tool 2 would not be found.
bool Gameplay::Listed(const std::string& list, int tool) { return list.find(Code(tool) + ",") != std::string::npos; }

// Falls back to this controller's own flags when there is no GameData, so callers always get a
// reference they can write to.
TutorialFlags& Gameplay::Help() {
  if (GameData* d = GameData::Current()) return d->tutorial;
  return ownHelp_;
}

void Gameplay::HideHelpHand() { ++Help().hideRequests; }

int Gameplay::WashStars() const {
  return starsCleanLeaves + starsCleanBranches + starsCleanDirt + starsCleanStains + starsCleanWheelBrush + starsBubbles +
         starsRotatingBrush + starsWaxCar + starsPolishCar + starsInflateTires + starsFuel;
}

// ---- start -------------------------------------------------------------------------------------

void Gameplay::Awake() {
  ClaimInstance(false);
  if (GameData* d = GameData::Current()) d->CollectedStars = 0;
  Show(otherGame, false);
  Show(btnGasPedal, false);
  Show(SpeedMeter, false);
  Show(ButtonNext, false);
  engine::Time::timeScale = 1;
  Show(ToolsButtonsHolder1, true);
  Show(ToolsButtonsHolder2, false);
  if (engine::ParticleSystem* ps = psDisableTool.Get()) {
    if (auto* r = ps->gameObject()->GetComponent<engine::Renderer>()) r->sortingLayerName = "UI";
    ps->Stop();
  }
  BlockAll = FindBlockAll("BlockAll");
  // Input is blocked at once; the coroutine started next lifts the block after kStartBlock
  // seconds.
  ApplyBlockAll(BlockAll.Get(), true);
  StartCoroutine(SetBlockAll(kStartBlock, false));
  StartCoroutine(EnableTools1());
}

// The reset runs on the first enable only. Without the flag, switching this component off and on
// during a wash would wipe the stars earned so far.
void Gameplay::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (Shop* shop = Shop::Instance()) shop->txtDispalyStars.clear();
  starsCleanLeaves = starsCleanBranches = starsCleanDirt = starsCleanStains = starsCleanWheelBrush = starsBubbles =
      starsRotatingBrush = starsWaxCar = starsPolishCar = starsInflateTires = starsFuel = 0;
}

// The scene's objects are looked up once everything has woken: the vehicle is made by the mover
// after this controller, and the tools set themselves up when first enabled.
void Gameplay::Start() {
  auto find = [](const char* path) { return engine::Handle<GameObject>(FindEvenHidden(path)); };
  LeafBlower = find("Tools/LeafBlower");
  Shears = find("Tools/Shears");
  WheelBrushTool = find("Tools/WheelBrush");
  SpongeTool = find("Tools/Sponge");
  CleaningCloth = find("Tools/CleaningCloth");
  Polisher = find("Tools/Polisher");
  TirePump = find("Tools/TirePump");
  GasPump = find("Tools/GasPump");
  FuelTank = find("CAR/Mask/FuelTank");
  RotatingBrush = find("RotatingBrush2");
  bubblesHolder = find("CAR/Bubbles");
  if (GameObject* brush = RotatingBrush.Get(); brush && brush->transform()->childCount() > 0)
    animRotatingBrush = brush->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
  if (GameObject* g = FindInScene("Tools2/Compressor/WaterGun")) waterGun = g->GetComponent<WaterGun>();
  if (GameObject* g = FindInScene("Tools2/WaterHose/Nozzle")) waterHose = g->GetComponent<WaterHose>();
  // The two pumps keep the scene's scale: their pictures are laid out in their own pixels.
  for (auto* h : {&LeafBlower, &CleaningCloth, &SpongeTool, &WheelBrushTool, &Polisher})
    if (GameObject* g = h->Get()) g->transform()->SetLocalScale({1, 1, 1});
  if (GameObject* g = Shears.Get()) g->transform()->SetLocalScale({-1, 1, 1});
  // Has to follow the lookups above, because it hides the tools through those handles and would
  // pass over the ones still empty.
  DisableAllTools();
  if (LevelTransition* t = LevelTransition::Instance()) t->ShowScene();
}

void Gameplay::OnDestroy() {
  if (engine::Singleton<Gameplay>::Instance() == this) ReleaseInstance();
}

engine::Routine Gameplay::SetBlockAll(float time, bool blockRays) {
  co_await engine::WaitForSeconds{time};
  // Looks again if the handle is empty, since the object may have been missing or replaced when
  // the wait began.
  if (!BlockAll.Get()) BlockAll = FindBlockAll("BlockAll");
  ApplyBlockAll(BlockAll.Get(), blockRays);
}

engine::Routine Gameplay::EnableTools1() {
  co_await engine::WaitForSeconds{0.1f};
  Show(ToolsButtonsHolder1, false);
  co_await engine::WaitForSeconds{kRowHiddenWait};
  Show(ToolsButtonsHolder1, true);
  Show(ToolsButtonsHolder2, false);
  // Comes after the row is shown again, because a button that is not active in the hierarchy gets
  // no glow.
  HighlightNextToolButton();
}

// ---- tools out and away ------------------------------------------------------------------------

void Gameplay::StopToolSounds() {
  // This source sits in the scene and not in the SoundManager, so it is stopped before the early
  // return for a missing manager.
  if (GameObject* g = FindInScene("Sounds/WaterRun"))
    if (auto* run = g->GetComponent<engine::AudioSource>()) run->Stop();
  SoundManager* s = Sounds();
  if (!s) return;
  for (auto* p : {&s->WaterHose, &s->WheelBrush, &s->Compressor, &s->Air, &s->Sponge, &s->Fuel, &s->TirePump, &s->Shears,
                  &s->RotatingBrush})
    s->Stop_Sound(p->Get());
}

// Leaves help paused with an empty state and the ordinary waiting time. Callers must therefore run
// it before they bring out a tool or set help values of their own; the other way round, the new
// tool would be hidden again and its state cleared.
void Gameplay::DisableAllTools() {
  TutorialFlags& help = Help();
  help.tutorialState.clear();
  help.timeWaitToShowHelp = help.PeriodToShowHelp;
  help.bPause = true;
  CancelInvoke("TestBubbles");
  Show(FuelTank, false);
  if (GameObject* g = GasPump.Get()) g->SendMessage("DisableGasPump");
  if (GameObject* g = TirePump.Get()) g->SendMessage("DisableTirePump");
  Show(CleaningCloth, false);
  Show(SpongeTool, false);
  // Ends a brush run still in progress as well as hiding the brush, so choosing another tool
  // interrupts the washing.
  StartCoroutine("HideRotatingBrush");
  Show(WheelBrushTool, false);
  Show(LeafBlower, false);
  Show(Shears, false);
  Show(Polisher, false);
  if (WaterGun* g = waterGun.Get()) g->Deactivate();
  if (WaterHose* h = waterHose.Get()) h->Deactivate();
  StopToolSounds();
}

bool Gameplay::ToolOut(GameObject* tool) const { return tool && tool->activeSelf(); }

void Gameplay::BringOut(GameObject* tool) {
  if (!tool) return;
  // The position is set while the tool is still off, so it appears in the centre and not where it
  // was last dropped.
  tool->transform()->SetPosition({0, 0, 0});
  tool->SetActive(true);
}

void Gameplay::SelectTool(const char* tutorialState) {
  TutorialFlags& help = Help();
  help.tutorialState = tutorialState;
  help.bPause = false;
  HideHelpHand();
}

void Gameplay::CleanLeaves() {
  // Pressing the button of the tool already out changes nothing, so the tool keeps its position.
  // The other handlers begin with the same kind of test.
  if (ToolOut(LeafBlower.Get())) return;
  Click();
  DisableAllTools();
  BringOut(LeafBlower.Get());
  SelectTool("clean_leaves");
}

void Gameplay::CutBranches() {
  if (ToolOut(Shears.Get())) return;
  Click();
  DisableAllTools();
  BringOut(Shears.Get());
  SelectTool("cut_branches");
}

void Gameplay::CleanDirt() {
  WaterHose* hose = waterHose.Get();
  if (hose && hose->IsOut()) return;
  Click();
  DisableAllTools();
  if (hose) hose->Activate();
  SelectTool("clean_dirt");
}

void Gameplay::CleanStains() {
  WaterGun* gun = waterGun.Get();
  if (gun && gun->IsOut()) return;
  Click();
  DisableAllTools();
  if (gun) gun->Activate();
  SelectTool("clean_stains");
}

void Gameplay::WheelBrush() {
  if (ToolOut(WheelBrushTool.Get())) return;
  Click();
  DisableAllTools();
  BringOut(WheelBrushTool.Get());
  SelectTool("wheel_brush");
}

void Gameplay::Bubbles() {
  if (ToolOut(SpongeTool.Get())) return;
  Click();
  DisableAllTools();
  BringOut(SpongeTool.Get());
  // The script is fetched on the first use and kept; TestBubbles does nothing while this handle is
  // empty.
  if (GameObject* s = SpongeTool.Get(); s && !spongeScript.Get()) spongeScript = s->GetComponent<Sponge>();
  SelectTool("bubbles");
  if (GameObject* holder = bubblesHolder.Get()) {
    for (std::size_t i = 0; i < holder->transform()->childCount(); ++i) {
      GameObject* spot = holder->transform()->GetChild(i)->gameObject();
      if (!spot->CompareTag("ANCHOR")) continue;
      if (auto* a = spot->GetComponent<engine::Animator>()) {
        // A trigger stays set until the animator uses it, so a leftover "disable" from the brush
        // is dropped before the spot is activated.
        a->ResetTrigger("disable");
        // A spot already foamed (and not washed since) stays as it is.
        if (!foamedSpots_.contains(static_cast<std::uint64_t>(spot->Id().index) << 32 | spot->Id().generation))
          a->SetTrigger("activate");
      }
      // This circle is what the point query in TestBubbles has to hit for the spot to be foamed.
      if (auto* c = spot->GetComponent<engine::CircleCollider2D>()) c->radius = 55;
    }
  }
  // The test repeats every 0.1 s until all spots are foamed, the tools are put away or the brush
  // starts.
  InvokeRepeating("TestBubbles", 0.1f, 0.1f);
}

void Gameplay::ClearBubbles() {
  // The brush is tested by its tutorial state and not by its active flag, because it is switched
  // on only after a delay. ShowRotatingBrush clears the state when it ends, and the button works
  // again.
  if (Help().tutorialState == "rotating_brush") return;
  Click();
  DisableAllTools();
  StartCoroutine("ShowRotatingBrush");
  SelectTool("rotating_brush");
}

void Gameplay::WaxCar() {
  if (ToolOut(CleaningCloth.Get())) return;
  Click();
  DisableAllTools();
  BringOut(CleaningCloth.Get());
  SelectTool("wax_car");
}

void Gameplay::PolishCar() {
  if (ToolOut(Polisher.Get())) return;
  Click();
  DisableAllTools();
  BringOut(Polisher.Get());
  SelectTool("polisher");
}

void Gameplay::InflateTyres() {
  if (ToolOut(TirePump.Get())) return;
  Click();
  DisableAllTools();
  BringOut(TirePump.Get());
  SelectTool("inflate_tires");
}

void Gameplay::Fuel() {
  if (ToolOut(GasPump.Get())) return;
  Click();
  DisableAllTools();
  if (GameObject* pump = GasPump.Get()) {
    // The pump is placed by its anchored position inside its parent, which is why BringOut with
    // its world position is not used here.
    if (auto* rt = pump->rectTransform()) rt->anchoredPosition = {0, 0};
    pump->SetActive(true);
  }
  Show(FuelTank, true);
  SelectTool("fuel");
}

// ---- stars -------------------------------------------------------------------------------------

ButtonSelectTool* Gameplay::ToolButton(const char* name) const {
  GameObject* g = GameObject::Find(name);
  return g ? g->GetComponent<ButtonSelectTool>() : nullptr;
}

void Gameplay::ResetButtonStars(const char* name) const {
  if (ButtonSelectTool* b = ToolButton(name)) b->ResetAllStars();
}

// Checks that each of the tools 1 to 7 is either removed or listed as done. On the way it moves
// lastCompletedToolAction up to the last listed code before the first gap, even when the answer is
// false. With tool 3 removed and "01,02,04," in the list, it stops at 5, returns false and leaves
// lastCompletedToolAction at 4.
bool Gameplay::TestFirstActions() {
  for (int c = 1; c <= 7; ++c) {
    if (Listed(RemovedToolsList, c)) continue;
    if (!Listed(AllCompletedToolActions, c)) return false;
    lastCompletedToolAction = c;
  }
  return true;
}

// The same walk for the second row, tools 8 to 11. If the first tool not removed is unlisted,
// lastCompletedToolAction keeps its value.
bool Gameplay::TestSecondActions() {
  for (int c = 8; c <= 11; ++c) {
    if (Listed(RemovedToolsList, c)) continue;
    if (!Listed(AllCompletedToolActions, c)) return false;
    lastCompletedToolAction = c;
  }
  return true;
}

// Counts one star for a tool and updates everything that depends on it. The parameter s refers to
// the tool's own counter, so the new value is already visible to WashStars and to the calls below.
void Gameplay::AddStarFor(int tool, int& s, bool handHeld) {
  s += 1;
  if (s == 5) engine::Log::Info("car wash: tool ", Code(tool), " has its five stars");
  // Goes before the highlighting below, because putting the tools away resets the help time that
  // HighlightNextToolButton may shorten.
  if (handHeld && s == 5) Tool5Stars();
  if (ButtonSelectTool* b = ToolButton(kTools[tool - 1].button)) b->AddStar(s);
  if (!(lastCompletedToolAction > tool || (lastCompletedToolAction == tool && s > 5))) {
    // A tool is listed from its first star and not its fifth, so Next can appear once each tool of
    // the row has earned one. If tool 3 is used first, "03," is listed but lastCompletedToolAction
    // stays 0, as it is not yet 2.
    if (!Listed(AllCompletedToolActions, tool)) AllCompletedToolActions += Code(tool) + ",";
    if (lastCompletedToolAction == tool - 1) lastCompletedToolAction = tool;
  }
  if (tool <= 7) {
    if (TestFirstActions()) Show(ButtonNext, true);
    if (s == 5) HighlightNextToolButton();
  } else {
    if (s == 5) HighlightNextToolButton();
    // A wax star does not run this test; Next in the second row waits for a star from one of the
    // tools 9 to 11.
    if (tool >= 9 && TestSecondActions()) Show(ButtonNext, true);
  }
  // New wax has to be polished again, so the polish stars go back to 0 on the counter and on the
  // button. The polisher's code stays in the list of completed tools.
  if (tool == 8 && starsPolishCar > 0) {
    starsPolishCar = 0;
    ResetButtonStars("btnPolishCar");
  }
}

void Gameplay::AddStarLeaves() { AddStarFor(1, starsCleanLeaves, true); }
void Gameplay::AddStarBranch() { AddStarFor(2, starsCleanBranches, true); }
void Gameplay::AddStarDirt() { AddStarFor(3, starsCleanDirt, true); }
void Gameplay::AddStarStains() { AddStarFor(4, starsCleanStains, true); }
void Gameplay::AddStarBubbles() { AddStarFor(6, starsBubbles, true); }
// Not hand-held, so the fifth star does not call Tool5Stars. That would put all tools away and
// stop the brush in the middle of its pass.
void Gameplay::AddStarRotatingBrush() { AddStarFor(7, starsRotatingBrush, false); }
void Gameplay::AddStarWaxCar() { AddStarFor(8, starsWaxCar, true); }
void Gameplay::AddStarPolishCar() { AddStarFor(9, starsPolishCar, true); }
void Gameplay::AddStarFuel() { AddStarFor(11, starsFuel, true); }

namespace {

// Whether a wheel report earns a star after the first: F is the status that finishes a wheel.
bool WheelReportEarns(int wheels, int wheelNo, int status, int f) {
  // The first report earns a star whatever its status. Two wheels with two earning statuses each
  // add four more, which makes five.
  if (wheels == 2) return (wheelNo == 1 || wheelNo == 2) && (status == 4 || status == f);
  if (wheels == 3) {
    // With three wheels, wheel 1 earns twice and wheels 2 and 3 once each, so together with the
    // first report the total is again five.
    if (wheelNo == 1) return status == 4 || status == f;
    return (wheelNo == 2 || wheelNo == 3) && status == f;
  }
  return false;
}

// Without a vehicle the two-wheel rule applies, so the reports can still earn stars.
int Wheels() {
  MoveVehicle* m = MoveVehicle::Instance();
  return m ? m->wheelsCount : 2;
}

}  // namespace

void Gameplay::AddStarWheelBrush(int wheelNo, int whellStatus) {
  if (!bStartWheelBrush) {
    bStartWheelBrush = true;
    AddStarFor(5, starsCleanWheelBrush, true);
  } else if (WheelReportEarns(Wheels(), wheelNo, whellStatus, 7)) {
    AddStarFor(5, starsCleanWheelBrush, true);
  }
}

void Gameplay::AddStarInflateTires(int wheelNo, int whellStatus) {
  if (!bStartInflatation) {
    bStartInflatation = true;
    AddStarFor(10, starsInflateTires, true);
  } else if (WheelReportEarns(Wheels(), wheelNo, whellStatus, 8)) {
    AddStarFor(10, starsInflateTires, true);
  }
}

// Finds the tool that is out so the effect can play at its place. This must happen before
// DisableAllTools, after which no tool is active any more and the search would find nothing.
void Gameplay::Tool5Stars() {
  GameObject* out = nullptr;
  for (auto* h : {&LeafBlower, &Shears, &WheelBrushTool, &SpongeTool, &Polisher, &CleaningCloth, &GasPump}) {
    if (GameObject* g = h->Get(); g && g->activeSelf()) {
      out = g;
      break;
    }
  }
  if (!out) {
    if (WaterGun* g = waterGun.Get(); g && g->IsOut()) out = g->gameObject();
    else if (WaterHose* h = waterHose.Get(); h && h->IsOut()) out = h->gameObject();
  }
  engine::ParticleSystem* ps = psDisableTool.Get();
  if (out && ps) ps->transform()->SetPosition(out->transform()->position());
  if (SoundManager* s = Sounds()) s->Play_TaskCompleted();
  DisableAllTools();
  if (ps) {
    // Stopping first restarts the effect when an earlier one is still playing.
    ps->Stop();
    ps->Play();
  }
}

// Picks the lowest code that is neither removed nor completed. With "02," removed and "01,03,"
// completed, the search ends at 4. kLastToolCode must not exceed the eleven rows of kTools,
// because nextTool is used as an index there.
void Gameplay::HighlightNextToolButton() {
  HideHelpHand();
  TutorialFlags& help = Help();
  GameData* data = GameData::Current();
  // Until the tutorial has been shown once, help comes after 1 instead of the ordinary period.
  if (!data || data->TutorialShown == 0) help.timeWaitToShowHelp = 1;
  nextTool = 1;
  while (nextTool <= kLastToolCode && (Listed(RemovedToolsList, nextTool) || Listed(AllCompletedToolActions, nextTool))) ++nextTool;
  // Once the last tool counts as completed, nothing is offered any more, even if the search
  // stopped at an earlier code.
  if (lastCompletedToolAction == kLastToolCode) nextTool = kLastToolCode + 1;
  if (nextTool > kLastToolCode) {
    help.tutorialState.clear();
    help.bPause = true;
    help.timeWaitToShowHelp = help.PeriodToShowHelp;
    return;
  }
  GameObject* button = GameObject::Find(kTools[nextTool - 1].button);
  // After tools 1 to 7 the next code is 8, whose button is in the row still hidden, so no glow
  // starts until that row is shown.
  if (button && button->activeInHierarchy())
    if (auto* a = button->GetComponent<engine::Animator>()) StartCoroutine(ActivateGlowAnim(a));
}

engine::Routine Gameplay::ActivateGlowAnim(engine::Handle<engine::Animator> anim) {
  co_await engine::WaitForSeconds{kGlowDelay};
  // The button may have gone during the delay, so the animator is taken from its handle only now.
  if (engine::Animator* a = anim.Get()) a->SetTrigger("Glow");
}

// ---- foam --------------------------------------------------------------------------------------

namespace {
// Packs the index into the upper and the generation into the lower 32 bits: index 3 with
// generation 2 gives 12884901890. An index used again with a new generation therefore gets a new
// key. Bubbles writes out the same packing, so both must change together.
std::uint64_t Key(const GameObject* g) { return static_cast<std::uint64_t>(g->Id().index) << 32 | g->Id().generation; }
}  // namespace

// Starts both star counts afresh and gives back the bubble stars that the standing foam is worth.
// With 20 spots and 12 foamed, the limits 2, 6 and 10 are passed and 14 is not, so three stars
// return. The loop ends because each AddStarBubbles raises starsBubbles.
void Gameplay::RefoamAfterBrush() {
  ResetButtonStars("btnRotatingBrush");
  ResetButtonStars("btnBubbles");
  starsBubbles = 0;
  starsRotatingBrush = 0;
  GameObject* holder = bubblesHolder.Get();
  const int n = holder ? static_cast<int>(holder->transform()->childCount()) : 0;
  while (starsBubbles < 5 && ((starsBubbles <= 3 && bubblesCount > (n / 5.0f) * (starsBubbles + 0.5f)) ||
                              (starsBubbles == 4 && bubblesCount == n)))
    AddStarBubbles();
}

void Gameplay::TestBubbles() {
  GameObject* holder = bubblesHolder.Get();
  Sponge* sponge = spongeScript.Get();
  if (!holder || !sponge || !sponge->bDrag) return;
  const int n = static_cast<int>(holder->transform()->childCount());
  // Accepts a mouse button or a touch, so the same test serves both kinds of input.
  const bool held = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
  if (bubblesCount < n && held) {
    const engine::Vector3 p = sponge->transform()->position();
    engine::Physics2D::OverlapPointAll({p.x, p.y}, hitScratch_);
    for (engine::Collider2D* c : hitScratch_) {
      GameObject* spot = c ? c->gameObject() : nullptr;
      if (!spot || !spot->CompareTag("ANCHOR") || spot->name() != "BP") continue;
      // A spot counts once until the rotating brush washes it off.
      if (!foamedSpots_.insert(Key(spot)).second) continue;
      if (auto* a = spot->GetComponent<engine::Animator>()) a->SetTrigger("show");
      if (SoundManager::switches().soundOn == 1)
        engine::AudioSource::PlayClipAtPoint(engine::Assets::Load<engine::AudioClip>("sounds/sfx/FoamSpot"), spot->transform()->position(), 0.8f);
      bubblesCount += 1;
      // The first four stars come halfway through each fifth of the spots and the last one needs
      // them all. With 20 spots they fall on the 3rd, 7th, 11th, 15th and 20th.
      if ((starsBubbles <= 3 && bubblesCount > (n / 5.0f) * (starsBubbles + 0.5f)) || (starsBubbles == 4 && bubblesCount == n))
        AddStarBubbles();
      if (starsRotatingBrush > 0) RefoamAfterBrush();
    }
  }
  if (bubblesCount > 0 && starsRotatingBrush > 0) {
    starsRotatingBrush = 0;
    // Taking "07," out of the list and stepping back to 6 makes the brush count as not yet done,
    // so the highlight can offer it again.
    const std::string seven = Code(7) + ",";
    if (std::size_t at = AllCompletedToolActions.find(seven); at != std::string::npos) AllCompletedToolActions.erase(at, seven.size());
    if (lastCompletedToolAction >= 7) lastCompletedToolAction = 6;
    RefoamAfterBrush();
  }
  if (bubblesCount == n) {
    CancelInvoke("TestBubbles");
    engine::Log::Info("ALL");
  }
}

// ---- rotating brush ----------------------------------------------------------------------------

engine::Routine Gameplay::ShowRotatingBrush() {
  GameObject* brush = RotatingBrush.Get();
  if (!brush) co_return;
  Help().tutorialState = "rotating_brush";
  HideHelpHand();
  const engine::Vector3 p = brush->transform()->position();
  // The brush is parked far to the left while it is switched on and its animator gets bClean, and
  // returns to its place a frame later, so its first pose is not seen there.
  brush->transform()->SetPosition({-1000, 0, 0});
  // Gives the HideRotatingBrush started by DisableAllTools time to finish; its hiding at the end
  // of the frame would otherwise switch off the brush just shown.
  co_await engine::WaitForSeconds{0.1f};
  starsRotatingBrush = 0;
  if (!(brush = RotatingBrush.Get())) co_return;
  brush->SetActive(true);
  co_await engine::EndOfFrame{};
  if (engine::Animator* a = animRotatingBrush.Get()) a->SetBool("bClean", true);
  if ((brush = RotatingBrush.Get())) brush->transform()->SetPosition(p);
  ResetButtonStars("btnRotatingBrush");
  CancelInvoke("TestBubbles");
  float t = 0;
  co_await engine::WaitForSeconds{2.0f};
  if (SoundManager* s = Sounds()) s->Play_Sound(s->RotatingBrush.Get());
  while (t < 12) {
    GameObject* edge = RotatingBrush.Get() ? RotatingBrush.Get()->FindChild("rod1/rod2/part1Holder/CleaningPosition") : nullptr;
    // If the edge is missing, the value lies left of every spot, so nothing is washed in this
    // pass.
    const float x = edge ? edge->transform()->position().x : -1e9f;
    co_await engine::WaitForSeconds{0.1f};
    t += 0.1f;
    // Washing begins after the first 2 seconds of the loop. The edge position was read before the
    // wait, so it is one step old.
    if (t > 2) {
      if (GameObject* holder = bubblesHolder.Get()) {
        for (std::size_t i = 0; i < holder->transform()->childCount(); ++i) {
          GameObject* spot = holder->transform()->GetChild(i)->gameObject();
          if (!spot->CompareTag("ANCHOR") || spot->transform()->position().x >= x) continue;
          // Erasing gives 0 for a spot without foam, which is then skipped. The count thus falls
          // once per foamed spot and stays in step with the set.
          if (foamedSpots_.erase(Key(spot)) == 0) continue;
          if (auto* a = spot->GetComponent<engine::Animator>()) a->SetTrigger("disable");
          bubblesCount -= 1;
        }
      }
    }
    // The brush earns its stars by time and not by the foam removed: they come as t passes 3.5,
    // 4.5, 5.5, 6.5 and 7.5, well before the loop ends at 12.
    if (starsRotatingBrush < 5 && starsRotatingBrush + 0.5f < t - 3) AddStarRotatingBrush();
  }
  co_await engine::WaitForSeconds{1.0f};
  if (SoundManager* s = Sounds()) s->Stop_Sound(s->RotatingBrush.Get());
  co_await engine::WaitForSeconds{0.8f};
  if (engine::Animator* a = animRotatingBrush.Get()) a->SetBool("bClean", false);
  co_await engine::EndOfFrame{};
  Show(RotatingBrush, false);
  // Count and set are cleared together, also for spots the edge never passed. If one kept its old
  // value, the next foaming would count wrongly.
  bubblesCount = 0;
  foamedSpots_.clear();
  Help().tutorialState.clear();
}

// Stops the show routine by name, which is why ClearBubbles starts it by name. A run cut short
// skips its final clearing, so foam not yet washed off stays counted. The frame's wait lets the
// animator take bClean before the brush is switched off.
engine::Routine Gameplay::HideRotatingBrush() {
  StopCoroutine("ShowRotatingBrush");
  if (engine::Animator* a = animRotatingBrush.Get()) a->SetBool("bClean", false);
  co_await engine::EndOfFrame{};
  Show(RotatingBrush, false);
}

// ---- leaves ------------------------------------------------------------------------------------

void Gameplay::StartAndStopLeaves() {
  // The five slots are made on the first call, and each one is filled when its object is found.
  // Slot 0 belongs to "Leaves1".
  if (psLeavesHandles_.empty()) psLeavesHandles_.resize(5);
  for (int i = 0; i < 5; ++i) {
    GameObject* g = FindInScene("CAR/Leaves/Leaves" + std::to_string(i + 1));
    if (!g) continue;
    if (!psLeavesHandles_[i].Get()) psLeavesHandles_[i] = g->GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* ps = psLeavesHandles_[i].Get()) ps->Simulate(0.05f, false, true);
  }
}

// Works on the handles collected by StartAndStopLeaves; before that has run, the list is empty and
// nothing happens.
engine::Routine Gameplay::PauseLeaves() {
  co_await engine::NextFixedStep{};
  for (auto& h : psLeavesHandles_)
    if (engine::ParticleSystem* ps = h.Get()) ps->Pause();
}

// ---- Next, the lift and the drive-out ----------------------------------------------------------

void Gameplay::btnNextClicked() {
  Click();
  DisableAllTools();
  Show(ButtonNext, false);
  Show(ToolsButtonsHolder1, false);
  Show(ToolsButtonsHolder2, false);
  HideHelpHand();
  // Keeps the help hand away during the lift's long wait. It must follow DisableAllTools, which
  // sets the ordinary period, and NextToolsButtons restores that period later.
  Help().timeWaitToShowHelp = 100000;
  StartCoroutine(NextGarage());
  ApplyBlockAll(BlockAll.Get(), true);
  StartCoroutine(SetBlockAll(kNextBlock, false));
}

engine::Routine Gameplay::NextGarage() {
  Click();
  co_await engine::NextFrame{};
  MoveVehicle* mover = MoveVehicle::Instance();
  // Below 8 no tool of the second row has been reached, so Next lowers the lift and changes the
  // row. From 8 on, the same button ends the wash and drives the car out.
  if (lastCompletedToolAction < 8) {
    if (mover) mover->bMoveDown = true;
    // Waits twice the lowering time and 2 seconds more before the new row appears, which is 8
    // seconds when there is no mover and 3.0 is used.
    co_await engine::WaitForSeconds{2 * (mover ? mover->MoveDownTime : 3.0f) + 2};
    Show(ToolsButtonsHolder1, false);
    Show(ToolsButtonsHolder2, true);
    nextTool = 8;
    StartCoroutine(NextToolsButtons());
  } else {
    if (GameData* d = GameData::Current()) {
      d->TutorialOver();
      d->IncrementCarCompletedCount();
    }
    StartCoroutine(DriveCar());
  }
}

engine::Routine Gameplay::NextToolsButtons() {
  co_await engine::WaitForSeconds{0.5f};
  HighlightNextToolButton();
  TutorialFlags& help = Help();
  // Set again after the highlighting, which may have cut the time to 1, so the second row starts
  // with the ordinary wait.
  help.timeWaitToShowHelp = help.PeriodToShowHelp;
  help.tutorialState.clear();
  help.bPause = true;
}

engine::Routine Gameplay::DriveCar() {
  // The stars are added and stored before the first wait, so leaving during the drive-out, which
  // stops this coroutine, does not lose them.
  if (GameData* d = GameData::Current()) {
    d->CollectedStars = WashStars();
    d->AddStars(d->CollectedStars);
    d->SetStarsToPP();
    d->GetStarsFromPP();
  }
  if (SoundManager* s = Sounds()) {
    s->Stop_Sound(s->CarStart.Get());
    s->Play_Sound(s->CarStart.Get());
  }
  co_await engine::WaitForSeconds{0.5f};
  GameObject* door = GameObject::Find("GarageDoorExit");
  if (GameObject* smoke = GameObject::Find("psExhaustSmoke"))
    if (auto* ps = smoke->GetComponent<engine::ParticleSystem>()) {
      ps->emission.enabled = true;
      ps->Play();
    }
  if (door)
    if (auto* a = door->GetComponent<engine::Animator>()) a->SetTrigger("tOpen");
  co_await engine::WaitForSeconds{0.5f};
  if (MoveVehicle* m = MoveVehicle::Instance()) m->bTestDrive = true;
  co_await engine::WaitForSeconds{5.0f};
  Show(btnGasPedal, true);
  Show(SpeedMeter, true);
  GameObject* offers = otherGame.Get();
  if (!offers) co_return;
  // Offer only games whose first scene is in this build.
  std::vector<int> available;
  // Child i of the offers belongs to offerScenes[i], and only the first two children are
  // considered. Both lists must keep the same order.
  for (std::size_t i = 0; i < 2 && i < offers->transform()->childCount(); ++i)
    if (i < offerScenes.size() && engine::SceneManager::SceneExists(offerScenes[i])) available.push_back(static_cast<int>(i));
  if (available.empty()) co_return;
  offers->SetActive(true);
  // All children are hidden first, so exactly one offer is visible after the choice below.
  for (std::size_t i = 0; i < offers->transform()->childCount(); ++i) offers->transform()->GetChild(i)->gameObject()->SetActive(false);
  // A single available offer is taken as it is; with two, the coin picks between them. An empty
  // list has already returned above.
  const int pick = available.size() == 1 ? available[0] : available[WashRandom::Coin() ? 1 : 0];
  offers->transform()->GetChild(static_cast<std::size_t>(pick))->gameObject()->SetActive(true);
}

// ---- leaving -----------------------------------------------------------------------------------

void Gameplay::LeavePrelude() {
  if (GameData* d = GameData::Current()) d->TutorialOver();
  if (SoundManager* s = Sounds()) s->Stop_CarDrive();
  engine::Time::timeScale = 1;
  if (MoveVehicle* m = MoveVehicle::Instance()) {
    m->bMoveDown = false;
    m->bTestDrive = false;
    m->CancelInvoke();
  }
  DisableAllTools();
  Click();
  // Ends all running routines, including the one DisableAllTools has just started. Callers must
  // start their own coroutines, such as LoadAfter, only after this function, or they would be
  // stopped too.
  StopAllCoroutines();
}

void Gameplay::btnHomeClicked() {
  LeavePrelude();
  if (LevelTransition* t = LevelTransition::Instance()) t->HideScene("SelectCar");
  else engine::SceneManager::LoadScene("SelectCar");
  ApplyBlockAll(BlockAll.Get(), true);
  StartCoroutine(SetBlockAll(1.0f, false));
  if (GameData* d = GameData::Current()) d->IncrementHomeButtonClickedCount();
}

// The scene name is taken by value because the coroutine outlives its caller; a reference to the
// caller's string would dangle after the wait.
engine::Routine Gameplay::LoadAfter(std::string scene, float delay, bool background) {
  co_await engine::WaitForSeconds{delay};
  if (background) engine::SceneManager::LoadSceneAsync(scene);
  else engine::SceneManager::LoadScene(scene);
}

void Gameplay::ShowPaint() {
  LeavePrelude();
  if (GameObject* door = GameObject::Find("GarageDoor")) engine::Destroy(door);
  StartCoroutine(LoadAfter("SelectAlbum", 0.4f, true));
}

void Gameplay::ChoseNextScene(int play) {
  LeavePrelude();
  if (GameObject* door = GameObject::Find("GarageDoor")) engine::Destroy(door);
  Tessera::Config& cfg = Tessera::Config::sharedConfig();
  static constexpr Tessera::GameMode kModes[5] = {Tessera::GameMode::ColorBlock, Tessera::GameMode::Classic,
                                                  Tessera::GameMode::ColorBlock, Tessera::GameMode::Classic,
                                                  Tessera::GameMode::CakeMode};
  // Buttons 1 to 5 choose a mode: 2 gives Classic and so "ThemeSelect", 5 gives CakeMode and so
  // "CakePage". Any other number keeps the mode already set in the shared configuration.
  if (play >= 1 && play <= 5) cfg.GameMode = kModes[play - 1];
  std::string scene;
  if (cfg.GameMode == Tessera::GameMode::ColorBlock) scene = "ThemeSelectClassic";
  else if (cfg.GameMode == Tessera::GameMode::Classic) scene = "ThemeSelect";
  else if (cfg.GameMode == Tessera::GameMode::CakeMode) {
    cfg.CurrentTheme = 8;
    cfg.CurrentLevel = WashRandom::Coin() ? 2 : 1;
    PauseKidsMusic();
    scene = "CakePage";
  }
  // A mode without a scene leaves the name empty, so that case ends in the warning as well.
  if (!scene.empty() && engine::SceneManager::SceneExists(scene)) StartCoroutine(LoadAfter(scene, 0.4f, false));
  else engine::Log::Warning("car wash: the offered scene '", scene, "' is not in this build");
}

void Gameplay::RESET_ALL() {
  // A fresh wash of the same vehicle: leave as the other exits do, so the engine sound stops and
  // the time scale is back to 1 in the new wash.
  LeavePrelude();
  if (LevelTransition* t = LevelTransition::Instance()) t->HideScene("Gameplay");
  else engine::SceneManager::LoadScene("Gameplay");
}

}  // namespace bramblet
