// Texture pixels on the CPU and their lazy upload: a change shows in the next frame's drawing
// only once it is marked, and a marked rectangle uploads only that rectangle; a texture that can
// make its pixels again lets go of them once uploaded.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_uploader.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

TEST(TexturePixels, RoundTripAndBounds) {
  Texture t(3, 2);
  EXPECT_EQ(t.GetPixel(1, 1), Color::clear()) << "new textures are transparent";
  t.SetPixel(2, 1, {1.0f, 0.5f, 0.25f, 0.75f});
  const std::uint8_t* p = t.pixels().Pixel(2, 1);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 127) << "bytes truncate";
  EXPECT_EQ(p[2], 63);
  EXPECT_EQ(p[3], 191);
  EXPECT_EQ(t.GetPixel(2, 1), Color::FromBytes(255, 127, 63, 191));

  const std::uint64_t v = t.version();
  t.SetPixel(3, 0, Color::white());
  t.SetPixel(-1, 0, Color::white());
  EXPECT_EQ(t.version(), v) << "outside the texture: nothing";
  EXPECT_EQ(t.GetPixel(0, 2), Color::clear());

  std::vector<std::uint8_t> wrong(3 * 2 * 4 - 1, 9);
  EXPECT_FALSE(t.SetPixels(wrong));
  EXPECT_EQ(t.pixels().Pixel(2, 1)[1], 127);
  std::vector<std::uint8_t> all(3 * 2 * 4, 9);
  EXPECT_TRUE(t.SetPixels(all));
  EXPECT_EQ(t.GetPixel(2, 1), Color::FromBytes(9, 9, 9, 9));
  EXPECT_GT(t.version(), v);
}

TEST(TexturePixels, AnImageWithAWrongBufferBecomesTransparent) {
  Bitmap broken;
  broken.width = 4;
  broken.height = 4;
  broken.rgba.resize(10);
  Texture t(std::move(broken));
  EXPECT_EQ(t.pixels().rgba.size(), 4u * 4 * 4);
}

// A 2 x 2 texture drawn 200 pixels wide in the middle of a 1280 x 800 screen.
class Upload : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* cam = GameObject::Create("Cam");
    Camera* c = cam->AddComponent<Camera>();
    c->orthographicSize = 4;
    c->backgroundColor = Color::black();
    cam->transform()->SetPosition({0, 0, -10});
    texture = std::make_shared<Texture>(SolidImage(2, 2, 255, 0, 0));
    texture->filterMode = FilterMode::Point;
    auto* sr = GameObject::Create("Pic")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(texture, {0.5f, 0.5f}, 1.0f);  // one texel per world unit
    world.Step();
  }
  TestWorld world{{.drawEveryFrame = true}};
  std::shared_ptr<Texture> texture;
};

TEST_F(Upload, AChangedPixelShowsInTheNextFrameOnceMarked) {
  EXPECT_EQ(At(Screen(), 590, 350), kRed);  // top-left texel
  EXPECT_EQ(At(Screen(), 690, 450), kRed);  // bottom-right texel

  // Written through pixels() without Apply: the uploaded copy is kept.
  std::uint8_t* p = texture->pixels().Pixel(0, 0);
  p[0] = 0, p[2] = 255;
  world.Step();
  EXPECT_EQ(At(Screen(), 590, 350), kRed);

  texture->Apply();
  world.Step();
  EXPECT_EQ(At(Screen(), 590, 350), kBlue);
  EXPECT_EQ(At(Screen(), 690, 350), kRed);

  texture->SetPixel(1, 1, {0, 1, 0, 1});  // SetPixel marks its pixel itself
  world.Step();
  EXPECT_EQ(At(Screen(), 690, 450), kGreen);
  EXPECT_EQ(At(Screen(), 590, 350), kBlue);
}

TEST_F(Upload, OnlyTheMarkedRectangleIsSentAndUnchangedTexturesAreNotSentAgain) {
  TextureUploader* up = Render().uploader();
  ASSERT_NE(up, nullptr);
  auto big = std::make_shared<Texture>(SolidImage(256, 128, 0, 0, 255));
  auto* sr = GameObject::Create("Big")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(big, {0.5f, 0.5f}, 100.0f);
  world.Step();
  up->uploadedBytes = 0;
  world.Step();
  EXPECT_EQ(up->uploadedBytes, 0u) << "nothing changed";

  big->ApplyRegion(10, 20, 4, 3);
  big->ApplyRegion(12, 21, 5, 1);  // the union is 7 x 3
  big->ApplyRegion(250, 120, 50, 50);  // clipped to 6 x 8: the union becomes 246 x 108
  world.Step();
  EXPECT_EQ(up->uploadedBytes, 246u * 108 * 4);

  up->uploadedBytes = 0;
  big->SetPixel(5, 5, Color::white());
  world.Step();
  EXPECT_EQ(up->uploadedBytes, 4u);
  big->Apply();
  up->uploadedBytes = 0;
  world.Step();
  EXPECT_EQ(up->uploadedBytes, 256u * 128 * 4);
}

TEST_F(Upload, ATextureDestroyedAfterDrawingReleasesItsCopy) {
  TextureUploader* up = Render().uploader();
  const std::size_t before = up->textureCount();
  {
    auto temp = std::make_shared<Texture>(SolidImage(4, 4, 0, 255, 0));
    auto* sr = GameObject::Create("Temp")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(temp, {0.5f, 0.5f}, 100.0f);
    world.Step();
    EXPECT_EQ(up->textureCount(), before + 1);
    Destroy(sr->gameObject());
    world.Step();
  }
  EXPECT_EQ(up->textureCount(), before);
}

TEST_F(Upload, AResizedScreenRedrawsWithEveryTextureUploadedAgain) {
  world.engine().SetScreenSize(640, 400);
  world.Step();
  Bitmap screen = Screen();
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.height, 400);
  // Size 4 on 400 pixels: 50 pixels per unit; the 2 x 2 sprite spans 270..370 x 150..250.
  EXPECT_EQ(At(screen, 280, 160), kRed);
  EXPECT_EQ(At(screen, 260, 160), kBlack);
}

// A texture whose pixels come from a source that counts its calls (as a picture file would).
class Releasable : public Upload {
 protected:
  void SetUp() override {
    Upload::SetUp();
    source = std::make_shared<Texture>(SolidImage(2, 2, 0, 0, 255));
    source->filterMode = FilterMode::Point;
    source->SetPixelSource([this](Bitmap& out, std::string& error) {
      ++made;
      if (gone) {
        error = "gone";
        return false;
      }
      out = SolidImage(2, 2, 0, 0, 255);
      return true;
    });
    auto* sr = GameObject::Create("Released")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(source, {0.5f, 0.5f}, 1.0f);
    sr->transform()->SetPosition({-3, 0, 0});  // left of the red one: 290..390 x 350..450
    world.Step();
  }
  std::shared_ptr<Texture> source;
  int made = 0;
  bool gone = false;
};

TEST_F(Releasable, ItsPixelsGoOnceUploadedAndComeBackWhenRead) {
  EXPECT_FALSE(source->pixelsResident());
  EXPECT_TRUE(texture->pixelsResident()) << "no source: the CPU copy is the only one";
  EXPECT_EQ(At(Screen(), 300, 360), kBlue);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(source->width(), 2);
  EXPECT_EQ(source->height(), 2);

  const std::uint64_t released = Texture::ReleasedBytesTotal();
  EXPECT_EQ(source->GetPixel(1, 1), Color::FromBytes(0, 0, 255, 255));
  EXPECT_EQ(made, 1);
  const Texture& view = *source;
  EXPECT_EQ(view.pixels().rgba, SolidImage(2, 2, 0, 0, 255).rgba);
  EXPECT_EQ(made, 1) << "made once, kept while not uploaded again";
  world.Step();
  EXPECT_TRUE(source->pixelsResident()) << "nothing changed: no upload, nothing to let go";
  EXPECT_EQ(Texture::ReleasedBytesTotal(), released);
}

TEST_F(Releasable, ANewRendererGetsThePixelsMadeAgain) {
  world.engine().SetScreenSize(640, 400);
  world.Step();
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(source->pixelsResident());
  EXPECT_EQ(At(Screen(), 280 - 150, 160), kBlue);  // 50 pixels a unit: 3 units left is 150
}

TEST_F(Releasable, WrittenPixelsAreKeptFromThenOn) {
  source->SetPixel(0, 0, Color::white());
  EXPECT_FALSE(source->hasPixelSource());
  world.Step();
  EXPECT_TRUE(source->pixelsResident());
  EXPECT_EQ(At(Screen(), 300, 360), kWhite);
  EXPECT_EQ(At(Screen(), 380, 440), kBlue);
  world.Step();
  EXPECT_EQ(source->GetPixel(0, 0), Color::white());
  EXPECT_EQ(made, 1);
}

// Before a scene is built the renderer drops its copies of textures the CPU holds whole; they
// are uploaded again when next drawn. A released texture keeps its copy (it has no other).
TEST_F(Releasable, ASceneLoadDropsTheCopiesOfTexturesTheCpuHoldsWhole) {
  TextureUploader* up = Render().uploader();
  ASSERT_NE(texture->backendHandle, nullptr);
  ASSERT_NE(source->backendHandle, nullptr);
  world.WriteContent("scenes/Next.json", SceneText({CameraObject("Main Camera", 0, 0, 4)}));
  world.LoadScene("Next");
  EXPECT_EQ(texture->backendHandle, nullptr);
  EXPECT_NE(source->backendHandle, nullptr);
  EXPECT_FALSE(source->pixelsResident());

  auto* sr = GameObject::Create("Again")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Create(texture, {0.5f, 0.5f}, 1.0f);
  up->uploadedBytes = 0;
  world.Step();
  EXPECT_EQ(up->uploadedBytes, 2u * 2 * 4) << "uploaded again, whole";
  EXPECT_EQ(At(Screen(), 590, 350), kRed);
  EXPECT_EQ(made, 0);
}

TEST_F(Releasable, ASourceThatFailsGivesTransparentPixelsOfTheSameSize) {
  gone = true;
  Log::Capture log;
  EXPECT_EQ(source->GetPixel(1, 1), Color::clear());
  EXPECT_EQ(source->pixels().rgba.size(), 2u * 2 * 4);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be made again")) << log.Text();
}

}  // namespace
}  // namespace engine::test
