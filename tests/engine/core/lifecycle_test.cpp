// Lifecycle order, deferred destroy, handles and the one-per-run services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Shared by all recorders, so callbacks of different components land in one list in the order they
// ran. It outlives each test and has to be emptied between them.
std::vector<std::string> gEvents;

class Recorder : public Component {
 public:
  // Read when a callback runs, not when the component is made. Setting it after AddComponent
  // therefore leaves "r.Awake" as it was and shows only from the next callback on.
  std::string label = "r";
  void Awake() override { gEvents.push_back(label + ".Awake"); }
  void OnEnable() override { gEvents.push_back(label + ".OnEnable"); }
  void Start() override { gEvents.push_back(label + ".Start"); }
  void Update() override { gEvents.push_back(label + ".Update"); }
  void LateUpdate() override { gEvents.push_back(label + ".LateUpdate"); }
  void FixedUpdate() override { gEvents.push_back(label + ".FixedUpdate"); }
  void OnDisable() override { gEvents.push_back(label + ".OnDisable"); }
  void OnDestroy() override { gEvents.push_back(label + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { gEvents.push_back(label + (p ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { gEvents.push_back(label + ".Quit"); }
};
BRAMBLET_REGISTER(Recorder, "Test.Recorder", Component) { t.Field("label", &Recorder::label); }

// Keeps the result of ClaimInstance, so the test can see that the first service really got the
// role and wasn't merely found by a lookup.
class Service : public Component, public Singleton<Service> {
 public:
  bool claimed = false;
  void Awake() override { claimed = ClaimInstance(); }
};
BRAMBLET_REGISTER(Service, "Test.Service", Component) {}

// Copies and empties the list, so each call returns only what happened since the one before.
// Calling it without using the result throws away the events of a test's setup.
std::vector<std::string> Take() {
  auto e = gEvents;
  gEvents.clear();
  return e;
}

class Lifecycle : public ::testing::Test {
 protected:
  // Events written after the previous test's last Take would otherwise stand at the front of this
  // test's first list.
  void SetUp() override { gEvents.clear(); }
  test::TestWorld world;
};

TEST_F(Lifecycle, OrderOfCallbacksOverTheFirstFrames) {
  GameObject* go = GameObject::Create("A");
  // The label is assigned after AddComponent has returned, which is how the test tells callbacks
  // that ran inside it from later ones.
  go->AddComponent<Recorder>()->label = "a";
  // Awake and OnEnable ran inside AddComponent with the default label.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  world.Step(0.02);  // exactly one fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}))
      << "a fixed step before Start must not reach the component";
  // The component has started by now, so the fixed step reaches it, and does so ahead of Update.
  world.Step(0.02);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsFollowAccumulatedTime) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  // Gets Start out of the way and leaves 0.01 s towards the next fixed step. The ten frames bring
  // the total to 0.11 s, which passes 0.02, 0.04, 0.06, 0.08 and 0.10: five steps with 0.01 s left
  // over.
  world.Step(0.01);
  Take();
  int fixed = 0;
  for (int i = 0; i < 10; ++i) {  // 0.1 s in frames of 0.01 s: five fixed steps of 0.02 s
    world.Step(0.01);
    // The comparison adds 0 or 1, so two fixed steps in one frame would count as two.
    for (auto& e : Take()) fixed += e == "r.FixedUpdate";
  }
  EXPECT_EQ(fixed, 5);
}

TEST_F(Lifecycle, HidingAndShowingCallsDisableEnableAndAwakeOnce) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  // Hidden before the component is added; on an active object Awake and OnEnable would already run
  // inside AddComponent.
  child->SetActive(false);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty()) << "an inactive object is not awoken";
  child->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Only the parent's own flag changes. The child is disabled through the hierarchy while its
  // activeSelf stays true, so showing the parent brings it back with OnEnable and no second Awake.
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrUpdated) {
  GameObject* go = GameObject::Create("A");
  // The object is inactive while the component is added, which leaves time to disable the
  // component before any callback can run.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake"}));
  world.Step();
  EXPECT_TRUE(Take().empty());
  // Start didn't run in the frame before either: it waits for the first frame in which the
  // component is enabled, and then comes between OnEnable and Update.
  r->SetEnabled(true);
  world.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesTurnNull) {
  GameObject* go = GameObject::Create("A");
  GameObject* child = GameObject::Create("B");
  child->transform()->SetParent(go->transform());
  auto* r = go->AddComponent<Recorder>();
  // Lets Start run and drops the events so far, so that the list checked below covers only the
  // frame of the destruction.
  world.Step();
  Take();
  Handle<GameObject> h(go);
  Handle<Recorder> hr(r);
  Handle<GameObject> hc(child);
  // The raw pointers dangle once the next frame ends; after that only the handles may be asked.
  Destroy(go);
  EXPECT_TRUE(h) << "still there until the end of the frame";
  world.Step();
  auto events = Take();
  // Checked from the back, since only the ending is fixed: OnDisable, then OnDestroy as the very
  // last event.
  EXPECT_EQ(events.back(), "r.OnDestroy");
  EXPECT_EQ(events[events.size() - 2], "r.OnDisable");
  EXPECT_NE(std::find(events.begin(), events.end(), "r.Update"), events.end()) << "it still updated in that frame";
  EXPECT_FALSE(h);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(hc) << "children go with their parent";
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(Lifecycle, DestroyAfterADelayWaitsOnScaledTime) {
  GameObject* go = GameObject::Create("A");
  Handle<GameObject> h(go);
  Destroy(go, 0.5f);
  // Nine frames of 0.05 s stay short of the 0.5 s delay; the two frames further down bring the
  // total to 0.55 s.
  world.Advance(0.45, 0.05);
  EXPECT_TRUE(h);
  world.Advance(0.1, 0.05);
  EXPECT_FALSE(h);
}

TEST_F(Lifecycle, HandleOfAReusedSlotStaysNull) {
  GameObject* go = GameObject::Create("A");
  Handle<GameObject> old(go);
  // Takes effect at once, unlike Destroy, so the slot is already free when the next object is
  // created.
  world.engine().DestroyImmediate(go);
  GameObject* fresh = GameObject::Create("B");  // likely takes the freed slot
  // Holds whether or not the new object took the slot: an old handle must never lead to the
  // newcomer.
  EXPECT_FALSE(old);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(Handle<GameObject>(fresh).Get(), fresh);
}

TEST_F(Lifecycle, PauseAndQuitReachEveryAwokenComponent) {
  GameObject::Create("A")->AddComponent<Recorder>()->label = "a";
  GameObject* b = GameObject::Create("B");
  // Inactive before the recorder is added, so that one never wakes and must get neither the pause
  // nor the quit.
  b->SetActive(false);
  b->AddComponent<Recorder>()->label = "b";
  Take();
  world.engine().SendApplicationPause(true);
  world.engine().SendApplicationQuit();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Pause", "a.Quit"}));
}

TEST_F(Lifecycle, ServiceCopiesDestroyThemselvesAndTheFirstSurvivesLoads) {
  world.WriteContent("scenes/One.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Svc", "components": [{"type": "Test.Service"}]}]})");
  world.WriteContent("scenes/Two.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Svc", "components": [{"type": "Test.Service"}]}, {"name": "Other"}]})");
  world.LoadScene("One");
  Service* first = Service::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->claimed);
  // Nothing here marks the service as persistent, so its survival has to come from its having
  // claimed the role. The copy in the second scene finds the role taken.
  world.LoadScene("Two");
  // Destruction waits for the end of a frame, so one has to pass before the copies are counted.
  world.Step();
  EXPECT_EQ(Service::Instance(), first) << "the first service keeps the role";
  int copies = 0;
  for (Transform* r : world.engine().AllRoots()) copies += r->gameObject()->name() == "Svc";
  EXPECT_EQ(copies, 1) << "the copy in the second scene destroyed itself";
  // Shows that the second scene really was loaded; without it a load that did nothing would also
  // leave one service.
  EXPECT_NE(GameObject::Find("Other"), nullptr);
}

}  // namespace
}  // namespace engine
