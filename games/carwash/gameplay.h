#pragma once
// Gameplay: the controller of the wash scene ("Gameplay"). One wash of one vehicle runs through
// eleven tools in two rows of buttons (row 1 "01"-"07", row 2 "08"-"11"); every tool earns up to
// five stars on its button, the next tool's button glows, Next takes the vehicle on the lift to
// row 2 and, after row 2, out into the test drive; the wash's stars are added to the total when
// the vehicle drives out (never when the child leaves early).
//
// Lists of tool codes ("RemovedToolsList", "AllCompletedToolActions") are texts in which every
// two-digit code is followed by ",".

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"
#include "kit/tutorial_flags.h"

namespace engine {
class Animator;
class Collider2D;
class CanvasGroup;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace bramblet {

class ButtonSelectTool;
class Sponge;
class WaterGun;
class WaterHose;

class Gameplay : public engine::Component, public engine::Singleton<Gameplay> {
 public:
  static Gameplay* Instance() { return engine::Singleton<Gameplay>::Instance(); }

  // Seconds of the scene's steps.
  static constexpr float kStartBlock = 2.0f;          // input blocked at start
  static constexpr float kRowHiddenWait = 3.7f;       // row 1 hidden while the vehicle drives in
  static constexpr float kGlowDelay = 1.0f;
  static constexpr float kNextBlock = 3.0f;
  static constexpr int kLastToolCode = 11;

  // ---- set in the scene ----
  engine::Handle<engine::ParticleSystem> psDisableTool;
  engine::Handle<engine::GameObject> ButtonNext, ToolsButtonsHolder1, ToolsButtonsHolder2, btnGasPedal, SpeedMeter, otherGame;
  // The scene each offer of otherGame opens (child i opens offerScenes[i]); an offer whose scene
  // is not in this build is never shown.
  std::vector<std::string> offerScenes;

  // ---- per wash ----
  int starsCleanLeaves = 0, starsCleanBranches = 0, starsCleanDirt = 0, starsCleanStains = 0, starsCleanWheelBrush = 0,
      starsBubbles = 0, starsRotatingBrush = 0, starsWaxCar = 0, starsPolishCar = 0, starsInflateTires = 0, starsFuel = 0;
  bool bStartWheelBrush = false, bStartInflatation = false;
  int bubblesCount = 0;
  int lastCompletedToolAction = 0;
  std::string AllCompletedToolActions;
  std::string RemovedToolsList;
  int nextTool = 1;

  // ---- found at start (each use checks it still exists) ----
  engine::Handle<engine::GameObject> LeafBlower, Shears, WheelBrushTool, SpongeTool, CleaningCloth, Polisher, TirePump,
      GasPump, FuelTank, RotatingBrush, bubblesHolder;
  engine::Handle<engine::Animator> animRotatingBrush;
  engine::Handle<WaterGun> waterGun;
  engine::Handle<WaterHose> waterHose;
  engine::Handle<Sponge> spongeScript;
  engine::Handle<engine::CanvasGroup> BlockAll;

  // ---- buttons ----
  void CleanLeaves();
  void CutBranches();
  void CleanDirt();
  void CleanStains();
  void WheelBrush();
  void Bubbles();
  void ClearBubbles();
  void WaxCar();
  void PolishCar();
  void InflateTyres();
  void Fuel();
  void btnNextClicked();
  void btnHomeClicked();
  void RESET_ALL();
  void ShowPaint();
  void ChoseNextScene(int play);

  // ---- stars, called by the tools ----
  void AddStarLeaves();
  void AddStarBranch();
  void AddStarDirt();
  void AddStarStains();
  void AddStarWheelBrush(int wheelNo, int whellStatus);
  void AddStarBubbles();
  void AddStarRotatingBrush();
  void AddStarWaxCar();
  void AddStarPolishCar();
  void AddStarInflateTires(int wheelNo, int whellStatus);
  void AddStarFuel();

  void StartAndStopLeaves();
  engine::Routine PauseLeaves();
  void DisableAllTools();
  void HighlightNextToolButton();
  bool TestFirstActions();
  bool TestSecondActions();
  void TestBubbles();
  // True when the two-digit code of `tool` is listed (followed by its ",").
  static bool Listed(const std::string& list, int tool);
  static std::string Code(int tool);
  // The sum of the eleven counters.
  int WashStars() const;
  // The help hand's shared flags (the run's, or this scene's own when there is no data service).
  TutorialFlags& Help();

  // ---- routines ----
  engine::Routine EnableTools1();
  engine::Routine ShowRotatingBrush();
  engine::Routine HideRotatingBrush();
  engine::Routine NextGarage();
  engine::Routine NextToolsButtons();
  engine::Routine DriveCar();
  engine::Routine ActivateGlowAnim(engine::Handle<engine::Animator> anim);
  engine::Routine SetBlockAll(float time, bool blockRays);
  engine::Routine LoadAfter(std::string scene, float delay, bool background);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AddStarFor(int tool, int& counter, bool handHeld);
  void Tool5Stars();
  ButtonSelectTool* ToolButton(const char* name) const;
  void ResetButtonStars(const char* name) const;
  void RefoamAfterBrush();
  void LeavePrelude();
  void HideHelpHand();
  bool ToolOut(engine::GameObject* tool) const;
  void BringOut(engine::GameObject* tool);
  // The help hand follows the tool just brought out.
  void SelectTool(const char* tutorialState);
  void StopToolSounds();

  bool enabledOnce_ = false;
  TutorialFlags ownHelp_;
  std::unordered_set<std::uint64_t> foamedSpots_;  // ids of the foam spots counted since their last wash
  std::vector<engine::ParticleSystem*> psLeaves_;
  std::vector<engine::Handle<engine::ParticleSystem>> psLeavesHandles_;
  std::vector<engine::Collider2D*> hitScratch_;
};

}  // namespace bramblet
