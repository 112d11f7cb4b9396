// The drum and the xylophone in their real scenes: a press plays a key once with its log line,
// slides play the next key, only the first finger is followed, the mouse plays each click,
// nothing sounds at start, back returns to the kids menu with its music, and the 16:10 shift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "games/music/simple_instrument.h"
#include "kit/tessera_audio_sources.h"
#include "tests/support/test_world.h"

namespace bramblet {
namespace {

using engine::Vector2;
using engine::test::TestWorld;

engine::test::TestWorldOptions Screen(int w, int h) {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  o.screenWidth = w;
  o.screenHeight = h;
  return o;
}

std::string InstrumentScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : std::string();
}

class Instrument : public ::testing::TestWithParam<const char*> {
 protected:
  Instrument() : world(Screen(960, 540)) {}

  // Call this before the other helpers: they look for the controller in the open scene, and Point
  // also needs the collider bounds that the second step brings into physics.
  void Open(const char* scene) {
    world.LoadScene(scene);
    world.Step();
    world.Step(0.1);  // a fixed step: the colliders are in the physics world
  }
  // Looked up again on each call, so no pointer is kept across a scene change. The result of Find
  // is used unchecked, so call this only while an instrument scene is open.
  SimpleInstrument* Controller() { return world.Find("Controller")->GetComponent<SimpleInstrument>(); }
  engine::GameObject* Key(int i) { return Controller()->keys[static_cast<std::size_t>(i)].Get(); }
  // The middle of key i's touch area, in top-left screen pixels.
  Vector2 Point(int i) {
    const engine::Rect b = Key(i)->GetComponent<engine::Collider2D>()->bounds();
    // The camera counts screen y from the bottom while the pointer helpers take it from the top,
    // hence the flip: in a window 540 high, a key centre at y 140 becomes 400.
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({b.center().x, b.center().y, 0});
    return {s.x, world.engine().screenHeight() - s.y};
  }
  bool Playing(int i) { return Key(i)->GetComponent<engine::AudioSource>()->isPlaying(); }
  bool Clicked(int i) { return Key(i)->GetComponent<engine::Animator>()->IsInState("Clicked"); }
  int PlayingCount() {
    int n = 0;
    for (std::size_t i = 0; i < Controller()->keys.size(); ++i) n += Playing(static_cast<int>(i));
    return n;
  }
  // A note can ring on over several frames, so the tests silence the keys first; a later
  // Playing(i) is then true only if the key was started again.
  void StopAll() {
    for (const auto& k : Controller()->keys) k.Get()->GetComponent<engine::AudioSource>()->Stop();
  }

  TestWorld world;
};

TEST_P(Instrument, IsSilentUntilAKeyIsPressed) {
  Open(GetParam());
  ASSERT_EQ(Controller()->keys.size(), 8u);
  world.Advance(0.5);
  EXPECT_EQ(PlayingCount(), 0) << "no key sounds because its player was enabled";
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Clicked(i)) << i;
}

TEST_P(Instrument, APressPlaysItsKeyOnceAndLogsIt) {
  Open(GetParam());
  for (int i = 0; i < 8; ++i) {
    engine::Log::Capture log;
    StopAll();
    world.FingerDown(1, Point(i));
    world.Step();
    EXPECT_TRUE(Playing(i)) << i;
    EXPECT_TRUE(Clicked(i)) << i;
    EXPECT_EQ(PlayingCount(), 1) << i;
    EXPECT_TRUE(log.Contains("按键" + std::to_string(i) + "...")) << log.Text();
    // Silenced while the finger is still down: if holding started the key again in the next two
    // steps, Playing(i) would turn true.
    StopAll();
    world.Step();
    world.Step();
    EXPECT_FALSE(Playing(i)) << "holding still plays nothing more";
    world.FingerUp(1);
    world.Step();  // the lift frame still counts the finger
    world.Step();
    EXPECT_EQ(log.Count("按键"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, Instrument, ::testing::Values("Drum", "Xylophone"));

// Its tests use TEST_F and carry no parameter, so GetParam must not be called here; SetUp names
// the scene itself.
class Xylophone : public Instrument {
 protected:
  void SetUp() override { Open("Xylophone"); }
};

TEST_F(Xylophone, SlidingPlaysTheNextKeyWithoutALogLine) {
  engine::Log::Capture log;
  world.FingerDown(1, Point(2));
  world.Step();
  StopAll();
  world.FingerMove(1, Point(3));
  world.Step();
  EXPECT_TRUE(Playing(3));
  EXPECT_TRUE(Clicked(3));
  EXPECT_FALSE(Clicked(2)) << "the key left goes back to Idle";
  world.FingerMove(1, Point(2));
  world.Step();
  EXPECT_TRUE(Playing(2)) << "sliding back plays it again";
  StopAll();
  // A y of 60 is near the top edge, as pixels are counted from there. Leaving the keys does not
  // clear the current one, so the return to key 2 is no change and stays silent.
  world.FingerMove(1, {Point(2).x, 60});  // off every key
  world.Step();
  world.FingerMove(1, Point(2));
  world.Step();
  EXPECT_EQ(PlayingCount(), 0) << "back onto the key that is still current: nothing";
  world.FingerUp(1);
  world.Step();
  EXPECT_EQ(log.Count("按键"), 1u) << "only the fresh press logs";
  EXPECT_EQ(Controller()->currentKey.Get(), Key(2)) << "lifting leaves the key current";
}

TEST_F(Xylophone, OnlyTheFirstFingerIsFollowed) {
  world.FingerDown(1, Point(0));
  world.Step();
  StopAll();
  world.FingerDown(2, Point(5));
  world.Step();
  EXPECT_FALSE(Playing(5)) << "a second finger plays nothing";
  world.FingerUp(1);
  world.Step();
  // One step is not enough: the frame of the lift still counts finger 1, so finger 2 takes over in
  // the following one. Key 5 differs from the current key 0, which makes it a slide.
  world.Step();
  EXPECT_TRUE(Playing(5)) << "the remaining finger is followed, as a slide onto its key";
  world.FingerUp(2);
  world.Step();
}

TEST_F(Xylophone, TheMousePlaysEachClickAndNotTheDrag) {
  engine::Log::Capture log;
  world.MouseDown(Point(1));
  world.Step();
  EXPECT_TRUE(Playing(1));
  StopAll();
  // Point gives pixels from the top left and a raw event needs the engine's own coordinates, hence
  // FromTopLeft. The button is still down from key 1, so this is a drag.
  engine::Input::Push({engine::InputEvent::Kind::MouseMove, 0, world.FromTopLeft(Point(4))});
  world.Step();
  EXPECT_EQ(PlayingCount(), 0) << "dragging with the button held plays nothing";
  world.MouseUp(Point(4));
  world.Step();
  world.MouseDown(Point(1));
  world.Step();
  EXPECT_TRUE(Playing(1)) << "a new click on the current key plays it again";
  EXPECT_EQ(log.Count("按键1..."), 2u);
  world.MouseUp(Point(1));
  world.Step();
}

TEST_F(Xylophone, TheBackKeyReturnsToTheKidsMenuWithItsMusicOnce) {
  engine::Log::Capture log;
  engine::AudioSource* music = Tessera::AudioSources::Instance()->MusicAudioSource();
  EXPECT_FALSE(music->isPlaying()) << "the instrument is heard alone";
  // Escape stays down for three steps before its release, so a menu that took the held key as its
  // own would show up in quitRequested below.
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, static_cast<int>(engine::KeyCode::Escape)});
  world.Step();
  world.Step();
  world.Step();
  engine::Input::Push({engine::InputEvent::Kind::KeyUp, static_cast<int>(engine::KeyCode::Escape)});
  world.Step();
  EXPECT_EQ(InstrumentScene(), "menu");
  EXPECT_TRUE(Tessera::AudioSources::Instance()->MusicAudioSource()->isPlaying()) << "the kids music again";
  EXPECT_FALSE(log.Contains("couldn't be loaded")) << log.Text();
  world.Advance(0.5);
  EXPECT_EQ(InstrumentScene(), "menu") << "a held key quits nothing in the menu";
  EXPECT_FALSE(world.engine().quitRequested());
}

TEST_F(Xylophone, TheBackButtonDoesTheSame) {
  engine::GameObject* back = world.Find("Canvas/Back");
  ASSERT_NE(back, nullptr);
  engine::Vector2 c[4];
  back->rectTransform()->GetWorldCorners(c);
  // Corners 0 and 2 lie opposite each other, so their mean is the button's centre. Subtracting
  // from 540 makes y count from the top; that number must match the fixture's window height.
  world.TapScreen({(c[0].x + c[2].x) / 2, 540 - (c[0].y + c[2].y) / 2});
  world.Step();
  EXPECT_EQ(InstrumentScene(), "menu");
}

struct LayoutCase {
  const char* name;
  int width, height;
  bool shifted;
};

class InstrumentLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(InstrumentLayout, ShiftsOnlyNearSixteenTen) {
  const LayoutCase& c = GetParam();
  TestWorld world(Screen(c.width, c.height));
  // Starts before the load, so that a line written while the scene comes up is caught too.
  engine::Log::Capture log;
  world.LoadScene("Drum");
  world.Step();
  auto* controller = world.Find("Controller")->GetComponent<SimpleInstrument>();
  const float imageX = world.Find("Instrument/Image")->transform()->localPosition().x;
  const float key0 = controller->keys[0].Get()->transform()->localPosition().x;
  const float key3 = controller->keys[3].Get()->transform()->localPosition().x;
  EXPECT_EQ(log.Contains("drum"), c.shifted);
  // The authored positions come from the scene: -620 (key 0), -230 (key 3), 0 (the image).
  EXPECT_FLOAT_EQ(key0, c.shifted ? -675 : -620);  // the crash cymbal
  EXPECT_FLOAT_EQ(key3, c.shifted ? -290 : -230);
  EXPECT_FLOAT_EQ(imageX, c.shifted ? -50 : 0);
  EXPECT_FLOAT_EQ(controller->keys[5].Get()->transform()->localScale().x, c.shifted ? 0.97f : 1.0f);
  // orthographicSize is half the view's height, so twice that times the aspect is the visible
  // width. At 512 x 384 it must be about 6.75 or more, at 640 x 400 about 5.62. Asking for 17.99
  // leaves a little room for rounding below 18.
  EXPECT_GE(engine::Camera::main()->orthographicSize * 2 * c.width / c.height, 17.99f) << "the whole kit in view";
}

// The shift is expected at aspects 1.6 and 1.55 and not at 1.5, 1.7, 1.78 and 1.33, which pins its
// limits between 1.5 and 1.55 and between 1.6 and 1.7. The names become part of the test names, so
// they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Aspects, InstrumentLayout,
                         ::testing::Values(LayoutCase{"SixteenTen", 640, 400, true}, LayoutCase{"OneFiftyFive", 620, 400, true},
                                           LayoutCase{"ThreeTwo", 600, 400, false}, LayoutCase{"OneSeventy", 680, 400, false},
                                           LayoutCase{"SixteenNine", 640, 360, false}, LayoutCase{"FourThree", 512, 384, false}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(InstrumentLayoutKeys, SevenKeysStayAsAuthored) {
  // 1280 x 800 is 1.6, an aspect at which the eight-key drum shifts, so the shape of the window
  // alone would allow it here. The seven entries can all name the one object K, since their number
  // is what matters.
  TestWorld world(Screen(1280, 800));
  world.WriteContent("scenes/Seven.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
    {"name": "Image", "transform": {"position": [1, 0, 0]}},
    {"name": "K", "transform": {"position": [2, 0, 0]}, "components": [{"type": "BoxCollider2D"}]},
    {"name": "Controller", "components": [{"type": "xylophone", "keys": ["K", "K", "K", "K", "K", "K", "K"]}]}]})");
  engine::Log::Capture log;
  world.LoadScene("Seven");
  world.Step();
  EXPECT_FALSE(log.Contains("drum"));
  EXPECT_FLOAT_EQ(world.Find("Image")->transform()->localPosition().x, 1);
}

}  // namespace
}  // namespace bramblet

namespace bramblet {
namespace {

TEST(InstrumentKeys, PlayersThatWouldPlayOnWakeStaySilent) {
  // Players are made to play when enabled unless told otherwise; an instrument's keys must not.
  engine::test::TestWorld world(Screen(640, 360));
  std::string keys, objects;
  for (int i = 0; i < 8; ++i) {
    // Each object ends with a comma, so another must follow the last key: the camera closes the
    // list. The players say nothing about playing on wake, which leaves them at the default the
    // test is about.
    objects += R"({"name": "K)" + std::to_string(i) + R"(", "components": [{"type": "BoxCollider2D"},
      {"type": "AudioSource", "clip": "sounds/notes/xylophone/72"}]},)";
    keys += std::string(i ? ", " : "") + "\"K" + std::to_string(i) + "\"";
  }
  world.WriteContent("scenes/Wake.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Controller", "components": [{"type": "SimpleInstrument", "keys": [)" + keys + R"(]}]},)" + objects +
                                             R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
  world.LoadScene("Wake");
  world.Step();
  world.Step();
  for (int i = 0; i < 8; ++i)
    EXPECT_FALSE(world.Find("K" + std::to_string(i))->GetComponent<engine::AudioSource>()->isPlaying()) << i;
}

}  // namespace
}  // namespace bramblet
