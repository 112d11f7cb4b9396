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

// Lists the JSON files below a content folder as paths the asset lookup accepts: relative to the
// content root, with forward slashes and no extension. "content/scenes/Start.json" becomes
// "scenes/Start". A folder that does not exist gives an empty list, so the caller has to decide
// whether that is acceptable.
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
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // each machine.
  std::sort(out.begin(), out.end());
  return out;
}

// Builds one file the way the program does and collects every fault and missing asset.
BuildReport Check(test::TestWorld& world, const std::string& contentPath) {
  auto file = Assets::Resolve(contentPath, {".json"});
  BuildReport report;
  SceneDocument doc;
  std::string error;
  // A file that cannot be parsed becomes a fault in the report, so callers handle it like a build
  // fault and there is nothing to build.
  if (!ParseContentFile(file, contentPath, doc, error)) {
    report.errors.push_back(error);
    return report;
  }
  std::vector<GameObject*> roots;
  // A document without "kind" is built as a scene.
  bool prefab = doc.json.value("kind", std::string()) == "prefab";
  // A prefab is built outside the scene, as a template, so it gets no scene to live in.
  BuildObjects(doc, prefab ? nullptr : world.engine().activeScene(), prefab, roots, report);
  return report;
}

TEST(ContentCheck, EveryShippedSceneAndPrefabLoadsClean) {
  auto files = ContentFiles("scenes");
  auto prefabs = ContentFiles("prefabs");
  files.insert(files.end(), prefabs.begin(), prefabs.end());
  // With an empty list the loop below would pass without having checked anything.
  ASSERT_FALSE(files.empty()) << "the program ships no scene";
  for (const auto& f : files) {
    Log::Capture quiet;
    test::TestWorldOptions o;
    o.useRealContent = true;
    // A new world for each file keeps the objects of one scene from satisfying, or disturbing, the
    // references of the next.
    test::TestWorld world(o);
    BuildReport r = Check(world, f);
    // The faults and missing assets are gathered into one message, so a single run shows all the
    // problems of a file.
    std::string all;
    for (const auto& e : r.errors) all += "\n  fault: " + e;
    for (const auto& w : r.warnings) all += "\n  missing: " + w;
    // Warnings fail the test as well, because a missing asset is reported as a warning and does
    // not stop the build.
    EXPECT_TRUE(r.errors.empty() && r.warnings.empty()) << f << all;
  }
}

// A component with nothing but a reference, so that a scene can hold a path that does or does not
// resolve.
class Pointer : public Component {
 public:
  Handle<GameObject> target;
};
BRAMBLET_REGISTER(Pointer, "ContentCheck.Pointer", Component) { t.Field("target", &Pointer::target); }

// The two scenes differ in one letter of the target, "Buton" against "Button", so the fault can be
// blamed on the reference and not on the rest of the file.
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
  // Exactly one fault is expected, and the test must stop otherwise, because the next lines read
  // the first entry.
  ASSERT_EQ(broken.errors.size(), 1u);
  EXPECT_NE(broken.errors[0].find("Canvas/Buton"), std::string::npos) << broken.errors[0];
  // The message must name the object that holds the reference as well as the bad path, or the
  // author could not find it in a large scene.
  EXPECT_NE(broken.errors[0].find("Wiring"), std::string::npos) << broken.errors[0];
  EXPECT_TRUE(Check(world, "scenes/Fine").ok());
}

// A lookup path checked against a built file the way game code finds it: from a root, or under
// a holder at any depth (GameObject::FindPath), inactive objects and prefab templates included.
bool PathResolves(test::TestWorld& world, const std::string& contentPath, const std::string& path) {
  auto file = Assets::Resolve(contentPath, {".json"});
  SceneDocument doc;
  std::string error;
  // A file that is missing or malformed counts as a path that does not resolve, so the caller
  // cannot tell the two apart.
  if (file.empty() || !ParseContentFile(file, contentPath, doc, error)) return false;
  std::vector<GameObject*> built;
  BuildReport report;
  const bool prefab = doc.json.value("kind", std::string()) == "prefab";
  // A build with faults is refused too, even if the object in question was created.
  if (!BuildObjects(doc, prefab ? nullptr : world.engine().activeScene(), prefab, built, report)) return false;
  std::vector<Transform*> roots;
  for (GameObject* g : built) roots.push_back(g->transform());
  // The final argument lets the search go through inactive objects, which the bay's holder is.
  return GameObject::FindPath(roots, path, true) != nullptr;
}

TEST(ContentCheck, VerifiesPathsRelativeToAHolder) {
  test::TestWorld world;
  // The holder is inactive and CAR lies two levels down, so the lookups below need both the search
  // at depth and the inactive objects. "Valwe" is the object's actual name here, and a lookup must
  // match it letter for letter.
  world.WriteContent("prefabs/Bay.json", R"({"version": 1, "kind": "prefab", "root":
    {"name": "Bay", "children": [{"name": "Holder", "active": false, "children": [
      {"name": "CAR", "children": [{"name": "Wheel1", "children": [{"name": "Valwe"}]}]}]}]}})");
  Log::Capture quiet;
  EXPECT_TRUE(PathResolves(world, "prefabs/Bay", "CAR/Wheel1/Valwe")) << "under a holder, inactive";
  EXPECT_TRUE(PathResolves(world, "prefabs/Bay", "Bay/Holder/CAR/Wheel1/Valwe")) << "from the root";
  EXPECT_FALSE(PathResolves(world, "prefabs/Bay", "CAR/Wheel1/Valve")) << "a renamed object fails";
  // A leading slash ties the path to a root, so the search under a holder does not apply.
  EXPECT_FALSE(PathResolves(world, "prefabs/Bay", "/CAR/Wheel1/Valwe")) << "CAR is no root";
}

}  // namespace
}  // namespace engine
