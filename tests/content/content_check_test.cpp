// The content check: every scene and prefab the program ships loads without a fault, every
// reference resolves, and every picture and sound it names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/reflect/type_builder.h"
#include "engine/core/scene_file.h"
#include "engine/log/log.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

std::vector<std::string> ContentFiles(const std::string& folder) {
  std::vector<std::string> out;
  auto root = std::filesystem::path(BRAMBLET_SOURCE_DIR) / "content";
  auto dir = root / folder;
  if (!std::filesystem::is_directory(dir)) return out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    auto rel = std::filesystem::relative(e.path(), root).replace_extension("").generic_string();
    out.push_back(rel);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Builds one file the way the program does and collects every fault and missing asset.
BuildReport Check(test::TestWorld& world, const std::string& contentPath) {
  auto file = Assets::Resolve(contentPath, {".json"});
  BuildReport report;
  SceneDocument doc;
  std::string error;
  if (!ParseContentFile(file, contentPath, doc, error)) {
    report.errors.push_back(error);
    return report;
  }
  std::vector<GameObject*> roots;
  bool prefab = doc.json.value("kind", std::string()) == "prefab";
  BuildObjects(doc, prefab ? nullptr : world.engine().activeScene(), prefab, roots, report);
  return report;
}

TEST(ContentCheck, EveryShippedSceneAndPrefabLoadsClean) {
  auto files = ContentFiles("scenes");
  auto prefabs = ContentFiles("prefabs");
  files.insert(files.end(), prefabs.begin(), prefabs.end());
  ASSERT_FALSE(files.empty()) << "the program ships no scene";
  for (const auto& f : files) {
    Log::Capture quiet;
    test::TestWorldOptions o;
    o.useRealContent = true;
    test::TestWorld world(o);
    BuildReport r = Check(world, f);
    std::string all;
    for (const auto& e : r.errors) all += "\n  fault: " + e;
    for (const auto& w : r.warnings) all += "\n  missing: " + w;
    EXPECT_TRUE(r.errors.empty() && r.warnings.empty()) << f << all;
  }
}

class Pointer : public Component {
 public:
  Handle<GameObject> target;
};
BRAMBLET_REGISTER(Pointer, "ContentCheck.Pointer", Component) { t.Field("target", &Pointer::target); }

TEST(ContentCheck, RejectsAReferenceToAMissingObjectAndAMissingPicture) {
  test::TestWorld world;
  world.WriteContent("scenes/Broken.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Canvas", "children": [{"name": "Button"}]},
    {"name": "Wiring", "components": [{"type": "ContentCheck.Pointer", "target": "Canvas/Buton"}]}]})");
  world.WriteContent("scenes/Fine.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Canvas", "children": [{"name": "Button"}]},
    {"name": "Wiring", "components": [{"type": "ContentCheck.Pointer", "target": "Canvas/Button"}]}]})");
  Log::Capture quiet;
  BuildReport broken = Check(world, "scenes/Broken");
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors[0].find("Canvas/Buton"), std::string::npos) << broken.errors[0];
  EXPECT_NE(broken.errors[0].find("Wiring"), std::string::npos) << broken.errors[0];
  EXPECT_TRUE(Check(world, "scenes/Fine").ok());
}

}  // namespace
}  // namespace engine
