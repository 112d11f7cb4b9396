// Screen capture: the PNG is written at the end of the frame, after everything of that frame
// is drawn, and holds the same pixels the screen shows.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

// Turns the sprite blue and asks for a screenshot in the same Update, and looks for the file
// from an end-of-frame routine (which runs after drawing, before the capture is written).
class Snapper : public Component {
 public:
  std::filesystem::path file;
  SpriteRenderer* target = nullptr;
  bool armed = false;
  bool checkedAtEndOfFrame = false;
  bool existedAtEndOfFrame = true;

  void Update() override {
    if (!armed) return;
    armed = false;
    target->color = {0, 0, 1, 1};
    RenderSystem::Current()->CaptureScreenshot(file);
    StartCoroutine(Check());
  }
  Routine Check() {
    co_await EndOfFrame{};
    checkedAtEndOfFrame = true;
    existedAtEndOfFrame = std::filesystem::exists(file);
  }
};

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->orthographicSize = 4;
    cam->backgroundColor = Color::FromBytes(32, 64, 96);
    auto white = std::make_shared<Texture>(SolidImage(100, 100, 255, 255, 255));
    sprite = GameObject::Create("Pic")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(white, {0.5f, 0.5f}, 100.0f);
    sprite->color = {1, 0, 0, 1};
    snapper = GameObject::Create("Snapper")->AddComponent<Snapper>();
    snapper->target = sprite;
    world.Step();
  }
  TestWorld world;
  SpriteRenderer* sprite = nullptr;
  Snapper* snapper = nullptr;
};

TEST_F(Screenshot, WrittenAtTheEndOfTheFrameWithThatFramesPixels) {
  snapper->file = world.dir() / "shots" / "deeper" / "ScreenShot-test.png";  // folders made as needed
  snapper->armed = true;
  world.Step();
  EXPECT_TRUE(snapper->checkedAtEndOfFrame);
  EXPECT_FALSE(snapper->existedAtEndOfFrame) << "not before the end of the frame";
  ASSERT_TRUE(std::filesystem::exists(snapper->file));

  Bitmap png;
  std::string error;
  ASSERT_TRUE(LoadImageFile(snapper->file, png, &error)) << error;
  ASSERT_EQ(png.width, 1280);
  ASSERT_EQ(png.height, 800);
  EXPECT_EQ(At(png, 640, 400), kBlue) << "the colour set in the capturing frame";
  EXPECT_EQ(At(png, 10, 10), (Rgb{32, 64, 96}));
  EXPECT_EQ(png.Pixel(10, 10)[3], 255);
  EXPECT_EQ(png.rgba, Screen().rgba) << "the file holds exactly the screen";

  // One request, one file: the next frame writes nothing new.
  std::filesystem::remove(snapper->file);
  world.Step();
  EXPECT_FALSE(std::filesystem::exists(snapper->file));
}

TEST_F(Screenshot, AnUnwritablePlaceIsLoggedNotFatal) {
  const auto blocker = world.dir() / "not-a-folder";
  std::ofstream(blocker) << "x";
  Log::Capture log;
  Render().CaptureScreenshot(blocker / "shot.png");
  Render().CaptureScreenshot({});
  world.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not written"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a file name"));
  EXPECT_FALSE(std::filesystem::exists(blocker / "shot.png"));
}

}  // namespace
}  // namespace engine::test
