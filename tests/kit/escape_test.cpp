// The back-key stack: entries joined with "*", the reset at every scene load, newest entry
// first, the 1 s lock, pop-ups closing before the home hub's "ExitGame", and an entry whose
// pop-up cannot be found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "kit/escape_button_manager.h"
#include "kit/menu_manager.h"
#include "kit/sound_manager.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::test::TestWorld;
using Stack = std::vector<std::string>;

// Records the messages the back key delivers, as "Name" or "Name:param".
std::vector<std::string> received;

// Stands in for the receivers of the back key's messages. The methods have to be registered below
// under these exact names, since an entry holds only a name as text. The list they write to is
// global, so it outlives a single probe and its scene.
class EscapeProbe : public engine::Component {
 public:
  void ExitGame() { received.push_back("ExitGame"); }
  void Alpha() { received.push_back("Alpha"); }
  void Beta(std::string param) { received.push_back("Beta:" + param); }
  void ClosePopUpMenuEsc(std::string name) { received.push_back("ClosePopUpMenuEsc:" + name); }
};
BRAMBLET_REGISTER(EscapeProbe, "EscapeTest.Probe", engine::Component) {
  t.Method("ExitGame", &EscapeProbe::ExitGame);
  t.Method("Alpha", &EscapeProbe::Alpha);
  t.Method("Beta", &EscapeProbe::Beta);
  t.Method("ClosePopUpMenuEsc", &EscapeProbe::ClosePopUpMenuEsc);
}

// The home hub's shape: the main camera (where the hub controller sits), the "Canvas" with the
// pop-up manager, its blocker and the real settings pop-up, the back-key manager and the
// car-wash sounds.
constexpr const char* kHubScene = R"({"version": 1, "kind": "scene", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "EscapeTest.Probe"}]},
  {"name": "Canvas", "rect": {"stretch": true},
   "components": [{"type": "Canvas"}, {"type": "MenuManager"}, {"type": "EscapeTest.Probe"}],
   "children": [
     {"name": "BlockAll", "rect": {"stretch": true},
      "components": [{"type": "Image", "color": [0, 0, 0, 0]}, {"type": "CanvasGroup", "blocksRaycasts": false}]},
     {"name": "PopUps", "rect": {"stretch": true}, "children": [{"prefab": "prefabs/PopUpSettings"}]}]},
  {"prefab": "prefabs/EscapeButtonManager"},
  {"prefab": "prefabs/SoundManager"}]})";

class EscapeTest : public ::testing::Test {
 protected:
  // The list of received messages is shared by all tests in the file, so it is emptied before each
  // one.
  EscapeTest() : world(Options()) {
    received.clear();
    world.WriteContent("scenes/MainScene.json", kHubScene);
    // A scene without a canvas or pop-ups. The main camera is the only object with a probe, so
    // what arrives here was sent to the camera.
    world.WriteContent("scenes/Plain.json", R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "EscapeTest.Probe"}]},
      {"prefab": "prefabs/EscapeButtonManager"}]})");
  }
  static engine::test::TestWorldOptions Options() {
    engine::test::TestWorldOptions o;
    o.useRealContent = true;
    return o;
  }
  // The step after the load runs a first frame, so the components have started before a test looks
  // at the stack.
  void Load(const char* scene) {
    world.LoadScene(scene);
    world.Step();
  }
  void Back() { world.Key(KeyCode::Escape); }
  // Returns a reference to the manager's static stack, so each call shows its present content,
  // even after the scene has changed.
  const Stack& stack() { return EscapeButtonManager::state().EscapeButonFunctionStack; }

  TestWorld world;
};

TEST_F(EscapeTest, AnEntryIsTheNameOrTheNameAndParameterJoinedByAStar) {
  struct Case {
    const char* name;
    const char* param;
    const char* entry;
  };
  // Works on the static stack without loading a scene. An empty parameter leaves no star behind,
  // so "ExitGame" stays a plain name.
  for (Case c : {Case{"ExitGame", "", "ExitGame"}, Case{"ClosePopUpMenuEsc", "PopUpRate", "ClosePopUpMenuEsc*PopUpRate"}}) {
    EscapeButtonManager::AddEscapeButonFunction(c.name, c.param);
    EXPECT_EQ(EscapeButtonManager::PeekEscapeButonFunction(), c.entry);
  }
}

TEST_F(EscapeTest, EverySceneLoadEmptiesTheStackAndTheHomeHubStartsWithExitGame) {
  struct Case {
    const char* scene;
    Stack expected;
  };
  // "Alpha" is pushed before each load and must be gone after it. The third case returns to the
  // home hub and expects a single "ExitGame", so the entry is added on each load and does not pile
  // up.
  for (const Case& c : {Case{"MainScene", {"ExitGame"}}, Case{"Plain", {}}, Case{"MainScene", {"ExitGame"}}}) {
    SCOPED_TRACE(c.scene);
    EscapeButtonManager::AddEscapeButonFunction("Alpha");
    Load(c.scene);
    EXPECT_EQ(stack(), c.expected);
  }
}

TEST_F(EscapeTest, TheNewestEntryGoesFirstToTheMainCamerasObject) {
  Load("Plain");
  EscapeButtonManager::AddEscapeButonFunction("Alpha");
  EscapeButtonManager::AddEscapeButonFunction("Beta", "7");
  // The capture has to exist before the press, because the line it looks for is logged while the
  // key is handled.
  engine::Log::Capture log;
  Back();
  EXPECT_EQ(received, (std::vector<std::string>{"Beta:7"}));
  // The log line holds the number of entries before the handling, here 2, and the entry being
  // handled.
  EXPECT_TRUE(log.Contains("2    Beta*7"));
  EXPECT_EQ(stack(), Stack{"Alpha"});
  // Just past the 1 s lock that the first press started; an earlier press would be swallowed.
  world.Advance(1.1);
  Back();
  EXPECT_EQ(received, (std::vector<std::string>{"Beta:7", "Alpha"}));
  EXPECT_TRUE(stack().empty());
}

TEST_F(EscapeTest, TwoPressesWithinOneSecondHandleOnlyTheFirst) {
  Load("Plain");
  EscapeButtonManager::AddEscapeButonFunction("Alpha");
  EscapeButtonManager::AddEscapeButonFunction("Alpha");
  Back();
  // At 0.6 s the lock still holds, so the second press is dropped and its entry stays on the
  // stack. The dropped press must not start the lock again: the third press comes only 0.5 s after
  // it and has to work.
  world.Advance(0.6);
  Back();
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(stack().size(), 1u);
  world.Advance(0.5);  // 1.1 s after the first press
  Back();
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(EscapeTest, HoldingTheKeyActsOnceOnly) {
  Load("Plain");
  // Three entries and 2.5 s of holding leave room for the lock to run out twice, so a key that
  // repeated while held would deliver more than one message.
  for (int i = 0; i < 3; ++i) EscapeButtonManager::AddEscapeButonFunction("Alpha");
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, static_cast<int>(KeyCode::Escape)});
  world.Advance(2.5);
  // Lets the key go, so it is not still held when the test ends.
  engine::Input::Push({engine::InputEvent::Kind::KeyUp, static_cast<int>(KeyCode::Escape)});
  world.Step();
  EXPECT_EQ(received.size(), 1u) << "the key counts in the frame it goes down, not while held";
}

TEST_F(EscapeTest, APressOnAnEmptyStackDoesNothingAndDoesNotLockTheKey) {
  Load("Plain");
  engine::Log::Capture log;
  Back();
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(log.Entries().empty());
  // Only 0.3 s pass before the next press. If the empty press had started the lock, this one would
  // be ignored.
  EscapeButtonManager::AddEscapeButonFunction("Alpha");
  world.Advance(0.3);
  Back();
  EXPECT_EQ(received, (std::vector<std::string>{"Alpha"}));
}

TEST_F(EscapeTest, InTheHomeHubTheOpenPopUpClosesFirstThenExitGameIsSent) {
  Load("MainScene");
  GameObject* popUp = world.Find("Canvas")->FindChild("PopUps/PopUpSettings");
  ASSERT_NE(popUp, nullptr);
  // Showing the pop-up through the manager is what adds its entry on top of "ExitGame".
  world.Find("Canvas")->GetComponent<MenuManager>()->ShowPopUpMenu(popUp);
  world.Advance(0.5);
  EXPECT_EQ(stack(), (Stack{"ExitGame", "ClosePopUpMenuEsc*PopUpSettings"}));

  Back();
  // The camera and the canvas both carry a probe, yet the message is recorded once, so it goes to
  // one object and not to all.
  EXPECT_EQ(received, (std::vector<std::string>{"ClosePopUpMenuEsc:PopUpSettings"}));
  EXPECT_EQ(stack(), Stack{"ExitGame"}) << "the pop-up's closing popped its own entry";
  EXPECT_EQ(popUp->GetComponent<engine::Animator>()->GetCurrentStateName(), "Close");
  auto* hide = world.Find("SoundManager/PopUpHide")->GetComponent<engine::AudioSource>();
  // Checks the sound on both sides of its delay: 0.3 s after the close it is silent, and at 0.5 s
  // it plays.
  world.Advance(0.3);
  EXPECT_FALSE(hide->isPlaying());
  world.Advance(0.2);
  EXPECT_TRUE(hide->isPlaying()) << "the hide sound plays 0.4 s after the close";
  EXPECT_FALSE(popUp->activeSelf()) << "the close animation hides the pop-up";

  // Brings the time since the first press to 0.3 + 0.2 + 0.6 = 1.1 s, past the lock.
  world.Advance(0.6);
  Back();
  EXPECT_EQ(received.back(), "ExitGame");
  EXPECT_TRUE(stack().empty());
}

TEST_F(EscapeTest, AnEntryWhosePopUpCannotBeFoundStaysAndIsAskedForAgain) {
  Load("MainScene");
  // No pop-up in the scene has this name. The message is delivered all the same, but a pop-up's
  // entry is removed by its closing and not by the key press, so it stays. "ExitGame" beneath it
  // is not reached.
  EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", "Ghost");
  Back();
  world.Advance(1.1);
  Back();
  EXPECT_EQ(received, (std::vector<std::string>{"ClosePopUpMenuEsc:Ghost", "ClosePopUpMenuEsc:Ghost"}));
  EXPECT_EQ(stack(), (Stack{"ExitGame", "ClosePopUpMenuEsc*Ghost"}));
}

TEST_F(EscapeTest, ASceneLoadLiftsTheLockAndALaterManagerDestroysItself) {
  Load("Plain");
  EscapeButtonManager* manager = EscapeButtonManager::Instance();
  ASSERT_NE(manager, nullptr);
  EscapeButtonManager::AddEscapeButonFunction("Alpha");
  Back();
  EXPECT_TRUE(manager->bDisableEsc);
  // The first manager survives the load, while the scene brings one of its own. The extra step
  // after it gives the second one time to be destroyed before the managers are counted.
  Load("Plain");  // places a second manager
  world.Step();
  EXPECT_EQ(EscapeButtonManager::Instance(), manager);
  EXPECT_FALSE(manager->bDisableEsc);
  int managers = 0;
  // Walks all root objects and includes inactive ones, so a second manager that was merely
  // switched off would still be counted.
  for (engine::Transform* root : world.engine().AllRoots())
    managers += static_cast<int>(root->gameObject()->GetComponentsInChildren<EscapeButtonManager>(true).size());
  EXPECT_EQ(managers, 1);
  EscapeButtonManager::AddEscapeButonFunction("Alpha");
  // No time is advanced past the lock here. If the load had not lifted it, this press would come
  // too soon after the first and be lost.
  Back();
  EXPECT_EQ(received, (std::vector<std::string>{"Alpha", "Alpha"})) << "handled at once after the load";
}

}  // namespace
}  // namespace bramblet
