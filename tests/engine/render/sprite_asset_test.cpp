// Pictures from content: SVG sprites rasterised at the surface's content scale yet drawn at
// their authored world size, sidecar settings, PNG sprites and textures.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/render/content_scale.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_util.h"

namespace engine::test {
namespace {

// Checks how pictures in content become sprites and textures, from the raster scale chosen for a
// screen height to the geometry of a finished sprite. Most tests write picture files, some with a
// .sprite.json sidecar, into a TestWorld, load them directly or through a scene, and then inspect
// the asset or the drawn screen. The world's screen height matters throughout, because it sets the
// scale SVG sprites are rasterised at. Later tests cover the asset cache, pixels dropped after
// upload and made again on demand, and failed loads.
TEST(ContentScale, StepsOfAQuarterBetweenHalfAndTwo) {
  // Height over 1080, rounded to the nearest quarter and held between 0.5 and 2: 1440 gives 1.33
  // and so 1.25, 1500 gives 1.39 and so 1.5. A height of 0 gives 1 instead of the lower limit.
  const std::pair<int, float> cases[] = {{1080, 1.0f}, {800, 0.75f}, {540, 0.5f}, {200, 0.5f},  {1300, 1.25f},
                                         {1440, 1.25f}, {1500, 1.5f}, {2160, 2.0f}, {5000, 2.0f}, {0, 1.0f}};
  for (auto [height, scale] : cases) EXPECT_FLOAT_EQ(ContentScaleForSurfaceHeight(height), scale) << height;
}

struct SizeCase {
  int screenW, screenH;
  float scale;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.screenW << "x" << c.screenH; }

class SvgSprite : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgSprite, DrawsAtItsAuthoredWorldSizeWhateverTheRasterScale) {
  const SizeCase& c = GetParam();
  TestWorld world({.screenWidth = c.screenW, .screenHeight = c.screenH});
  world.WriteContent("pictures/wide.svg", SolidSvg(200, 100, "#00ff00"));
  // A camera showing 100 screen pixels per world unit at every screen height.
  world.WriteContent("scenes/Svg.json",
                     SceneText({CameraObject("Main Camera", 0, 0, c.screenH / 200.0f),
                                R"({"name": "Pic", "components": [{"type": "SpriteRenderer", "sprite": "pictures/wide"}]})"}));
  world.LoadScene("Svg");
  auto sprite = world.Find("Pic")->GetComponent<SpriteRenderer>()->sprite;
  ASSERT_NE(sprite, nullptr);
  // At scale 0.75 the texture is 150 x 75 and pixels per unit drops to 75, so the sprite still
  // measures 2 x 1 units.
  EXPECT_EQ(sprite->texture()->width(), static_cast<int>(std::lround(200 * c.scale)));
  EXPECT_EQ(sprite->texture()->height(), static_cast<int>(std::lround(100 * c.scale)));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100 * c.scale);
  EXPECT_NEAR(sprite->worldSize().x, 2.0f, 1e-4);
  // Allows half a raster pixel in world units, since the texture's height is a whole number of
  // pixels.
  EXPECT_NEAR(sprite->worldSize().y, 1.0f, 0.5f / (100 * c.scale));
  // Stays in the document's own pixels and does not follow the raster scale.
  EXPECT_EQ(sprite->authoredSize, (Vector2{200, 100}));
  EXPECT_EQ(sprite->name, "wide");

  world.Step();
  Bitmap screen = Screen();
  const int cx = c.screenW / 2, cy = c.screenH / 2;
  // The sprite reaches 100 pixels to each side and 50 up and down. Sampling 3 pixels either side
  // of an edge keeps clear of pixels blended along it.
  EXPECT_EQ(At(screen, cx - 97, cy), kGreen);
  EXPECT_EQ(At(screen, cx + 97, cy), kGreen);
  EXPECT_EQ(At(screen, cx - 103, cy), kBlack);
  EXPECT_EQ(At(screen, cx + 103, cy), kBlack);
  EXPECT_EQ(At(screen, cx, cy - 47), kGreen);
  EXPECT_EQ(At(screen, cx, cy + 47), kGreen);
  EXPECT_EQ(At(screen, cx, cy - 53), kBlack);
  EXPECT_EQ(At(screen, cx, cy + 53), kBlack);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SvgSprite,
                         ::testing::Values(SizeCase{1920, 1080, 1.0f}, SizeCase{1280, 800, 0.75f},
                                           SizeCase{960, 540, 0.5f}, SizeCase{2048, 1536, 1.5f}));

TEST(SpriteSidecar, GivesPivotPixelsPerUnitBorderAndRasterOptions) {
  TestWorld world({.screenWidth = 1920, .screenHeight = 1080});
  world.WriteContent("pictures/panel.svg", SolidSvg(200, 100, "#ff0000"));
  // The sidecar is matched by the picture's path, and its border values start with left, bottom,
  // right. At height 1080 the scale is 1, so the numbers arrive unchanged.
  world.WriteContent("pictures/panel.sprite.json",
                     R"({"pivot": [0, 0], "pixelsPerUnit": 50, "border": [10, 5, 20, 0], "filterMode": "Point"})");
  world.WriteContent("scenes/Panel.json",
                     SceneText({CameraObject("Main Camera", 0, 0, 5.4f),
                                R"({"name": "Pic", "components": [{"type": "SpriteRenderer", "sprite": "pictures/panel"}]})"}));
  world.LoadScene("Panel");
  auto sprite = world.Find("Pic")->GetComponent<SpriteRenderer>()->sprite;
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->pivot(), (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 50);
  // 200 x 100 pixels at 50 per unit.
  EXPECT_EQ(sprite->worldSize(), (Vector2{4, 2}));
  EXPECT_EQ(sprite->border.left, 10);
  EXPECT_EQ(sprite->border.bottom, 5);
  EXPECT_EQ(sprite->border.right, 20);
  EXPECT_EQ(sprite->texture()->filterMode, FilterMode::Point);
  world.Step();
  // 100 pixels per unit; the sprite spans world x 0..4, y 0..2 from the screen's centre.
  Bitmap screen = Screen();
  // Pivot (0, 0) puts the bottom left corner on the object, so the sprite extends right and up.
  // Screen rows count downwards, which is why up is 540 minus something.
  EXPECT_EQ(At(screen, 960 + 5, 540 - 5), kRed);
  EXPECT_EQ(At(screen, 960 + 395, 540 - 195), kRed);
  EXPECT_EQ(At(screen, 960 - 5, 540 - 5), kBlack);
  EXPECT_EQ(At(screen, 960 + 5, 540 + 5), kBlack);

  // The border follows the raster scale, like the rect.
  TestWorld small({.screenWidth = 960, .screenHeight = 540});
  small.WriteContent("pictures/panel.svg", SolidSvg(200, 100, "#ff0000"));
  small.WriteContent("pictures/panel.sprite.json", R"({"border": [10, 5, 20, 0]})");
  auto half = Assets::Load<Sprite>("pictures/panel");
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->border.left, 5);
  EXPECT_EQ(half->border.right, 10);
}

TEST(SpriteSidecar, ADamagedSidecarIsLoggedAndIgnored) {
  TestWorld world({.screenWidth = 1920, .screenHeight = 1080});
  // In order: broken JSON, a wrong type, a value out of range, too few numbers, an unknown name,
  // and valid JSON that is not an object.
  const char* damaged[] = {"{not json", R"({"pivot": 3})", R"({"pixelsPerUnit": 0})", R"({"border": [1, 2]})",
                           R"({"filterMode": "Blurry"})", R"([1, 2])"};
  int i = 0;
  for (const char* text : damaged) {
    // A fresh name per case, so the cache cannot hand back the sprite of an earlier one.
    std::string name = "pictures/p" + std::to_string(i++);
    world.WriteContent(name + ".svg", SolidSvg(100, 100, "#ff0000"));
    world.WriteContent(name + ".sprite.json", text);
    // Made anew for each case, so a warning from one cannot satisfy the check of the next.
    Log::Capture log;
    auto s = Assets::Load<Sprite>(name);
    ASSERT_NE(s, nullptr) << text;
    EXPECT_EQ(s->pivot(), (Vector2{0.5f, 0.5f})) << text;
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100) << text;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "using defaults")) << text;
  }
}

TEST(SpriteSidecar, AntialiasOffGivesOnlyTheDocumentsColours) {
  TestWorld world({.screenWidth = 1920, .screenHeight = 1080});
  const std::string circle =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="27" fill="#ff0000"/></svg>)";
  world.WriteContent("pictures/soft.svg", circle);
  world.WriteContent("pictures/hard.svg", circle);
  world.WriteContent("pictures/hard.sprite.json", R"({"antialias": false})");
  // Collects the distinct alpha values; pixels are four bytes with alpha last, hence the start at
  // 3 and the step of 4.
  auto alphas = [](const Texture& t) {
    std::set<int> a;
    for (std::size_t i = 3; i < t.pixels().rgba.size(); i += 4) a.insert(t.pixels().rgba[i]);
    return a;
  };
  auto soft = Assets::Load<Texture>("pictures/soft");
  auto hard = Assets::Load<Texture>("pictures/hard");
  ASSERT_NE(soft, nullptr);
  ASSERT_NE(hard, nullptr);
  // Smoothing leaves partly covered pixels along the circle's edge, so more values than 0 and 255
  // appear. Both pictures are loaded as Texture, so the sidecar's antialias setting must apply
  // there too.
  EXPECT_GT(alphas(*soft).size(), 2u);
  EXPECT_EQ(alphas(*hard), (std::set<int>{0, 255}));
}

TEST(PictureAssets, PngSpritesAndTexturesKeepTheirPixels) {
  TestWorld world;  // content scale 0.75: bitmaps are not rescaled
  Bitmap img = SolidImage(30, 20, 10, 200, 30);
  // One odd pixel in a corner makes a flipped or mirrored picture differ from the source.
  img.Pixel(0, 0)[0] = 250;
  world.WriteContent("pictures/bits.png", PngText(img));
  auto sprite = Assets::Load<Sprite>("pictures/bits");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 30, 20}));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
  EXPECT_EQ(sprite->texture()->pixels().rgba, img.rgba);
  auto texture = Assets::Load<Texture>("pictures/bits");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->pixels().rgba, img.rgba);
  EXPECT_EQ(texture->name, "bits");

  // An SVG texture is rasterised at its own size, whatever the screen.
  world.WriteContent("pictures/line.svg", SolidSvg(64, 32, "#000000"));
  // The screen's scale is 0.75 here, so a sprite of this file would be 48 x 24; loaded as a
  // texture it stays 64 x 32.
  auto svgTexture = Assets::Load<Texture>("pictures/line");
  ASSERT_NE(svgTexture, nullptr);
  EXPECT_EQ(svgTexture->width(), 64);
  EXPECT_EQ(svgTexture->height(), 32);
}

// A released asset is no longer the cache's: it lives while someone holds it, the next load
// reads the file again, and other assets (also the same file as another type) stay cached.
TEST(PictureAssets, AReleasedAssetIsReadAfreshAndFreedWithItsLastHolder) {
  TestWorld world;
  world.WriteContent("pictures/bits.png", PngText(SolidImage(4, 2, 10, 200, 30)));
  world.WriteContent("pictures/other.png", PngText(SolidImage(2, 2, 1, 2, 3)));
  auto first = Assets::Load<Sprite>("pictures/bits");
  const auto other = Assets::Load<Sprite>("pictures/other");
  const auto asTexture = Assets::Load<Texture>("pictures/bits");
  ASSERT_TRUE(first && other && asTexture);
  // Holds no ownership, so it can tell when the sprite is really freed.
  const std::weak_ptr<Sprite> firstLeft = first;

  Assets::Release(first.get());
  Assets::Release(nullptr);  // nothing
  EXPECT_EQ(firstLeft.lock(), first) << "still held here";
  const auto again = Assets::Load<Sprite>("pictures/bits");
  ASSERT_NE(again, nullptr);
  // `first` is still alive here, so its address cannot have been reused and different pointers do
  // mean a second object.
  EXPECT_NE(again, first) << "read afresh";
  EXPECT_EQ(again->texture()->pixels().rgba, first->texture()->pixels().rgba);
  EXPECT_EQ(Assets::Load<Sprite>("pictures/other"), other);
  // The same path loaded as Texture is a separate cache entry, which releasing the Sprite must
  // leave alone.
  EXPECT_EQ(Assets::Load<Texture>("pictures/bits"), asTexture);
  // Drops the last holder; if the cache had kept a reference, the weak pointer would not expire.
  first.reset();
  EXPECT_TRUE(firstLeft.expired());
}

// Pictures read from files are made again exactly as first read once the renderer has their
// pixels: an SVG at the raster scale it was first drawn at, a PNG as decoded.
TEST(PictureAssets, UploadedPicturesLetGoOfTheirPixelsAndMakeTheSameOnesAgain) {
  TestWorld world{{.drawEveryFrame = true}};
  world.WriteContent("pictures/wide.svg", SolidSvg(200, 100, "#00ff00"));
  Bitmap img = SolidImage(30, 20, 10, 200, 30);
  img.Pixel(3, 4)[1] = 7;
  world.WriteContent("pictures/bits.png", PngText(img));
  world.WriteContent("scenes/Pics.json",
                     SceneText({CameraObject("Main Camera", 0, 0, 4),
                                R"({"name": "Svg", "components": [{"type": "SpriteRenderer", "sprite": "pictures/wide"}]})",
                                R"({"name": "Png", "components": [{"type": "SpriteRenderer", "sprite": "pictures/bits"}]})"}));
  world.LoadScene("Pics");
  const char* names[] = {"Svg", "Png"};
  std::vector<std::uint8_t> first[2];
  for (int i = 0; i < 2; ++i) {
    auto sprite = world.Find(names[i])->GetComponent<SpriteRenderer>()->sprite;
    ASSERT_NE(sprite, nullptr) << names[i];
    ASSERT_TRUE(sprite->texture()->hasPixelSource()) << names[i];
    // Copied before the step, because drawing uploads the pixels and lets them go. as_const picks
    // the read-only pixels().
    first[i] = std::as_const(*sprite->texture()).pixels().rgba;
  }
  world.Step();
  for (int i = 0; i < 2; ++i) {
    const Texture& texture = *world.Find(names[i])->GetComponent<SpriteRenderer>()->sprite->texture();
    EXPECT_FALSE(texture.pixelsResident()) << names[i];
    // Read before pixels() is called, since that call makes the dropped pixels again and raises
    // the count by one.
    const std::uint64_t made = Texture::RemadeCount();
    EXPECT_EQ(texture.pixels().rgba, first[i]) << names[i];
    EXPECT_EQ(Texture::RemadeCount(), made + 1) << names[i];
  }
  // 200 * 0.75 = 150, so the remade SVG kept the raster size it was first drawn at.
  EXPECT_EQ(world.Find("Svg")->GetComponent<SpriteRenderer>()->sprite->texture()->width(), 150);  // scale 0.75
}

TEST(PictureAssets, BrokenPicturesFailWithAMessage) {
  TestWorld world;
  world.WriteContent("pictures/bad.png", "not a png at all");
  world.WriteContent("pictures/bad2.svg", "<svg");
  // Well-formed, but with no width, height or viewBox there is no size to rasterise at.
  world.WriteContent("pictures/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)");
  for (const char* path : {"pictures/bad", "pictures/bad2", "pictures/nosize", "pictures/missing"}) {
    // A new string per path, so a message left by an earlier failure cannot pass the check.
    std::string error;
    EXPECT_EQ(Assets::Load<Sprite>(path, &error), nullptr) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
}

TEST(SpriteGeometry, RectPivotBoundsAndUv) {
  auto tex = std::make_shared<Texture>(200, 100);
  // Rect in texture pixels with the origin at the bottom left: the top-right quarter.
  auto s = Sprite::Create(tex, Rect{100, 50, 100, 50}, {0.25f, 1.0f}, 50);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->worldSize(), (Vector2{2, 1}));
  // The pivot is a fraction of the 2 x 1 size: left is -0.25 * 2 = -0.5 and bottom is -1 * 1 = -1.
  EXPECT_EQ(s->bounds(), (Rect{-0.5f, -1, 2, 1}));
  EXPECT_EQ(s->uv(), (Rect{0.5f, 0, 0.5f, 0.5f})) << "uv rows run down from the top";
  auto bottomLeft = Sprite::Create(tex, Rect{0, 0, 50, 25});
  // The rect's top is at 25 of 100 from the bottom, which is 0.75 down from the top.
  EXPECT_EQ(bottomLeft->uv(), (Rect{0, 0.75f, 0.25f, 0.25f}));
  auto clipped = Sprite::Create(tex, Rect{150, -10, 100, 40}, {0.5f, 0.5f}, -3);
  // x runs from 150 to 250 and is cut at the texture's 200, leaving 50; y runs from -10 to 30 and
  // is cut at 0, leaving 30.
  EXPECT_EQ(clipped->rect(), (Rect{150, 0, 50, 30}));
  // A pixels-per-unit value of -3 is replaced by the default of 100.
  EXPECT_FLOAT_EQ(clipped->pixelsPerUnit(), 100);
  Log::Capture log;
  EXPECT_EQ(Sprite::Create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test
