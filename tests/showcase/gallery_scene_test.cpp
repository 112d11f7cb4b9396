// The engine gallery scene, loaded from the shipped content and driven through real input:
// every demo runs, every control does what its card says, and the page fits every screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "showcase/doodle_pad.h"
#include "showcase/effect_board.h"
#include "showcase/fade_switch.h"
#include "showcase/fit_page.h"
#include "showcase/loop_tween.h"
#include "showcase/music_switch.h"
#include "showcase/squash.h"
#include "showcase/tween_showcase.h"
#include "showcase/volume_slider.h"
#include "tests/showcase/gallery_test_util.h"

namespace bramblet::gallery::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Drives the gallery scene with simulated taps, drags and frames, then reads the result from
// component state, not from drawn pixels. Each TEST_F gets a new world with the scene already
// loaded, so play counts, volume and scroll position start afresh. Objects are found by path
// through the current engine, which is why a world must exist before a lookup. Input takes
// top-left pixels while interface corners are bottom-left ones, so tests that build their own
// pointer positions must flip y. GalleryOnScreen makes its own world for each screen size and
// checks the layout only.
const std::string kPage = "Canvas/Page/";

class GalleryScene : public ::testing::Test {
 protected:
  explicit GalleryScene(int width = 1280, int height = 800) : world(Options(width, height)) {
    // Needs the world built, since it switches off drawing on the current render system. Doing it
    // before the load keeps the frames of the advance below undrawn too.
    SkipDrawing();
    world.LoadScene("Gallery");
    world.Advance(0.3);
  }
  // Static because it runs in the initialiser list, while the fixture's world is still being made.
  static engine::test::TestWorldOptions Options(int w, int h) {
    auto o = RealContent();
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
  }
  // The board of the scene's root object. The mascot carries a board of its own, so its sounds do
  // not show up here.
  EffectBoard* Sounds() { return NeedComponent<EffectBoard>("Sounds"); }

  TestWorld world;
};

TEST_F(GalleryScene, EveryAnimatedPieceKeepsMoving) {
  std::vector<LoopTween*> loops;
  for (engine::Transform* root : world.engine().AllRoots())
    for (LoopTween* l : root->gameObject()->GetComponentsInChildren<LoopTween>()) loops.push_back(l);
  ASSERT_EQ(loops.size(), 8u) << "one loop per radial dial";
  for (LoopTween* l : loops) EXPECT_TRUE(l->running()) << l->name();

  // Looks the image up anew on each call and returns its fill at that moment, so it can be sampled
  // every frame.
  auto fill = [&](const std::string& path) { return NeedComponent<engine::Image>(kPage + path)->fillAmount; };
  const std::string dial = "Filled/DialCCWLeft/Fill", bar = "Filled/Bars/Vertical/Top/Fill";
  std::set<int> dialSteps, barSteps;  // tenths of the fill seen
  auto* tween = NeedComponent<TweenShowcase>(kPage + "TweenCard/Star");
  auto* star = Need(kPage + "TweenCard/Star")->rectTransform();
  // Distances are measured from where the star stands after the fixture's 0.3 second advance.
  const Vector2 home = star->anchoredPosition;
  float farthest = 0;
  std::set<std::string> steps;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    world.Step();
    // The cast cuts off the fraction: a fill of 0.37 lands in step 3, and only a full 1.0 gives
    // 10. Of the eleven possible steps eight must turn up, so a sampled frame may skip a few.
    dialSteps.insert(static_cast<int>(fill(dial) * 10));
    barSteps.insert(static_cast<int>(fill(bar) * 10));
    steps.insert(tween->step());
    // The largest distance is kept because the star comes home again and its last position would
    // prove nothing.
    farthest = std::max(farthest, (star->anchoredPosition - home).Length());
  }
  EXPECT_GE(dialSteps.size(), 8u) << "a dial runs from empty to full";
  EXPECT_GE(barSteps.size(), 8u) << "the animator fills the bars";
  // The sets must be equal, so a step missing from the 300 frames fails just as an unknown one
  // does; the order is not checked. The two escaped bytes are a middle dot in UTF-8, and the space
  // after them ends the hex escape.
  EXPECT_EQ(steps, (std::set<std::string>{"Move \xc2\xb7 OutBack", "Scale \xc2\xb7 OutElastic",
                                          "Rotate \xc2\xb7 InOutCubic", "Fade \xc2\xb7 InOutSine",
                                          "Home \xc2\xb7 InOutQuad"}));
  EXPECT_GT(farthest, 160.0f);
  EXPECT_TRUE(tween->running());
  EXPECT_NE(NeedComponent<engine::Text>(kPage + "Stats")->text.find("objects"), std::string::npos);
}

TEST_F(GalleryScene, ButtonsPlayTheirEffectsThroughAudioSources) {
  struct Case {
    std::string button;
    std::string effect;
  };
  // The effect cannot be worked out from the button's name: TapMe plays Coins and the car_wash
  // launcher plays poppingBubble.
  const Case cases[] = {
      {"Buttons/PlayButtonClick", "ButtonClick"}, {"Buttons/PlayCorrect", "Correct"},
      {"Buttons/PlayCoins", "Coins"},             {"Buttons/PlayStar", "Star"},
      {"FadeCard/Group/TapMe", "Coins"},          {"ScrollCard/View/Content/car_wash", "poppingBubble"},
      {"WorldCard/ConfettiButton", "win"},
  };
  for (const Case& c : cases) {
    // Read again for each case, so the check below proves exactly one play per tap, not merely a
    // matching last name.
    int before = Sounds()->playCount();
    Tap(world, kPage + c.button);
    EXPECT_EQ(Sounds()->lastEffect(), c.effect) << c.button;
    EXPECT_EQ(Sounds()->playCount(), before + 1) << c.button;
    // The board's record alone would not show that anything sounds, so the audio source itself is
    // asked as well.
    engine::AudioSource* source = Sounds()->Source(c.effect);
    ASSERT_NE(source, nullptr) << c.effect;
    EXPECT_TRUE(source->isPlaying()) << c.effect;
    world.Advance(0.2);
  }
}

TEST_F(GalleryScene, JumpButtonFiresTheAnimatorTrigger) {
  auto* animator = NeedComponent<engine::Animator>(kPage + "AnimatorCard/MascotHolder/Mascot");
  // The hop is recorded on the mascot's own board, not on the one Sounds() returns.
  auto* mascotSounds = NeedComponent<EffectBoard>(kPage + "AnimatorCard/MascotHolder/Mascot");
  EXPECT_TRUE(animator->IsInState("Idle"));
  Tap(world, kPage + "AnimatorCard/JumpButton");
  EXPECT_TRUE(animator->IsInState("Jump"));
  world.Advance(0.3);
  EXPECT_EQ(mascotSounds->lastEffect(), "Star") << "the clip's event plays the hop";
  // With the 0.3 seconds above this makes 1.3 seconds since the tap. No further input is sent, so
  // the animator has to leave Jump by itself.
  world.Advance(1.0);
  EXPECT_TRUE(animator->IsInState("Idle")) << "the jump ends by its exit time";
}

TEST_F(GalleryScene, ConfettiBurstsInTheWorldWindowWhileSparklesRun) {
  auto* confetti = NeedComponent<engine::ParticleSystem>("WindowWorld/Confetti");
  auto* more = NeedComponent<engine::ParticleSystem>("WindowWorld/Confetti/More");
  auto* sparkle = NeedComponent<engine::ParticleSystem>("WindowWorld/Sparkle");
  EXPECT_EQ(confetti->particleCount(), 0);
  EXPECT_GT(sparkle->particleCount(), 0);
  Tap(world, kPage + "WorldCard/ConfettiButton");
  EXPECT_GT(confetti->particleCount(), 30);
  EXPECT_GT(more->particleCount(), 30) << "the burst plays the child systems too";
  // Long enough for the whole burst to die out, which shows it does not repeat, while the sparkles
  // must still be alive.
  world.Advance(3.5);
  EXPECT_EQ(confetti->particleCount(), 0);
  EXPECT_GT(sparkle->particleCount(), 0);

  // The window camera sees only the little world, through the window in the card.
  engine::Camera* windowCamera = NeedComponent<engine::Camera>("Window Camera");
  Vector2 c[4];
  // Corner 0 is the bottom left and corner 2 the top right, in the same bottom-left pixels as the
  // camera's rectangle, so no flip is needed.
  Need(kPage + "WorldCard/Window")->rectTransform()->GetWorldCorners(c);
  engine::Rect view = windowCamera->pixelRect();
  EXPECT_NEAR(view.x, c[0].x, 1.0f);
  EXPECT_NEAR(view.y, c[0].y, 1.0f);
  EXPECT_NEAR(view.width, c[2].x - c[0].x, 1.0f);
  EXPECT_NEAR(view.height, c[2].y - c[0].y, 1.0f);
  // The mask holds one bit per layer: layer 5 would be 1 << 5 = 32. The main camera must have that
  // bit clear, or it would draw the little world as well.
  EXPECT_FALSE(engine::Camera::main()->cullingMask & (1 << Need("WindowWorld")->layer));
}

TEST_F(GalleryScene, FadingTheGroupTurnsItsControlsOff) {
  auto* group = NeedComponent<engine::CanvasGroup>(kPage + "FadeCard/Group");
  auto* label = NeedComponent<engine::Text>(kPage + "FadeCard/FadeButton/Label");
  Tap(world, kPage + "FadeCard/FadeButton");
  world.Advance(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 0.15f);
  EXPECT_FALSE(group->interactable);
  EXPECT_EQ(label->text, "Fade in");
  Tap(world, kPage + "FadeCard/Group/TapMe");
  // ButtonClick is left over from the tap on FadeButton. Had TapMe reacted, the last effect would
  // now be Coins.
  EXPECT_EQ(Sounds()->lastEffect(), "ButtonClick") << "a faded-out group's button does nothing";

  // FadeButton lies beside the group, not in it, so it still takes taps while the group is off.
  Tap(world, kPage + "FadeCard/FadeButton");
  world.Advance(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  Tap(world, kPage + "FadeCard/Group/TapMe");
  EXPECT_EQ(Sounds()->lastEffect(), "Coins");
}

TEST_F(GalleryScene, MusicToggleAndGuiSliderDriveTheMusic) {
  auto* music = NeedComponent<engine::AudioSource>("Sounds/Music");
  auto* toggleOn = NeedComponent<engine::Image>(kPage + "MusicCard/MusicToggle/On");
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(toggleOn->enabled()) << "the off picture shows";
  Tap(world, kPage + "MusicCard/MusicToggle");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(toggleOn->enabled());
  EXPECT_TRUE(music->loop);
  Tap(world, kPage + "MusicCard/MusicToggle");
  EXPECT_FALSE(music->isPlaying());

  // Drag the immediate-mode slider's thumb to the right end of its track.
  auto* slider = NeedComponent<VolumeSlider>(kPage + "MusicCard/VolumeArea");
  engine::Rect r = slider->GuiRect();
  ASSERT_GT(r.width, 100.0f);
  EXPECT_FLOAT_EQ(music->volume, 0.6f);
  // Pressed at 0.6 of the width, where the thumb stands for the volume of 0.6 checked above. The
  // rectangle is already in the top-left pixels that input takes.
  world.FingerDown(1, {r.x + r.width * 0.6f, r.y + r.height / 2});
  world.Step();
  // Ends 40 pixels beyond the track, so the value must stop at 1.0 and not run past it.
  world.FingerMove(1, {r.x + r.width + 40, r.y + r.height / 2});
  world.Step();
  world.FingerUp(1);
  world.Step();
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
}

TEST_F(GalleryScene, HoldPadFollowsPressAndReleaseThroughItsEventTrigger) {
  auto* squash = NeedComponent<Squash>(kPage + "Buttons/HoldPad");
  auto* label = NeedComponent<engine::Text>(kPage + "Buttons/HoldLabel");
  // Press and release are sent apart, not as a Tap, because the held state between them is what is
  // checked.
  world.FingerDown(0, CentreOf(world, Need(kPage + "Buttons/HoldPad")));
  world.Advance(0.3);
  EXPECT_TRUE(squash->held());
  EXPECT_EQ(label->text, "Holding!");
  EXPECT_EQ(Sounds()->lastEffect(), "PopUpShow");
  EXPECT_LT(squash->transform()->localScale().x, 0.9f);
  world.FingerUp(0);
  world.Advance(0.5);
  EXPECT_FALSE(squash->held());
  EXPECT_EQ(Sounds()->lastEffect(), "PopUpHide");
  EXPECT_NEAR(squash->transform()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(GalleryScene, DoodlePadPaintsUnderTheFingerAndClears) {
  auto* pad = NeedComponent<DoodlePad>(kPage + "Images/Doodle");
  const auto& canvas = pad->canvas();
  ASSERT_TRUE(canvas);
  // Along the pad's bottom row of pixels, a quarter of the way up, is untouched paper.
  const int row = canvas->height() * 7 / 8;
  auto inkAcross = [&] {
    int inked = 0;
    for (int x = 0; x < canvas->width(); ++x) {
      engine::Color c = canvas->GetPixel(x, row);
      const engine::Color& paper = pad->paper;
      // Sums the differences of the three channels: 0.04 in each makes 0.12 and still counts as
      // paper, 0.06 in each makes 0.18 and counts as ink.
      if (std::abs(c.r - paper.r) + std::abs(c.g - paper.g) + std::abs(c.b - paper.b) > 0.15f) ++inked;
    }
    return inked;
  };
  EXPECT_EQ(inkAcross(), 0);
  Vector2 c[4];
  Need(kPage + "Images/Doodle")->rectTransform()->GetWorldCorners(c);
  const float h = static_cast<float>(world.engine().screenHeight());
  // An eighth of the way up the pad, flipped to top-left pixels. With a screen height of 800 and a
  // pad from 200 to 360, that is 800 - (200 + 20) = 580.
  const float y = h - (c[0].y + (c[1].y - c[0].y) / 8);
  world.FingerDown(2, {c[0].x + 4, y});
  world.Step();
  // One single move crosses the whole pad, so the pad has to fill in everything between the two
  // points.
  world.FingerMove(2, {c[2].x - 4, y});
  world.Step();
  world.FingerUp(2);
  world.Step();
  EXPECT_GT(inkAcross(), canvas->width() * 9 / 10) << "a stroke with no gaps, however fast the finger";
  EXPECT_EQ(pad->strokes(), 1);

  Tap(world, kPage + "Images/ClearDoodle");
  EXPECT_EQ(inkAcross(), 0);
}

TEST_F(GalleryScene, ScrollViewMovesItsContentUnderTheMask) {
  auto* content = Need(kPage + "ScrollCard/View/Content")->rectTransform();
  GameObject* view = Need(kPage + "ScrollCard/View");
  EXPECT_GT(content->rect().width, view->rectTransform()->rect().width * 3) << "the fitter sized the strip";
  Vector2 from = CentreOf(world, view);
  world.FingerDown(0, from);
  world.Step();
  for (int i = 1; i <= 10; ++i) {
    // Ten moves of 25 pixels lead the finger 250 to the left. The check below asks for a shift of
    // just over 150, so it does not depend on the exact distance.
    world.FingerMove(0, {from.x - 25.0f * i, from.y});
    world.Step();
  }
  world.FingerUp(0);
  world.Advance(1.0);
  EXPECT_LT(content->anchoredPosition.x, -150.0f);
  EXPECT_EQ(Sounds()->playCount(), 0) << "a drag is not a click on a launcher";
}

TEST_F(GalleryScene, SwitchesToTheToysAndBack) {
  Tap(world, kPage + "ToToys");
  world.Step();
  // Asserted because the next tap needs a panel that belongs to the toys scene.
  ASSERT_EQ(world.engine().activeScene()->name(), "Toys");
  Tap(world, "Canvas/Panel/BackToGallery");
  world.Step();
  EXPECT_EQ(world.engine().activeScene()->name(), "Gallery");
}

// The page of cards is scaled to fit whole on screens of other shapes, centred.
class GalleryOnScreen : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(GalleryOnScreen, EveryCardIsOnScreen) {
  auto [w, h] = GetParam();
  auto o = RealContent();
  o.screenWidth = w;
  o.screenHeight = h;
  TestWorld world(o);
  world.LoadScene("Gallery");
  world.Step();
  GameObject* page = Need("Canvas/Page");
  // Only the page's direct children are measured; half a pixel of rounding is allowed at each
  // edge.
  for (engine::Transform* card : page->transform()->children()) {
    Vector2 c[4];
    card->gameObject()->rectTransform()->GetWorldCorners(c);
    EXPECT_GE(c[0].x, -0.5f) << card->name();
    EXPECT_GE(c[0].y, -0.5f) << card->name();
    EXPECT_LE(c[2].x, w + 0.5f) << card->name();
    EXPECT_LE(c[2].y, h + 0.5f) << card->name();
  }
  Vector2 c[4];
  page->rectTransform()->GetWorldCorners(c);
  bool fillsWidth = std::abs(c[2].x - c[0].x - static_cast<float>(w)) < 1;
  bool fillsHeight = std::abs(c[2].y - c[0].y - static_cast<float>(h)) < 1;
  // One side touching is enough, as a page scaled evenly rarely matches both. A 16:10 page on 1920
  // by 1080 would fill the height and be 1728 wide.
  EXPECT_TRUE(fillsWidth || fillsHeight) << "as large as fits";
  EXPECT_NEAR((c[0].x + c[2].x) / 2, w / 2.0f, 1.0f);
  EXPECT_NEAR((c[0].y + c[2].y) / 2, h / 2.0f, 1.0f);
}

// From 4:3 to wider than 2:1, so the page is tried on both squarer and longer screens.
INSTANTIATE_TEST_SUITE_P(Shapes, GalleryOnScreen,
                         ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 800}, std::pair{1024, 768},
                                           std::pair{2340, 1080}));

}  // namespace
}  // namespace bramblet::gallery::test
