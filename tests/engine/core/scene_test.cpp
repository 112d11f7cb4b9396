// Scene files: loading, replacing, background loads, objects kept across loads, references,
// content faults, prefabs and copies.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

enum class Mood { Calm, Happy };

}  // namespace
// A specialization has to be written in a namespace enclosing the template's own, so the unnamed
// namespace is closed before it and opened again after it.
template <> struct EnumNames<Mood> {
  static constexpr std::pair<Mood, const char*> values[] = {{Mood::Calm, "Calm"}, {Mood::Happy, "Happy"}};
};
namespace {

struct Stop {
  float time = 0;
  std::string label;
  static void Describe(RecordFields<Stop>& f) { f.Field("time", &Stop::time).Field("label", &Stop::label); }
};

// Has a field for each kind of value a scene file can set in these tests. The defaults differ from
// the values in kMenu, so a field the loader skipped is noticed.
class Holder : public Component {
 public:
  int count = 1;
  float speed = 0;
  bool flag = false;
  std::string text;
  Mood mood = Mood::Calm;
  Vector3 offset;
  Color tint;
  std::vector<int> numbers;
  std::vector<Stop> stops;
  Handle<GameObject> target;
  Handle<Holder> other;
  std::vector<Handle<GameObject>> list;
  EventBinding onTap;
  // Minus one tells "never called" apart from the 5 that the bound call passes.
  int received = -1;
  void Receive(int v) { received = v; }
  // Records whether the reference was already set when Awake ran, which can't be seen any more
  // once the load has finished.
  void Awake() override { awakeSawTarget = static_cast<bool>(target); }
  bool awakeSawTarget = false;
};
// The names are the keys of the scene files. received and awakeSawTarget are left out, so they can
// only be set by code that ran.
BRAMBLET_REGISTER(Holder, "Test.Holder", Component) {
  t.Field("count", &Holder::count);
  t.Field("speed", &Holder::speed);
  t.Field("flag", &Holder::flag);
  t.Field("text", &Holder::text);
  t.Field("mood", &Holder::mood);
  t.Field("offset", &Holder::offset);
  t.Field("tint", &Holder::tint);
  t.Field("numbers", &Holder::numbers);
  t.Field("stops", &Holder::stops);
  t.Field("target", &Holder::target);
  t.Field("other", &Holder::other);
  t.Field("list", &Holder::list);
  t.Field("onTap", &Holder::onTap);
  t.Method("Receive", &Holder::Receive);
}

// The references cover each way of writing a path: from a root ("Canvas/BlockAll"), to a child
// ("./Helper"), to a sibling ("../BlockAll") and to a bare root name. BlockAll is inactive, so
// references must reach hidden objects too. The text mixes scripts to show that non-ASCII
// characters come through unchanged.
const char* kMenu = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Canvas", "rect": {"stretch": true}, "children": [
    {"name": "BlockAll", "active": false, "rect": {"stretch": true}},
    {"name": "Main", "rect": {}, "components": [{"type": "Test.Holder",
      "count": 3, "speed": 1.5, "flag": true, "text": "读取pushMsg失败", "mood": "Happy",
      "offset": [1, 2, 3], "tint": "#ff8000", "numbers": [1, 2, 3],
      "stops": [{"time": 0.5, "label": "a"}, {"time": 1, "label": "b"}],
      "target": "Canvas/BlockAll", "other": "./Helper", "list": ["../BlockAll", "Canvas"],
      "onTap": [{"target": "Canvas/Main", "method": "Receive", "arg": 5}]}],
     "children": [{"name": "Helper", "components": [{"type": "Test.Holder", "count": 9}]}]}
  ]},
  {"name": "Keeper", "tag": "Player"}
]})";

class Scenes : public ::testing::Test {
 protected:
  test::TestWorld world;
};

TEST_F(Scenes, FieldsOfEveryEditorTypeAndReferencesAreSet) {
  world.WriteContent("scenes/Menu.json", kMenu);
  world.LoadScene("Menu");
  GameObject* main = world.Find("Canvas/Main");
  ASSERT_NE(main, nullptr);
  auto* h = main->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 1.5f);
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->text, "读取pushMsg失败");
  EXPECT_EQ(h->mood, Mood::Happy);
  EXPECT_EQ(h->offset, (Vector3{1, 2, 3}));
  // The green part of #ff8000 is hexadecimal 80, which is 128 of 255 or about 0.502.
  EXPECT_NEAR(h->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(h->stops.size(), 2u);
  EXPECT_EQ(h->stops[1].label, "b");
  // Goes up to the parent and down again, because GameObject::Find skips inactive objects and
  // BlockAll is one.
  EXPECT_EQ(h->target.Get(), main->transform()->parent()->Find("BlockAll")->gameObject());
  EXPECT_TRUE(h->awakeSawTarget) << "references are resolved before Awake";
  // An assertion, since the next line goes through the handle.
  ASSERT_TRUE(h->other);
  EXPECT_EQ(h->other->count, 9);
  ASSERT_EQ(h->list.size(), 2u);
  EXPECT_EQ(h->list[0]->name(), "BlockAll");
  EXPECT_EQ(h->list[1]->name(), "Canvas");
  // The call is bound to Receive on Canvas/Main, so the argument 5 from the file arrives in this
  // same component.
  h->onTap.Invoke();
  EXPECT_EQ(h->received, 5);
  EXPECT_EQ(GameObject::Find("BlockAll"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(GameObject::FindWithTag("Player")->name(), "Keeper");
}

// Holds only the "objects" list; the test puts the rest of the scene file around it.
struct FaultCase {
  const char* what;
  const char* objects;
  const char* expect;
};

// Scenes already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SceneFaults : public Scenes, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFaults, AreClearErrorsNamingFileAndObjectAndTheOldSceneStays) {
  world.WriteContent("scenes/Good.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "Old"}]})");
  world.LoadScene("Good");
  // The first piece is made a std::string so that + joins text; two plain literals or pointers
  // can't be added.
  world.WriteContent("scenes/Bad.json", std::string(R"({"version": 1, "kind": "scene", "objects": )") + GetParam().objects + "}");
  Log::Capture capture;
  EXPECT_FALSE(world.engine().LoadSceneNow("Bad"));
  EXPECT_TRUE(capture.Contains("Bad.json")) << capture.Text();
  EXPECT_TRUE(capture.Contains(GetParam().expect)) << capture.Text();
  // Some of these faults, such as a missing path, concern objects elsewhere in the file, so
  // objects may already have been built when they show. The old scene has to be intact even then.
  EXPECT_NE(world.Find("Old"), nullptr);
  EXPECT_EQ(world.engine().activeScene()->name(), "Good");
}

// The last three cases are about links between objects: a path leading nowhere, a method the
// target lacks, and an object that is there but has no component of the wanted type.
INSTANTIATE_TEST_SUITE_P(
    Content, SceneFaults,
    ::testing::Values(
        FaultCase{"type", R"([{"name": "X", "components": [{"type": "NoSuchType"}]}])", "unknown component type 'NoSuchType'"},
        FaultCase{"field", R"([{"name": "X", "components": [{"type": "Test.Holder", "nope": 1}]}])", "unknown field 'nope'"},
        FaultCase{"value", R"([{"name": "X", "components": [{"type": "Test.Holder", "count": "three"}]}])", "object 'X'"},
        FaultCase{"path", R"([{"name": "X", "components": [{"type": "Test.Holder", "target": "Missing/Child"}]}])",
                  "missing object 'Missing/Child'"},
        FaultCase{"method", R"([{"name": "X", "components": [{"type": "Test.Holder", "onTap": [{"target": "X", "method": "Nope"}]}]}])",
                  "no method 'Nope'"},
        FaultCase{"component ref", R"([{"name": "X", "components": [{"type": "Test.Holder", "other": "Y"}]}, {"name": "Y"}])",
                  "no component of the referenced type"}),
    [](const auto& info) {
      // Only spaces are replaced, so "component ref" becomes "component_ref"; a new case with
      // other punctuation would need more than this.
      std::string n = info.param.what;
      for (auto& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(Scenes, MissingSceneIsLoggedAndNothingChanges) {
  world.WriteContent("scenes/Good.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "Old"}]})");
  world.LoadScene("Good");
  Log::Capture capture;
  // Only asks for the load. The failure shows up in the next frame, so the log is read after the
  // step.
  SceneManager::LoadScene("Nowhere");
  world.Step();
  EXPECT_TRUE(capture.Contains("Scene 'Nowhere' couldn't be loaded"));
  EXPECT_NE(world.Find("Old"), nullptr);
}

TEST_F(Scenes, LoadReplacesTheSceneAtTheNextFrameAndKeepsPersistentObjects) {
  world.WriteContent("scenes/A.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InA"}, {"name": "Kept"}]})");
  world.WriteContent("scenes/B.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InB"}]})");
  world.LoadScene("A");
  // A handle and not a pointer, because it is asked again after the object is gone and must then
  // read as null.
  Handle<GameObject> inA(world.Find("InA"));
  // Has to come before the next load takes effect, or the object would go with its scene.
  DontDestroyOnLoad(world.Find("Kept"));
  SceneManager::LoadScene("B");
  EXPECT_TRUE(inA) << "nothing happens before the next frame";
  world.Step();
  EXPECT_FALSE(inA);
  EXPECT_NE(world.Find("InB"), nullptr);
  EXPECT_NE(world.Find("Kept"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

// An asset type of the tests' own: a text file read whole.
struct Note {
  std::string text;
};
// Setting this constant registers the loader before the tests run. The returned true only gives
// the lambda something to initialise it with.
const bool kNoteLoader = [] {
  Assets::RegisterLoader<Note>({".note"}, [](const std::filesystem::path& file, const std::string&, std::string&) {
    std::ifstream in(file);
    return std::make_shared<Note>(Note{std::string(std::istreambuf_iterator<char>(in), {})});
  });
  return true;
}();

// Owns a share of its note, so an asset stays in use for as long as the component lives.
class NoteHolder : public Component {
 public:
  std::shared_ptr<Note> note;
};
BRAMBLET_REGISTER(NoteHolder, "Test.NoteHolder", Component) { t.Field("note", &NoteHolder::note); }

TEST_F(Scenes, ALoadFreesTheAssetsOnlyTheOldSceneUsedAndKeepsTheOthersShared) {
  ASSERT_TRUE(kNoteLoader);
  // Each file holds its own name as text, which lets the last check recognise the contents of
  // "old".
  for (const char* n : {"old", "both", "kept"}) world.WriteContent(std::string("notes/") + n + ".note", n);
  // Builds one object as JSON: holder("Old", "old") gives an object named Old whose component
  // refers to notes/old.
  auto holder = [](const char* object, const char* note) {
    return std::string(R"({"name": ")") + object + R"(", "components": [{"type": "Test.NoteHolder", "note": "notes/)" +
           note + R"("}]})";
  };
  world.WriteContent("scenes/A.json", R"({"version": 1, "kind": "scene", "objects": [)" + holder("Old", "old") + "," +
                                          holder("Both", "both") + "," + holder("Kept", "kept") + "]}");
  world.WriteContent("scenes/B.json", R"({"version": 1, "kind": "scene", "objects": [)" + holder("Both", "both") + "]}");
  world.LoadScene("A");
  // Weak pointers watch the notes without keeping them alive; shared ones here would make the test
  // hold the very assets it expects to be freed.
  const std::weak_ptr<Note> old = world.Find("Old")->GetComponent<NoteHolder>()->note;
  const std::weak_ptr<Note> both = world.Find("Both")->GetComponent<NoteHolder>()->note;
  const std::weak_ptr<Note> kept = world.Find("Kept")->GetComponent<NoteHolder>()->note;
  // Proves that the notes were loaded and held, without which their absence later would prove
  // nothing.
  ASSERT_FALSE(old.expired() || both.expired() || kept.expired());
  DontDestroyOnLoad(world.Find("Kept"));

  SceneManager::LoadScene("B");
  world.Step();
  EXPECT_TRUE(old.expired()) << "only the old scene used it";
  // Equal pointers mean that the note was neither freed and read again nor loaded twice when the
  // new scene asked for it.
  EXPECT_EQ(Assets::Load<Note>("notes/both"), both.lock()) << "the new scene's copy is the cached one";
  EXPECT_EQ(Assets::Load<Note>("notes/kept"), kept.lock()) << "held by an object kept across loads";
  const auto again = Assets::Load<Note>("notes/old");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->text, "old") << "read afresh when asked for again";
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  world.WriteContent("scenes/A.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InA"}]})");
  world.WriteContent("scenes/B.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InB"}]})");
  world.LoadScene("A");
  auto op = SceneManager::LoadSceneAsync("B");
  // Set before any frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  // How many frames the worker's parse takes isn't fixed, so the test steps until the progress is
  // reached, with a limit that keeps a stuck load from hanging it.
  world.StepUntil([&] { return op->progress() >= 0.9f; }, 1.0 / 60.0, 200);  // the parse runs on a worker
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // More frames pass with the scene ready, and the old one must stay in place all the same.
  world.Advance(0.2);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(world.Find("InA"), nullptr);
  // One frame is enough from here, since only the activation is left to do.
  op->allowSceneActivation = true;
  world.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(world.Find("InB"), nullptr);
  EXPECT_EQ(world.Find("InA"), nullptr);
}

TEST_F(Scenes, PrefabsAreTemplatesAndCopiesRepointInternalReferences) {
  // Both ways of referring to a part inside the prefab are used: by path from its root,
  // "Card/Face", and relative to the object, "./Face".
  world.WriteContent("prefabs/Card.json", R"({"version": 1, "kind": "prefab", "root":
    {"name": "Card", "components": [{"type": "Test.Holder", "count": 4, "target": "Card/Face", "other": "./Face"}],
     "children": [{"name": "Face", "components": [{"type": "Test.Holder", "count": 7}]}]}})");
  // The scene gives the placed prefab a name of its own, so a search for "Card" would only succeed
  // if the template itself could be found.
  world.WriteContent("scenes/Table.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Table"}, {"prefab": "prefabs/Card", "name": "Placed"}]})");
  world.LoadScene("Table");
  ASSERT_NE(world.Find("Placed"), nullptr);
  EXPECT_EQ(world.Find("Card"), nullptr) << "a template is never found";

  auto prefab = Assets::Load<Prefab>("prefabs/Card");
  ASSERT_TRUE(prefab);
  // Both copies sit under the same parent and have the same structure, so a reference looked up by
  // path could land in the wrong one.
  GameObject* a = Instantiate(prefab->root(), world.Find("Table")->transform());
  GameObject* b = Instantiate(prefab->root(), world.Find("Table")->transform());
  auto* ha = a->GetComponent<Holder>();
  auto* hb = b->GetComponent<Holder>();
  EXPECT_EQ(ha->count, 4);
  // Each copy's target must be its own Face, neither the template's nor its sibling's.
  EXPECT_EQ(ha->target.Get(), a->FindChild("Face"));
  EXPECT_EQ(hb->target.Get(), b->FindChild("Face"));
  EXPECT_EQ(ha->other.Get(), a->FindChild("Face")->GetComponent<Holder>());
  EXPECT_NE(ha->other.Get(), hb->other.Get());

  GameObject* c = Instantiate(a);  // copying a live object: "(Clone)" like the usual engines
  EXPECT_EQ(c->name(), "Card(Clone)");
  // When a was copied its target already pointed at a live object, a's Face. The copy has to point
  // at its own Face here too.
  EXPECT_EQ(c->GetComponent<Holder>()->target.Get(), c->FindChild("Face"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Both requests wait for the next frame, and the later one replaces the earlier. InB must be
// missing, so B wasn't loaded alongside C.
TEST_F(Scenes, TheLastOfTwoLoadsAskedInOneFrameWins) {
  world.WriteContent("scenes/A.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InA"}]})");
  world.WriteContent("scenes/B.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InB"}]})");
  world.WriteContent("scenes/C.json", R"({"version": 1, "kind": "scene", "objects": [{"name": "InC"}]})");
  world.LoadScene("A");
  SceneManager::LoadScene("B");
  SceneManager::LoadScene("C");
  world.Step();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "C");
  EXPECT_EQ(world.Find("InB"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Paths found relative to a holder at any depth, as well as from a root.
TEST_F(Scenes, PathsAreFoundUnderAHolderAsWellAsFromARoot) {
  // Three objects are called CAR: a root without wheels, an active one under Holder, and one below
  // the inactive Parked. Parked is listed before the active CAR, so a depth-first search would
  // come to the wrong one first.
  world.WriteContent("scenes/Bay.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "CAR", "children": [{"name": "Body"}]},
    {"name": "Holder", "children": [
      {"name": "Parked", "active": false, "children": [{"name": "CAR", "children": [{"name": "Wheel1", "children": [{"name": "Valwe"}]}]}]},
      {"name": "CAR", "children": [{"name": "Wheel1", "children": [{"name": "Valwe"}, {"name": "Cap", "active": false}]}]}]}]})");
  world.LoadScene("Bay");
  GameObject* holder = GameObject::Find("Holder");
  ASSERT_NE(holder, nullptr);
  GameObject* valve = holder->transform()->Find("CAR/Wheel1/Valwe") ? holder->transform()->Find("CAR/Wheel1/Valwe")->gameObject() : nullptr;
  ASSERT_NE(valve, nullptr) << "transform.Find: relative to the holder";
  struct Case {
    const char* path;
    GameObject* expected;
  };
  // Searching down from an object finds inactive children, while GameObject::Find does not. That
  // gives the test a pointer to Cap although the same path is expected to fail below.
  GameObject* cap = holder->FindChild("CAR/Wheel1/Cap");
  ASSERT_NE(cap, nullptr);
  // The last row starts in the middle of the tree: a path may begin at any depth as long as its
  // first name isn't preceded by a slash.
  const Case cases[] = {
      {"CAR/Wheel1/Valwe", valve},  // the root CAR has no wheel: the active one under the holder
      {"CAR/Body", GameObject::Find("CAR")->FindChild("Body")},
      {"Holder/CAR/Wheel1/Valwe", valve},
      {"/CAR/Wheel1/Valwe", nullptr},  // a leading slash: roots only
      {"CAR/Wheel1/Cap", nullptr},     // inactive
      {"CAR/Wheel2/Valwe", nullptr},   // missing
      {"Wheel1/Valwe", valve},
  };
  // The path is printed on failure, since all rows share this one check.
  for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.path), c.expected) << c.path;
  // Including inactive objects, the first CAR in breadth-first order with the path wins: the
  // parked one is deeper than the active one.
  auto roots = world.engine().AllRoots();
  // The flag lets inactive objects count. The root CAR is passed over because it lacks the rest of
  // the path, and the search goes on to the one under Holder.
  EXPECT_EQ(GameObject::FindPath(roots, "CAR/Wheel1/Cap", true), cap);
  EXPECT_EQ(GameObject::FindPath(roots, "Parked/CAR/Wheel1/Valwe", true), holder->FindChild("Parked/CAR/Wheel1/Valwe"));
  // The valve's own flag is on, but Parked above it is off, and that hides everything below.
  EXPECT_EQ(GameObject::FindPath(roots, "Parked/CAR/Wheel1/Valwe", false), nullptr);
}

}  // namespace
}  // namespace engine
