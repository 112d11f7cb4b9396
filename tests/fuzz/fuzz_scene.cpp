// Scene and prefab files: the input is written as a scene and as the prefab "prefabs/Fuzz" (the
// seeds place that prefab, so its own text is read as a template too), the scene is loaded and
// runs a few frames, then an empty scene replaces it. Content faults must end as logged load
// failures; nothing may crash, leak or hang.
#include "engine/assets/assets.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& world = fuzz::World();
  static const bool once = [&] {
    world.WriteContent("scenes/Empty.json", R"({"version": 1, "kind": "scene", "objects": []})");
    return true;
  }();
  (void)once;
  const std::string text = fuzz::Text(data, size);
  world.WriteContent("scenes/Fuzz.json", text);
  world.WriteContent("prefabs/Fuzz.json", text);
  engine::Assets::ClearCache();
  engine::SceneManager::LoadScene("Fuzz");
  world.Step();
  // A tap and a drag reach whatever the scene built.
  world.TapScreen({160, 100});
  world.FingerDown(0, {20, 20});
  world.Step();
  world.FingerMove(0, {300, 180});
  world.Step();
  world.FingerUp(0);
  world.Step();
  engine::SceneManager::LoadScene("Empty");
  world.Step();
  world.Step();
  fuzz::EndInput();
  return 0;
}
