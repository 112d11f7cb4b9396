#pragma once
// Engine: owns every game object, runs the frame and the lifecycle. One engine exists at a time
// (Engine::Current()); tests make a fresh one per test.
//
// One frame, in order:
//   1. time: the clock's step becomes Time::deltaTime (scaled) and Time::unscaledDeltaTime
//   2. input snapshot
//   3. pending scene activation
//   4. fixed steps, as many as the accumulated scaled time holds: FixedUpdate of components,
//      systems' fixed step (physics, then trigger callbacks), routines waiting for the step
//   5. interface events (pointer dispatch)
//   6. Start of components not yet started, then Update
//   7. routines and timed calls that are due
//   8. animation systems (tweens, animators, particles)
//   9. LateUpdate
//  10. drawing
//  11. end-of-frame routines, then systems' end of frame (screen capture)
//  12. deferred destroys
//
// Sources: engine.cpp (systems, the frame, scenes), engine_objects.cpp (the lifecycle calls and
// creating, destroying and copying objects).

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timed_calls.h"
#include "engine/core/wall_clock.h"

namespace engine {

class Component;
class GameObject;
class Transform;
class Engine;
struct SceneDocument;

// A part of the engine that takes a turn in the frame (drawing, physics, interface events,
// animation, sound). Modules register a factory; every engine makes one of each.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep() {}        // after components' FixedUpdate
  virtual void InterfaceEvents() {}  // before Update
  virtual void EarlyUpdate() {}      // after input, before the scene activation (sound pacing)
  virtual void Animate() {}          // after routines
  virtual void Draw() {}
  virtual void EndOfFrame() {}
  virtual void SceneWillBuild() {}  // a scene is about to be built; the old one still stands
  virtual void SceneActivated(Scene& /*scene*/) {}
  virtual void ObjectDestroyed(GameObject& /*go*/) {}
  virtual void Quit() {}             // the engine is shutting down
};

struct SystemRegistration {
  const char* name;
  int order;  // lower runs first in every phase
  std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
};
void RegisterEngineSystem(SystemRegistration registration);

struct EngineOptions {
  std::vector<std::filesystem::path> contentRoots;  // searched in order for content paths
  bool headless = true;
  int screenWidth = 1280;   // pixels of the drawing surface
  int screenHeight = 800;
  // Pixels per inch of the display; 0: Engine::kHeadlessDpi (no display to ask).
  float screenDpi = 0;
  // The run's random seed (see random.h); none: a seed from the clock.
  std::optional<std::uint64_t> randomSeed;
  // The date and time the clock starts at (see wall_clock.h); none: the system's local time.
  std::optional<DateTime> now;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Runs one frame lasting `seconds` of unscaled time (clipped to Time::maximumDeltaTime).
  void Frame(double seconds);
  // Runs frames of `step` seconds until `seconds` have passed (tests and scripts).
  void Advance(double seconds, double step = 1.0 / 60.0);

  const EngineOptions& options() const { return options_; }
  int screenWidth() const { return options_.screenWidth; }
  int screenHeight() const { return options_.screenHeight; }
  void SetScreenSize(int width, int height);
  // Pixels per inch of the screen (Screen::dpi()). Headless, and when the display cannot tell,
  // it is kHeadlessDpi: a phone's baseline density, so physical sizes come out as on a phone.
  static constexpr float kHeadlessDpi = 160.0f;
  float screenDpi() const { return options_.screenDpi > 0 ? options_.screenDpi : kHeadlessDpi; }
  void SetScreenDpi(float dpi) { options_.screenDpi = dpi > 0 ? dpi : 0; }

  // Quitting: game code asks; the program's loop ends after the frame.
  void RequestQuit();
  bool quitRequested() const { return quitRequested_; }
  // Tells every live component the app was paused or resumed, or is quitting.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // The run's random source and wall clock (Random:: and WallClock:: reach these).
  RandomSource& random() { return random_; }
  WallClock& clock() { return clock_; }

  RoutineScheduler& routines() { return routines_; }
  TimedCalls& timedCalls() { return timedCalls_; }

  template <class T> T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // ---- objects ----
  GameObject* CreateObject(std::string name, Scene* scene, bool rect);
  void Destroy(GameObject* go, float delaySeconds = 0);
  void Destroy(Component* c, float delaySeconds = 0);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  // Copies a subtree (a live object or a prefab's template) under a parent; lifecycle follows.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
  std::size_t objectCount() const { return objects_.size(); }

  // ---- scenes ----
  Scene* activeScene() const { return activeScene_.get(); }
  Scene* persistentScene() const { return persistentScene_.get(); }
  void LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Loads a scene at once (before the next frame runs); false when it cannot be loaded.
  bool LoadSceneNow(std::string_view name);
  // Waits (blocked, not spinning) for the background parses of pending loads to finish, so
  // that the next frame can activate them; false when one still runs after `limitSeconds` of real time.
  // Tests finish background work this way, and a headless run before each frame (its game time
  // runs far ahead of the wall clock), so a load is ready in the frame a window would see it.
  bool FinishSceneParses(double limitSeconds);
  void KeepAcrossLoads(GameObject* go);
  // Seconds of unscaled time the engine can go without a frame before something it schedules
  // is due: a timed routine wait, a timed call, a delayed destroy. Infinity when none is
  // scheduled. A window that sleeps between still frames wakes by then (work it cannot see
  // ahead, such as polling in Update, keeps its own bound).
  double SecondsUntilScheduledWork() const;
  // A scene load is on its way (read in the background or waiting for its activation): the
  // frames that will show it should not wait.
  bool sceneLoadPending() const { return !pendingLoads_.empty(); }
  // All root objects of the active and the persistent scene, in order.
  std::vector<Transform*> AllRoots() const;

  // ---- lifecycle (called by GameObject and Component) ----
  void ComponentAdded(Component* c);
  void ComponentEnabledChanged(Component* c);
  void ActiveChanged(GameObject* go, bool nowActive);
  bool lifecycleSuspended() const { return suspendLifecycle_ > 0; }
  void ActivateTree(GameObject* root);

 private:
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<SceneDocument> document;  // parsed (on a worker thread for async loads)
    std::shared_ptr<std::string> error;
    std::shared_ptr<std::atomic<bool>> parsed;
  };
  // Signalled by a background parse when it ends (FinishSceneParses blocks on it).
  struct ParseSignal {
    std::mutex mutex;
    std::condition_variable ended;
  };
  struct DelayedDestroy {
    ObjectId id;
    double due;
  };

  bool ActivateScene(const std::string& name, const SceneDocument& doc);
  void ActivatePendingScene();
  void RunFixedSteps();
  void StartPending();
  void ForEachLive(void (Component::*fn)());
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void CallDisable(Component* c);
  void UnregisterComponent(Component* c);
  void CompactUpdateList();
  GameObject* CloneTree(const GameObject* src, Transform* parent, std::vector<std::pair<ObjectId, ObjectId>>& map);

  EngineOptions options_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updateList_;  // creation order; null slots are compacted at frame end
  bool updateListDirty_ = false;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::vector<PendingLoad> pendingLoads_;
  std::shared_ptr<ParseSignal> parseSignal_ = std::make_shared<ParseSignal>();
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  RoutineScheduler routines_;
  TimedCalls timedCalls_;
  RandomSource random_;
  WallClock clock_;
  double fixedAccumulator_ = 0;
  int suspendLifecycle_ = 0;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
  Engine* previous_ = nullptr;
};

// Game-code spellings.
void Destroy(GameObject* go, float delaySeconds = 0);
void Destroy(Component* c, float delaySeconds = 0);
void DestroyImmediate(GameObject* go);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
template <class T> T* Instantiate(const T* originalComponent, Transform* parent = nullptr);

}  // namespace engine

// The Instantiate<T> template needs GameObject complete.
#include "engine/core/game_object.h"

namespace engine {
template <class T> T* Instantiate(const T* originalComponent, Transform* parent) {
  GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
}  // namespace engine
