// Drawing into a window (SDL's dummy video driver: a real window renderer without a display).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

// Reads the frame back from an end-of-frame routine: after drawing, before the present.
class FrameReader : public Component {
 public:
  Bitmap frame;
  bool read = false;
  void Start() override { StartCoroutine(Read()); }
  Routine Read() {
    co_await EndOfFrame{};
    read = RenderSystem::Current()->ReadPixels(frame);
  }
};

class WindowDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    window = SDL_CreateWindow("render test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    if (!window) GTEST_SKIP() << "no window: " << SDL_GetError();
  }
  void TearDown() override {
    if (RenderSystem* r = RenderSystem::Current()) r->DetachWindow();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  TestWorld world;  // 1280 x 800 until the window is attached
  SDL_Window* window = nullptr;
};

TEST_F(WindowDrawing, TheEngineTakesTheWindowsSizeAndDrawsIntoIt) {
  ASSERT_TRUE(Render().AttachWindow(window));
  EXPECT_TRUE(Render().hasWindow());
  EXPECT_EQ(world.engine().screenWidth(), 320);
  EXPECT_EQ(world.engine().screenHeight(), 200);

  Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->orthographicSize = 1;  // 100 pixels per unit on 200 pixels
  cam->backgroundColor = Color::black();
  auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(std::make_shared<Texture>(SolidImage(50, 50, 0, 255, 0)), {0.5f, 0.5f}, 100);
  auto* reader = GameObject::Create("Reader")->AddComponent<FrameReader>();
  world.Step();
  ASSERT_TRUE(reader->read);
  EXPECT_EQ(reader->frame.width, 320);
  EXPECT_EQ(At(reader->frame, 160, 100), kGreen);
  EXPECT_EQ(At(reader->frame, 160, 140), kBlack);

  // Back to the offscreen surface: textures are uploaded again to the new renderer.
  Render().DetachWindow();
  EXPECT_FALSE(Render().hasWindow());
  world.Step();
  Bitmap offscreen = Screen();
  EXPECT_EQ(offscreen.width, 320);
  EXPECT_EQ(At(offscreen, 160, 100), kGreen);
}

}  // namespace
}  // namespace engine::test
