/*
 * Tests the process-wide FontLibrary: how it starts and stops, which font file each role resolves
 * to, and how opened fonts are shared. State is static, so each test calls Init itself and the
 * fixture shuts the library down afterwards. Folder tests build their own font directory, and log
 * captures check that a problem is reported once rather than on each lookup. The tests expect the
 * Andika and WenQuanYi Micro Hei families to be installed on the system.
 */
#include "engine/text/font_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/log/log.h"
#include "engine/text/text_rasterizer.h"

namespace engine {
namespace {

class FontLibraryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The library goes down before its font folder is deleted. Tests that already called Shutdown
    // are fine, as a repeated call does nothing more.
    FontLibrary::Shutdown();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // Call this once per test at most: dir_ remembers a single directory, and TearDown removes only
  // that one.
  std::filesystem::path TempDir() {
    char pattern[] = "/tmp/bramblet-fonts-XXXXXX";
    if (!mkdtemp(pattern)) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
    return dir_;
  }
  std::filesystem::path dir_;
};

TEST_F(FontLibraryTest, InitAndShutdownCanRepeatAndInvalidateFonts) {
  // Collects the starting value and three samples per round. A value that came back would shrink
  // the set below 1 + 3 * 3 = 10.
  std::set<std::uint64_t> generations{FontLibrary::Generation()};
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(FontLibrary::Init());
    EXPECT_TRUE(FontLibrary::IsInitialised());
    generations.insert(FontLibrary::Generation());
    ASSERT_NE(FontLibrary::Get(FontRole::Primary, 20), nullptr);
    // Init opens no font by itself; the Get above opened this one.
    EXPECT_EQ(FontLibrary::OpenFontCount(), 1u);
    // Init over a running library starts it afresh.
    ASSERT_TRUE(FontLibrary::Init());
    EXPECT_EQ(FontLibrary::OpenFontCount(), 0u);
    generations.insert(FontLibrary::Generation());
    FontLibrary::Shutdown();
    FontLibrary::Shutdown();
    generations.insert(FontLibrary::Generation());
    EXPECT_FALSE(FontLibrary::IsInitialised());
    EXPECT_EQ(FontLibrary::Get(FontRole::Primary, 20), nullptr);
    // Lookups after Shutdown report nothing instead of serving results from the previous run.
    EXPECT_FALSE(FontLibrary::RoleFace(FontRole::Cjk).has_value());
    EXPECT_EQ(FontLibrary::OpenFontCount(), 0u);
  }
  EXPECT_EQ(generations.size(), 1u + 3u * 3u) << "every Init and Shutdown changes the generation";
}

TEST_F(FontLibraryTest, RolesUseTheChildrensFontAndTheCjkFont) {
  ASSERT_TRUE(FontLibrary::Init());
  const auto primary = FontLibrary::RoleFace(FontRole::Primary);
  ASSERT_TRUE(primary.has_value());
  EXPECT_EQ(primary->family, "Andika");
  EXPECT_EQ(primary->file.filename(), "Andika-Regular.ttf");
  EXPECT_FALSE(primary->synthesiseBold);

  const auto bold = FontLibrary::RoleFace(FontRole::Primary, true);
  ASSERT_TRUE(bold.has_value());
  EXPECT_EQ(bold->file.filename(), "Andika-Bold.ttf");
  EXPECT_FALSE(bold->synthesiseBold) << "a real bold face needs no emboldening";

  const auto cjk = FontLibrary::RoleFace(FontRole::Cjk);
  ASSERT_TRUE(cjk.has_value());
  EXPECT_EQ(cjk->family, "WenQuanYi Micro Hei");
  EXPECT_EQ(cjk->index, 0) << "face 0 of the collection is the proportional one";
  const auto cjkBold = FontLibrary::RoleFace(FontRole::Cjk, true);
  ASSERT_TRUE(cjkBold.has_value());
  EXPECT_TRUE(cjkBold->synthesiseBold) << "the CJK family has no bold face";

  Font* latin = FontLibrary::Get(FontRole::Primary, 24);
  Font* han = FontLibrary::Get(FontRole::Cjk, 24);
  ASSERT_NE(latin, nullptr);
  ASSERT_NE(han, nullptr);
  EXPECT_TRUE(latin->HasGlyph(U'a'));
  EXPECT_FALSE(latin->HasGlyph(U'读'));
  EXPECT_TRUE(han->HasGlyph(U'读'));
}

TEST_F(FontLibraryTest, FolderIsSearchedBeforeTheSystemAndBrokenFilesAreSkipped) {
  ASSERT_TRUE(FontLibrary::Init());
  // The installed font serves as the source for the copy below. The returned face is a value of
  // its own, so its path remains usable after Shutdown.
  const auto system = FontLibrary::FindFamily("Andika");
  ASSERT_TRUE(system.has_value());
  FontLibrary::Shutdown();

  const auto dir = TempDir();
  std::filesystem::create_directories(dir / "nested");
  // The subfolder shows that the search descends, and the changed file name shows that the family
  // is read from the font itself.
  std::filesystem::copy_file(system->file, dir / "nested" / "OurAndika.ttf");
  std::ofstream(dir / "broken.ttf") << "this is not a font";

  // Capturing must begin before Init, because the warning about broken.ttf is logged while the
  // folder is scanned.
  Log::Capture capture;
  ASSERT_TRUE(FontLibrary::Init(dir));
  const auto face = FontLibrary::RoleFace(FontRole::Primary);
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->file, dir / "nested" / "OurAndika.ttf");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "broken.ttf"));
  ASSERT_NE(FontLibrary::Get(*face, 30), nullptr);
  // Families the folder lacks still come from the system.
  const auto cjk = FontLibrary::RoleFace(FontRole::Cjk);
  ASSERT_TRUE(cjk.has_value());
  EXPECT_NE(cjk->file.parent_path(), dir);
}

TEST_F(FontLibraryTest, MissingFamilyIsLoggedOnceAndFallsBack) {
  Log::Capture capture;
  FontLibraryConfig config;
  config.primaryFamily = "Nonexistent Family Qq";
  ASSERT_TRUE(FontLibrary::Init(config));
  EXPECT_FALSE(FontLibrary::FindFamily("Nonexistent Family Qq").has_value());
  const auto face = FontLibrary::RoleFace(FontRole::Primary);
  ASSERT_TRUE(face.has_value());
  EXPECT_FALSE(face->file.empty());

  TextRasterizer text;
  TextImage image;
  // Init, FindFamily, three renders and three direct lookups all meet the missing family, yet the
  // log may name it once.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(text.Render("Still drawn", TextStyle{}, image));
    EXPECT_FALSE(image.fill.Empty());
    FontLibrary::ResolveFamily("Nonexistent Family Qq");
  }
  EXPECT_EQ(capture.Count("Nonexistent Family Qq"), 1u) << capture.Text();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nonexistent Family Qq"));
}

TEST_F(FontLibraryTest, NoFontAtAllFailsInit) {
  Log::Capture capture;
  FontLibraryConfig config;
  // Both the primary family and its fallback have to be missing. cjkFamily keeps its default,
  // which is not enough for Init to succeed.
  config.primaryFamily = "Nonexistent Family Qq";
  config.fallbackFamily = "Nonexistent Fallback Zz";
  EXPECT_FALSE(FontLibrary::Init(config));
  EXPECT_FALSE(FontLibrary::IsInitialised());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no font found"));
}

TEST_F(FontLibraryTest, FontsAreOpenedOncePerFileAndSize) {
  ASSERT_TRUE(FontLibrary::Init());
  Font* a = FontLibrary::Get(FontRole::Primary, 24);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(FontLibrary::Get(FontRole::Primary, 24), a);
  // Looking up by role and by face must reach the same cache entry, so the pointer is equal and
  // the count stays at 1.
  EXPECT_EQ(FontLibrary::Get(*FontLibrary::RoleFace(FontRole::Primary), 24), a);
  EXPECT_EQ(FontLibrary::OpenFontCount(), 1u);
  Font* b = FontLibrary::Get(FontRole::Primary, 25);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(b->PixelSize(), 25);
  // Bold is a separate entry even at the same size: 24, 25 and bold 24 make three open fonts.
  EXPECT_NE(FontLibrary::Get(FontRole::Primary, 24, true), a);
  EXPECT_EQ(FontLibrary::OpenFontCount(), 3u);
  // Valid sizes run from 1 to kMaxPixelSize. A refused size must not leave an entry behind, which
  // the unchanged count confirms.
  for (int bad : {0, -3, Font::kMaxPixelSize + 1}) EXPECT_EQ(FontLibrary::Get(FontRole::Primary, bad), nullptr);
  EXPECT_EQ(FontLibrary::OpenFontCount(), 3u);
}

TEST_F(FontLibraryTest, UnreadableFontFileIsLoggedOnce) {
  ASSERT_TRUE(FontLibrary::Init());
  const auto dir = TempDir();
  std::ofstream(dir / "fake.ttf") << "garbage";
  Log::Capture capture;
  FontFace fake;
  fake.file = dir / "fake.ttf";
  EXPECT_EQ(FontLibrary::Get(fake, 20), nullptr);
  // A size not asked for before, so the single log entry shows that the failure is remembered per
  // file and not per file and size.
  EXPECT_EQ(FontLibrary::Get(fake, 21), nullptr);
  EXPECT_EQ(capture.Count("fake.ttf"), 1u) << capture.Text();
}

}  // namespace
}  // namespace engine
