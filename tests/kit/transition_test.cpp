// The curtain and the input blocker on the injected clock: the scene-change timeline, the
// ignored second request, the re-opening that cancels a pending release, a scene that cannot
// be loaded, and the one-per-run rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/reflect/type_builder.h"
#include "kit/promo/ads_manager.h"
#include "kit/block_all.h"
#include "kit/level_transition.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::GameObject;
using engine::test::TestWorld;

// A scene with a canvas whose "BlockAll" lets input through, optionally with the real curtain.
std::string SceneText(bool withCurtain) {
  // The blocker starts with blocksRaycasts off, so a test that later sees it on knows that the
  // curtain code switched it.
  std::string objects = R"({"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
      "children": [{"name": "BlockAll", "rect": {"stretch": true},
                    "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                                   {"type": "CanvasGroup", "blocksRaycasts": false}]}]})";
  // The curtain goes in front as one more root object, with its own separating comma.
  if (withCurtain) objects = R"({"prefab": "prefabs/LevelTransition"}, )" + objects;
  return R"({"version": 1, "kind": "scene", "objects": [)" + objects + "]}";
}

// Only Start and Again place a curtain. In the other scenes the curtain that Instance() returns is
// the one carried over from Start, while BlockAll belongs to the newly loaded scene, so the
// curtain has to find its blocker anew after each change.
class TransitionTest : public ::testing::Test {
 protected:
  TransitionTest() : world(Options()) {
    world.WriteContent("scenes/Start.json", SceneText(true));
    world.WriteContent("scenes/Again.json", SceneText(true));
    world.WriteContent("scenes/Target.json", SceneText(false));
    world.WriteContent("scenes/Other.json", SceneText(false));
    world.WriteContent("scenes/MainScene.json", SceneText(false));
    world.WriteContent("scenes/Bare.json", SceneText(false));
    world.LoadScene("Start");
    world.Step();
  }
  static engine::test::TestWorldOptions Options() {
    engine::test::TestWorldOptions o;
    o.useRealContent = true;
    return o;
  }

  std::string SceneName() { return engine::SceneManager::GetActiveScene()->name(); }
  // A scene without BlockAll also counts as not blocked, so a false result alone does not prove
  // that the blocker exists.
  bool Blocked() {
    GameObject* go = world.Find("Canvas/BlockAll");
    return go && go->GetComponent<engine::CanvasGroup>()->blocksRaycasts;
  }
  LevelTransition* Curtain() { return LevelTransition::Instance(); }
  std::string CurtainState() { return Curtain()->anim->GetCurrentStateName(); }
  // Counts the calls since the world was created, so a test that makes several requests sees their
  // sum.
  int HostCalls(const char* method) { return static_cast<int>(world.host().CallsTo(method).size()); }

  TestWorld world;
};

// Follows one complete change. The curtain shuts within 0.8 s, the scene changes after 1 s, and
// the curtain then waits shut. ShowScene opens it and keeps input blocked for one more second.
TEST_F(TransitionTest, HideSceneClosesLoadsAfterOneSecondAndShowSceneReleasesInput) {
  ASSERT_NE(Curtain(), nullptr);
  EXPECT_EQ(CurtainState(), "Opened");
  EXPECT_FALSE(world.Find("LevelTransition/Curtain")) << "an open curtain is hidden";

  Curtain()->HideScene("Target");
  EXPECT_TRUE(Curtain()->bLoadScene);
  EXPECT_EQ(HostCalls("ShowNativeAd"), 1);
  EXPECT_FALSE(Blocked()) << "the blocker switches on in the next frame, not at once";
  world.Step();
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(CurtainState(), "Close");

  world.Advance(0.8);
  EXPECT_EQ(CurtainState(), "Closed");
  // The same lookup found nothing while the curtain was open and hidden, so a result here also
  // shows that the curtain is visible again.
  GameObject* left = world.Find("LevelTransition/Curtain/Left");
  ASSERT_NE(left, nullptr);
  EXPECT_FLOAT_EQ(left->rectTransform()->anchoredPosition.x, 0) << "closed, the left half meets the centre";
  EXPECT_EQ(SceneName(), "Start");
  EXPECT_TRUE(Curtain()->bLoadScene);

  // The time since the request is now a little over 1.05 s, just past the one-second load. At
  // about 0.8 s the old scene was still active although the curtain was already closed.
  world.Advance(0.25);
  EXPECT_EQ(SceneName(), "Target");
  EXPECT_FALSE(Curtain()->bLoadScene);
  EXPECT_EQ(CurtainState(), "Closed") << "the curtain stays shut until the new scene opens it";

  // The curtain does not open by itself after a load. The test makes the call here that the new
  // scene is expected to make.
  Curtain()->ShowScene();
  EXPECT_EQ(HostCalls("HideNativeAd"), 1);
  world.Step();
  EXPECT_TRUE(Blocked()) << "the new scene's blocker is found by name and switched on";
  EXPECT_EQ(CurtainState(), "Open");
  // Measured from ShowScene: still blocked after about 0.9 s, released by about 1.1 s.
  world.Advance(0.9);
  EXPECT_TRUE(Blocked());
  world.Advance(0.2);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(CurtainState(), "Opened");
}

// The scene's name decides the wait: MainScene is still blocked after 5.9 s and free after 6.1 s,
// while Other is blocked after 0.9 s and free after 1.1 s.
TEST_F(TransitionTest, ShowSceneReleasesAfterSixSecondsOnlyInTheHomeHub) {
  struct Case {
    const char* scene;
    double release;
  };
  for (Case c : {Case{"MainScene", 6.0}, Case{"Other", 1.0}}) {
    SCOPED_TRACE(c.scene);
    world.LoadScene(c.scene);
    world.Step();
    Curtain()->ShowScene();
    world.Advance(c.release - 0.1);
    EXPECT_TRUE(Blocked());
    world.Advance(0.2);
    EXPECT_FALSE(Blocked());
  }
}

TEST_F(TransitionTest, ASecondHideSceneDuringTheCloseIsIgnored) {
  Curtain()->HideScene("Target");
  world.Advance(0.5);
  Curtain()->HideScene("Other");
  EXPECT_EQ(HostCalls("ShowNativeAd"), 1) << "the ignored request does nothing at all";
  // 1.1 s after the first request its scene is loaded. The further 1.5 s covers the moment when
  // the second request, made at 0.5 s, would have loaded its own.
  world.Advance(0.6);
  EXPECT_EQ(SceneName(), "Target");
  world.Advance(1.5);
  EXPECT_EQ(SceneName(), "Target") << "the first target wins; the second is never loaded";
}

// ShowScene would release input after 1 s, which is only 0.5 s after HideAndShowScene is called.
// Input still being blocked 1 s after that call shows that the old release is gone. The remaining
// checks follow the new timeline: opening by 2.1 s, blocked at 2.9 s, free at 3.1 s.
TEST_F(TransitionTest, HideAndShowSceneCancelsAPendingReleaseAndGivesInputBackThreeSecondsLater) {
  world.LoadScene("Other");
  world.Step();
  Curtain()->ShowScene();  // would release input 1 s from now
  world.Advance(0.5);
  Curtain()->HideAndShowScene();
  world.Step();
  EXPECT_EQ(CurtainState(), "Close");
  world.Advance(1.0);  // past the cancelled release
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(CurtainState(), "Closed");
  world.Advance(1.1);  // 2.1 s after the call: the curtain is opening again
  EXPECT_EQ(CurtainState(), "Open");
  EXPECT_TRUE(Blocked());
  world.Advance(0.8);  // 2.9 s
  EXPECT_TRUE(Blocked());
  world.Advance(0.2);  // 3.1 s
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(SceneName(), "Other");
}

TEST_F(TransitionTest, HideAndShowSceneDuringAPendingLoadCancelsItWithoutLockingTheCurtain) {
  Curtain()->HideScene("Target");
  world.Advance(0.3);
  Curtain()->HideAndShowScene();
  // The flag has to be cleared together with the pending load. While it is set, HideScene ignores
  // new requests, so a flag left on would block later scene changes.
  EXPECT_FALSE(Curtain()->bLoadScene);
  // Past both the moment of the cancelled load and the three-second release, so neither is still
  // pending when the next request is made.
  world.Advance(3.5);
  EXPECT_EQ(SceneName(), "Start") << "the cancelled load does not happen";
  Curtain()->HideScene("Target");
  world.Advance(1.2);
  EXPECT_EQ(SceneName(), "Target") << "a later HideScene is still accepted";
}

TEST_F(TransitionTest, ASceneThatCannotBeLoadedOpensTheCurtainAgain) {
  // Has to be in place before the request, because the error is logged while the clock advances.
  engine::Log::Capture log;
  Curtain()->HideScene("NoSuchScene");
  world.Advance(1.1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
  EXPECT_EQ(SceneName(), "Start");
  EXPECT_FALSE(Curtain()->bLoadScene);
  EXPECT_EQ(CurtainState(), "Open");
  // The failed change still ends its native ad, just as ShowScene does after a successful one.
  EXPECT_EQ(HostCalls("HideNativeAd"), 1);
  world.Advance(1.0);
  EXPECT_EQ(CurtainState(), "Opened");
  EXPECT_FALSE(Blocked()) << "input comes back; the app stays usable";
  EXPECT_FALSE(world.Find("LevelTransition/Curtain"));

  // A second request with a valid name proves that the failure left no state behind that would
  // make HideScene refuse it.
  Curtain()->HideScene("Target");
  world.Advance(1.2);
  EXPECT_EQ(SceneName(), "Target");
}

TEST_F(TransitionTest, OneCurtainSurvivesSceneLoadsAndALaterCopyDestroysItself) {
  LevelTransition* first = Curtain();
  // Taken before the load so that the original can be told from the copy that the next scene
  // brings.
  const engine::ObjectId id = first->Id();
  world.LoadScene("Again");  // places its own curtain
  world.Step();
  world.Step();
  ASSERT_NE(Curtain(), nullptr);
  EXPECT_EQ(Curtain()->Id(), id);
  int curtains = 0;
  // Looks through the roots of the whole engine, since the survivor need not belong to the active
  // scene.
  for (engine::Transform* root : world.engine().AllRoots())
    curtains += static_cast<int>(root->gameObject()->GetComponentsInChildren<LevelTransition>(true).size());
  EXPECT_EQ(curtains, 1);
}

// A controller with its own blocker reference, as the hubs, the garage and the wash have.
class BlockAllOwner : public engine::Component {
 public:
  // Empty at the start; SetBlockAll fills it in by looking up the object named BlockAll.
  engine::Handle<engine::CanvasGroup> BlockAll;
};
// Registered under the type name that the scene texts below use, so that the loader can create the
// component.
BRAMBLET_REGISTER(BlockAllOwner, "TransitionTest.BlockAllOwner", engine::Component) {}

// Each row sets a wait, the wanted ray blocking and a style. RaysOnly leaves the alpha at 0.5,
// while RaysAndOpacity sets it to 1 when blocking and to 0 when releasing.
TEST(TransitionSetBlockAll, WaitsThenSwitchesTheBlockerFoundByName) {
  struct Case {
    float seconds;
    bool blockRays;
    BlockAllStyle style;
    float alphaAfter;  // the blocker starts at alpha 0.5
  };
  const Case cases[] = {
      {0.0f, true, BlockAllStyle::RaysOnly, 0.5f},
      {2.0f, false, BlockAllStyle::RaysOnly, 0.5f},
      {2.0f, true, BlockAllStyle::RaysAndOpacity, 1.0f},
      {0.5f, false, BlockAllStyle::RaysAndOpacity, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s, block " << c.blockRays);
    // A new world for each row, so the handle is empty again and the blocker is back at its
    // starting alpha.
    TestWorld world;
    // blocksRaycasts starts as the opposite of the wanted value: a row with blockRays true writes
    // "false" here. The switch is then visible in each row, also where input is to be released.
    std::string text = R"({"version": 1, "kind": "scene", "objects": [
      {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
       "children": [{"name": "BlockAll", "rect": {"stretch": true},
                     "components": [{"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": )" +
                       std::string(c.blockRays ? "false" : "true") + R"(}]}]},
      {"name": "Owner", "components": [{"type": "TransitionTest.BlockAllOwner"}]}]})";
    world.WriteContent("scenes/S.json", text);
    world.LoadScene("S");
    world.Step();
    auto* owner = world.Find("Owner")->GetComponent<BlockAllOwner>();
    auto* group = world.Find("Canvas/BlockAll")->GetComponent<engine::CanvasGroup>();
    // The coroutine runs up to its first wait inside this call. That is why the owner's handle is
    // already filled on the next line while the blocker is still unchanged.
    owner->StartCoroutine(SetBlockAll(owner->BlockAll, c.seconds, c.blockRays, c.style));
    EXPECT_EQ(owner->BlockAll.Get(), group) << "looked up at once, before the wait";
    EXPECT_NE(group->blocksRaycasts, c.blockRays) << "a wait of 0 still lasts until the next frame";
    // A wait of 0 has no earlier moment to check. For 0.5 s the blocker is checked at 0.4 s, the
    // clock is moved to 0.5 s, and the frame below carries it past the end of the wait.
    if (c.seconds > 0) {
      world.Advance(c.seconds - 0.1);
      EXPECT_NE(group->blocksRaycasts, c.blockRays);
      world.Advance(0.1);
    }
    world.Step();
    EXPECT_EQ(group->blocksRaycasts, c.blockRays);
    EXPECT_FLOAT_EQ(group->alpha, c.alphaAfter);
  }
}

// The scene has no BlockAll, so the lookup leaves the handle empty. Running to 0.3 s takes the
// coroutine past its 0.1 s wait, where it must end without using the missing blocker.
TEST(TransitionSetBlockAll, WithoutABlockerTheLastStepIsSkipped) {
  TestWorld world;
  world.WriteContent("scenes/S.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Owner", "components": [{"type": "TransitionTest.BlockAllOwner"}]}]})");
  world.LoadScene("S");
  world.Step();
  auto* owner = world.Find("Owner")->GetComponent<BlockAllOwner>();
  owner->StartCoroutine(SetBlockAll(owner->BlockAll, 0.1f, true));
  world.Advance(0.3);
  EXPECT_FALSE(owner->BlockAll);
}

// A fresh world is needed here: in TransitionTest the curtain from Start would survive into Bare
// and Instance() would not be null.
TEST(TransitionWithoutCurtain, InstanceIsNullSoCallersLoadDirectly) {
  TestWorld world;
  world.WriteContent("scenes/Bare.json", SceneText(false));
  world.LoadScene("Bare");
  world.Step();
  EXPECT_EQ(LevelTransition::Instance(), nullptr);
}

}  // namespace
}  // namespace bramblet
