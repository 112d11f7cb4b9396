// Scene and prefab files whose keys hold a value of the wrong JSON type: each load fails with a
// message naming the file and the object (and the key), the scene shown before stays, and no
// exception leaves the engine.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// A record nested inside a component, so that one case can damage a value a level below the
// component's own fields. Describe supplies the key "length", and the log is expected to name that
// key.
struct Leg {
  float length = 0;
  static void Describe(RecordFields<Leg>& f) { f.Field("length", &Leg::length); }
};

// The component most field cases load. They damage count, the length inside legs, and onTap, so
// each takes a different way through the reader: a plain value, a list of records, a bound call.
class Typed : public Component {
 public:
  int count = 0;
  std::string label;
  std::vector<Leg> legs;
  EventBinding onTap;
  // Empty on purpose: it only has to be there so that the method name in the bound call case is a
  // real one, which leaves the numeric "component" key as the damage.
  void Nudge() {}
};
// The strings are what the scene text in kDamaged uses as "type" and as keys. Renaming one here
// would turn a wrong-type case into an unknown-name case.
BRAMBLET_REGISTER(Typed, "Test.Typed", Component) {
  t.Field("count", &Typed::count);
  t.Field("label", &Typed::label);
  t.Field("legs", &Typed::legs);
  t.Field("onTap", &Typed::onTap);
  t.Method("Nudge", &Typed::Nudge);
}

// An aggregate filled by position, so the order of the members is the order of the values in each
// row. The prefab comes last so that rows without one can leave it out.
struct DamagedFile {
  // Also becomes the test's name once other characters are replaced, so two rows must still differ
  // after that.
  const char* what;
  const char* scene;                    // the whole scene file
  // Each text is looked up separately, so neither their order nor the wording between them is
  // checked.
  std::vector<const char*> expect;      // in the log besides the file's name
  const char* prefab = nullptr;         // content/prefabs/Piece.json, when the case places it
};

// For the row whose fault sits in the scene object that places the prefab: the prefab itself has
// to be in order, or its own error would hide the one being tested.
constexpr const char* kGoodPrefab = R"({"version": 1, "kind": "prefab", "root": {"name": "Piece"}})";

// Each row is well-formed JSON with one value of the wrong type, so the expected words can be tied
// to that value. A child without a usable name is reported as its parent's path plus "?", as in
// 'Canvas/?', and a placed prefab by its prefab path, as in 'Holder/prefabs/Piece'.
const DamagedFile kDamaged[] = {
    {"version as text", R"({"version": "1", "kind": "scene", "objects": []})", {"\"version\""}},
    {"version as fraction", R"({"version": 1.5, "kind": "scene", "objects": []})", {"\"version\""}},
    {"kind as number", R"({"version": 1, "kind": 5, "objects": []})", {"\"kind\""}},
    {"objects as object", R"({"version": 1, "kind": "scene", "objects": {}})", {"\"objects\" list"}},
    {"name as number", R"({"version": 1, "kind": "scene", "objects": [{"name": 5}]})", {"\"name\" must be a string"}},
    {"child name as list",
     R"({"version": 1, "kind": "scene", "objects": [{"name": "Canvas", "children": [{"name": ["a"]}]}]})",
     {"object 'Canvas/?'", "\"name\""}},
    {"stretch as text", R"({"version": 1, "kind": "scene", "objects": [{"name": "Canvas", "rect": {"stretch": "yes"}}]})",
     {"object 'Canvas'", "'stretch'"}},
    {"stretch as number", R"({"version": 1, "kind": "scene", "objects": [{"name": "Canvas", "rect": {"stretch": 1}}]})",
     {"object 'Canvas'", "'stretch'"}},
    {"tag as number", R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "tag": 3}]})",
     {"object 'Box'", "'tag'"}},
    {"active as text", R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "active": "no"}]})",
     {"object 'Box'", "'active'"}},
    {"position as text", R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "transform": {"position": "1,2"}}]})",
     {"object 'Box'", "'position'"}},
    {"children as text", R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "children": "none"}]})",
     {"object 'Box'", "\"children\""}},
    {"component type as number", R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "components": [{"type": 7}]}]})",
     {"object 'Box'", "\"type\""}},
    {"field as text", R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "components": [{"type": "Test.Typed", "count": "3"}]}]})",
     {"object 'Box'", "'count'"}},
    {"record field as text",
     R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "components": [{"type": "Test.Typed", "legs": [{"length": "long"}]}]}]})",
     {"object 'Box'", "'length'"}},
    {"bound call component as number",
     R"({"version": 1, "kind": "scene", "objects": [{"name": "Box", "components": [{"type": "Test.Typed",
        "onTap": [{"target": "Box", "method": "Nudge", "component": 5}]}]}]})",
     {"object 'Box'", "\"component\""}},
    {"placed prefab's name as number",
     R"({"version": 1, "kind": "scene", "objects": [{"name": "Holder", "children": [{"prefab": "prefabs/Piece", "name": 5}]}]})",
     {"object 'Holder/prefabs/Piece'", "'name'"}, kGoodPrefab},
    {"prefab path as number", R"({"version": 1, "kind": "scene", "objects": [{"prefab": 12}]})", {"prefab ''"}},
    {"prefab's kind as number", R"({"version": 1, "kind": "scene", "objects": [{"prefab": "prefabs/Piece"}]})",
     {"Piece.json", "not a prefab"}, R"({"version": 1, "kind": 5, "root": {"name": "Piece"}})"},
    {"prefab's version as text", R"({"version": 1, "kind": "scene", "objects": [{"prefab": "prefabs/Piece"}]})",
     {"Piece.json", "\"version\""}, R"({"version": "1", "kind": "prefab", "root": {"name": "Piece"}})"},
    {"prefab's object name as number", R"({"version": 1, "kind": "scene", "objects": [{"prefab": "prefabs/Piece"}]})",
     {"Piece.json", "\"name\" must be a string"}, R"({"version": 1, "kind": "prefab", "root": {"name": false}})"},
};

// gtest builds a new fixture object for each parameter, so each row runs in its own TestWorld.
class DamagedContent : public ::testing::TestWithParam<DamagedFile> {
 protected:
  test::TestWorld world;
};

TEST_P(DamagedContent, FailsWithAMessageNamingTheFileAndTheObject) {
  const DamagedFile& c = GetParam();
  // The object "Old" is the marker: it can only be found at the end if the failed load left this
  // scene alone.
  world.WriteContent("scenes/Good.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "Old"}]})");
  world.LoadScene("Good");
  world.WriteContent("scenes/Bad.json", c.scene);
  if (c.prefab) world.WriteContent("prefabs/Piece.json", c.prefab);
  // Opened after the good scene is loaded, so that the messages looked for belong to the bad load.
  Log::Capture capture;
  // Starts as true because a throw would skip the assignment below; the check for false then fails
  // as well instead of passing on a default.
  bool loaded = true;
  EXPECT_NO_THROW(loaded = world.engine().LoadSceneNow("Bad"));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Bad.json")) << capture.Text();
  // All words share this one line, so the word and the whole log are printed to show which one was
  // missing.
  for (const char* word : c.expect) EXPECT_TRUE(capture.Contains(word)) << word << "\n" << capture.Text();
  // The object and the active scene's name are checked separately: a load that cleared the objects
  // first, or switched the name first, would fail one of the two.
  EXPECT_NE(world.Find("Old"), nullptr);
  EXPECT_EQ(world.engine().activeScene()->name(), "Good");
}

// gtest accepts only letters, digits and underscores in parameter names, so "prefab's kind as
// number" becomes "prefab_s_kind_as_number".
INSTANTIATE_TEST_SUITE_P(Files, DamagedContent, ::testing::ValuesIn(kDamaged), [](const auto& info) {
  std::string n = info.param.what;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (auto& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A scene read on a worker thread meets the same checks there: the load fails, nothing ends.
TEST(DamagedContentInTheBackground, FailsTheLoadAndTheOldSceneStays) {
  test::TestWorld world;
  world.WriteContent("scenes/Good.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "Old"}]})");
  world.LoadScene("Good");
  // The same damage as the "version as text" row, so only the thread that meets it differs.
  world.WriteContent("scenes/Bad.json", R"({"version": "1", "kind": "scene", "objects": []})");
  Log::Capture capture;
  auto op = SceneManager::LoadSceneAsync("Bad");
  // The worker has to finish first and then a frame has to run to take up its result. An
  // assertion, because the checks below mean nothing while the work is still going on.
  ASSERT_TRUE(world.FinishBackgroundWork());
  world.Step();
  // Done means that the operation has ended, not that it succeeded: a failed load must not leave
  // its caller waiting.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Bad.json")) << capture.Text();
  EXPECT_NE(world.Find("Old"), nullptr);
}

}  // namespace
}  // namespace engine
