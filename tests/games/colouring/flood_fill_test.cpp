// The fill service as the colouring screen uses it: requests that are dropped, the one-frame
// delay, runs in request order, and what a finished run leaves behind (history, sound, upload).
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/store/settings.h"
#include "kit/tessera_audio_clips.h"
#include "kit/tessera_audio_sources.h"
#include "tests/games/colouring/colouring_world.h"

namespace Tintwell::test {
namespace {

using FloodFillTest = ColouringWorld;

TEST_F(FloodFillTest, DropsEqualColoursAndOldColoursOutsideTheAllowedList) {
  engine::Image* image = ImageOf({"..", "rr"});
  auto texture = image->sprite->texture();
  ShapesManager* manager = MakeManager({AlbumOf(1)});
  struct Drop {
    const char* what;
    Color32 newColor, oldColor;
  } drops[] = {{"equal colours", kWhite, kWhite}, {"red is not allowed yet", kBlue, kRed},
               {"the outline colour is never allowed", kBlue, kOutline}};
  for (const Drop& d : drops) {
    fill->Fill(texture, {0, 1}, d.newColor, d.oldColor, true, false);
    EXPECT_EQ(fill->pendingRuns(), 0) << d.what;
  }
  world.Step();
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"..", "rr"}));
  EXPECT_TRUE(manager->albums[0].shapes[0].history.elements.empty());

  // A brush colour appended by the screen makes its regions fillable.
  fill->allowedColors.push_back(kRed);
  fill->Fill(texture, {0, 1}, engine::Color(0, 0, 1, 1), engine::Color(1, 0, 0, 1), false, false);
  world.Step();
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"..", "bb"}));
}

TEST_F(FloodFillTest, PixelsChangeOneFrameLaterInRequestOrderAndAreMarkedForUpload) {
  engine::Image* image = ImageOf({"..#", "..#"});
  auto texture = image->sprite->texture();
  fill->allowedColors.push_back(kRed);
  const auto version = texture->version();
  fill->Fill(texture, {0, 0}, kRed, kWhite, false, false);
  fill->Fill(texture, {1, 1}, kBlue, kRed, false, false);  // sees the first run's red
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"..#", "..#"})) << "nothing changes at the request";
  EXPECT_EQ(fill->pendingRuns(), 2);
  world.Step();
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"bb#", "bb#"}));
  EXPECT_EQ(fill->pendingRuns(), 0);
  EXPECT_GT(texture->version(), version);
  int x0, y0, x1, y1;
  ASSERT_TRUE(texture->DirtyRegion(x0, y0, x1, y1) || texture->dirtyAll());
}

// A fill whose first span meets twenty thousand separate runs below it queues a seed for each
// at once; the service gives that storage back after the run instead of keeping it.
TEST_F(FloodFillTest, AQueueGrownByAnUnusualRegionIsNotKept) {
  const int w = 40000;
  std::vector<std::string> rows = {std::string(w, '.'), std::string(w, '.'), std::string(w, '.')};
  for (int x = 1; x < w; x += 2) rows[1][static_cast<std::size_t>(x)] = '#';
  engine::Image* image = ImageOf(rows);
  fill->Fill(image->sprite->texture(), {0, 0}, kRed, kWhite, false, false);
  world.Step();
  EXPECT_EQ(RowsOf(image)[2], std::string(w, 'r'));
  EXPECT_LE(fill->queueCapacity(), FloodFill::kKeptQueueSeeds);
  // An ordinary fill afterwards still works with the fresh queue.
  engine::Image* small = ImageOf({"..#", "#.."});
  fill->Fill(small->sprite->texture(), {0, 0}, kRed, kWhite, false, false);
  world.Step();
  EXPECT_EQ(RowsOf(small), (std::vector<std::string>{"rr#", "#rr"}));
}

TEST_F(FloodFillTest, ARunRecordsTheFractionalClickPointInTheSelectedShapeAndPops) {
  engine::Settings::SetInt("SoundOn", 1);
  ShapesManager* manager = MakeManager({AlbumOf(1), AlbumOf(3)}, 1);
  manager->albums[1].lastSelectedShape = 2;
  engine::Image* image = ImageOf({"#..", "#.#"});
  // The seed (0.9, 0.2) truncates to an outline pixel: the scan starts right of it, and the
  // element is recorded all the same.
  fill->Fill(image->sprite->texture(), {0.9f, 0.2f}, kGreen, kWhite, true, true);
  world.Step();
  EXPECT_EQ(RowsOf(image), (std::vector<std::string>{"#gg", "#g#"}));
  const ShapesManager::History& h = manager->albums[1].shapes[2].history;
  ASSERT_EQ(h.elements.size(), 1u);
  EXPECT_EQ(h.pointer, 0);
  EXPECT_EQ(h.elements[0].position.x, 0.9f);
  EXPECT_EQ(h.elements[0].position.y, 0.2f);
  EXPECT_EQ(h.elements[0].newColor, kGreen);
  EXPECT_EQ(h.elements[0].oldColor, kWhite);
  for (const ShapesManager::Album& a : manager->albums)
    for (std::size_t s = 0; s < a.shapes.size(); ++s)
      if (&a.shapes[s].history != &h) {
        EXPECT_TRUE(a.shapes[s].history.elements.empty());
      }

  engine::AudioSource* sfx = Tessera::AudioSources::Instance()->SFXAudioSource();
  ASSERT_NE(sfx, nullptr);
  EXPECT_TRUE(sfx->isPlaying()) << "the popping bubble, as a one-shot on the effects player";
}

TEST_F(FloodFillTest, ARunWithoutHistoryOrSoundLeavesBothAlone) {
  engine::Settings::SetInt("SoundOn", 1);
  ShapesManager* manager = MakeManager({AlbumOf(1)});
  engine::Image* image = ImageOf({"..."});
  fill->Fill(image->sprite->texture(), {1, 0}, kRed, kWhite, false, false);
  world.Step();
  EXPECT_EQ(RowsOf(image), std::vector<std::string>{"rrr"});
  EXPECT_TRUE(manager->albums[0].shapes[0].history.elements.empty());
  EXPECT_FALSE(Tessera::AudioSources::Instance()->SFXAudioSource()->isPlaying());
}

TEST_F(FloodFillTest, ALaterCopyOfTheServiceDestroysItselfAndRunsSurviveASceneChange) {
  engine::GameObject* copy = engine::GameObject::Create("FloodFill2");
  copy->AddComponent<FloodFill>();
  world.Step();
  EXPECT_EQ(FloodFill::Instance(), fill);
  EXPECT_EQ(world.Find("FloodFill2"), nullptr);

  auto texture = std::make_shared<engine::Texture>(Picture({".."}));
  fill->Fill(texture, {0, 0}, kRed, kWhite, false, false);
  world.WriteContent("scenes/Other.json", R"({"version": 1, "kind": "scene", "objects": []})");
  world.LoadScene("Other");
  world.Step();
  EXPECT_EQ(FloodFill::Instance(), fill);
  EXPECT_EQ(Rows(texture->pixels()), std::vector<std::string>{"rr"});
}

}  // namespace
}  // namespace Tintwell::test
