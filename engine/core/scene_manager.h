#pragma once
// Loading scenes by name. A scene "MainScene" is the content file scenes/MainScene.json;
// names may contain folders ("FreeDraw/FreeDraw").
//
// LoadScene replaces the active scene at the start of the next frame: every object of the old
// scene is destroyed except those kept with DontDestroyOnLoad. LoadSceneAsync reads and parses
// the file on a worker thread; its progress climbs to 0.9 and holds there while
// allowSceneActivation is false; once allowed, the scene replaces the old one at the start of
// the next frame, progress becomes 1 and isDone true. A scene that cannot be loaded (missing
// file, content faults) is logged and the current scene stays.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

class AsyncOperation {
 public:
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  bool allowSceneActivation = true;
  // True when the load failed (the operation is then done with progress 1).
  bool failed() const { return failed_.load(); }

  // Engine bookkeeping.
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
};

class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene* GetActiveScene();
  // Whether content has a scene of that name.
  static bool SceneExists(std::string_view name);
  // Keeps a root object (and its subtree) across scene loads; a child is kept with its root.
  static void DontDestroyOnLoad(GameObject* go);
};

// The game-code spelling.
inline void DontDestroyOnLoad(GameObject* go) { SceneManager::DontDestroyOnLoad(go); }

}  // namespace engine
