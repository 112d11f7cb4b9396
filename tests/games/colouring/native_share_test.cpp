// Sharing a screenshot of the colouring screen: the share button (Tintwell.NativeShare) names
// the picture after the local time, captures the screen into the persistent data folder, waits
// for the file and hands it to the host; the older Tintwell.Share with its fixed texts and the
// gallery calls; and the desktop host, which saves the picture into the pictures folder
// instead of opening a share sheet, so the screen shows a "saved" toast.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "games/colouring/native_share.h"
#include "games/colouring/share.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/host/desktop_host.h"
#include "engine/host/launch_settings.h"
#include "engine/image/image_codec.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
#include "engine/store/settings.h"
#include "engine/ui/button.h"
#include "kit/tessera_audio_sources.h"
#include "tests/support/test_world.h"

namespace Tintwell {
namespace {

namespace fs = std::filesystem;
using engine::HostCall;
using engine::HostValue;
using engine::test::TestWorld;

constexpr LocalTime kNoon{2026, 12, 23, 12, 0, 5};
const std::string kNoonName = "ScreenShot-2026-12-23_12-00-05.png";
// One poll of the file and a frame: on frames of 1/60 s the 0.05 s wait ends in the third or
// the fourth frame, as rounding falls.
constexpr double kOnePoll = NativeShare::kPollSeconds + 1.0 / 60;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A short tone as a 16-bit mono WAV file, for the "saved" sound.
std::string ToneWav() {
  constexpr int kRate = 44100;
  constexpr int kFrames = kRate / 2;
  std::string out;
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i)); };
  auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out += static_cast<char>(v >> (8 * i)); };
  out += "RIFF";
  u32(36 + kFrames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(kFrames * 2);
  for (int i = 0; i < kFrames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 880 / kRate))));
  return out;
}

// The share pieces of the colouring screen: a blue picture filling the screen, the share
// button in the middle, the hidden toast above it and the kids side's sound service.
const char* kScene = R"({"version": 1, "kind": "scene", "objects": [
  {"prefab": "prefabs/TesseraAudio"},
  {"name": "Sharing", "components": [
    {"type": "Tintwell.NativeShare", "shareButton": "Canvas/ShareButton", "savedToast": "Canvas/SavedToast",
     "savedSound": "sounds/test/saved"},
    {"type": "Tintwell.Share", "savedToast": "Canvas/SavedToast", "savedSound": "sounds/test/saved"}]},
  {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Picture", "rect": {"stretch": true}, "components": [{"type": "Image", "color": [0.2, 0.6, 0.9, 1]}]},
    {"name": "ShareButton", "rect": {"sizeDelta": [160, 160]}, "components": [
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Sharing", "method": "ShareScreenshotWithText", "arg": ""}]}]},
    {"name": "SavedToast", "active": false, "rect": {"anchoredPosition": [0, 250], "sizeDelta": [300, 120]},
     "components": [{"type": "Image", "color": [1, 0.8, 0.2, 1]}]}]}]})";

engine::test::TestWorldOptions RealContent() {
  engine::test::TestWorldOptions o;
  o.useRealContent = true;
  return o;
}

class NativeShareTest : public ::testing::Test {
 public:
  NativeShareTest() : world(RealContent()) {}

  void SetUp() override {
    saved_ = engine::LaunchSettings::Current();
    engine::LaunchSettings::Current().dataFolder = dataFolder;
    engine::LaunchSettings::Current().picturesFolder = picturesFolder;
    fs::create_directories(dataFolder);
    engine::Settings::SetInt("SoundOn", 1);
    world.WriteContent("sounds/test/saved.wav", ToneWav());
    world.WriteContent("scenes/ShareScreen.json", kScene);
    world.LoadScene("ShareScreen");
    world.Step();
    share = world.Find("Sharing")->GetComponent<NativeShare>();
    oldShare = world.Find("Sharing")->GetComponent<Share>();
    ASSERT_NE(share, nullptr);
    share->localTime = [this] { return now; };
  }
  void TearDown() override {
    engine::Host::SetCurrent(&world.host());
    engine::LaunchSettings::Current() = saved_;
  }

  // Makes the desktop host the current one (page opening off), as the program does.
  void UseDesktopHost() {
    desktop.SetOpenPages(false);
    engine::Host::SetCurrent(&desktop);
  }

  void TapShare() { world.TapScreen({640, 400}); }
  bool ButtonOn() const { return share->shareButton->interactable; }
  engine::GameObject* Toast() const { return share->savedToast.Get(); }
  std::vector<HostCall> Shares() { return world.host().CallsTo("ShareImage"); }
  static engine::AudioSource* Effects() { return Tessera::AudioSources::Instance()->SFXAudioSource(); }
  static std::vector<HostValue> Args(const fs::path& path, std::string text, std::string subject, std::string title) {
    return {path.string(), std::move(text), std::move(subject), std::move(title)};
  }
  std::set<std::string> SavedPictures() const {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(picturesFolder, ec)) out.insert(e.path().filename().string());
    return out;
  }

  TestWorld world;
  const fs::path dataFolder = world.dir() / "persistent";
  const fs::path picturesFolder = world.dir() / "Pictures" / "Bramblet";
  const fs::path noonFile = dataFolder / kNoonName;
  engine::DesktopHost desktop;
  LocalTime now = kNoon;
  NativeShare* share = nullptr;
  Share* oldShare = nullptr;

 private:
  engine::LaunchSettings saved_;
};

TEST_F(NativeShareTest, TheFileIsNamedAfterTheLocalTime) {
  struct Case {
    LocalTime time;
    const char* name;
  };
  for (const Case& c : {Case{{2026, 12, 23, 9, 5, 7}, "ScreenShot-2026-12-23_09-05-07.png"},
                        Case{{2027, 1, 1, 0, 0, 0}, "ScreenShot-2027-01-01_00-00-00.png"},
                        Case{{1999, 10, 31, 23, 59, 59}, "ScreenShot-1999-10-31_23-59-59.png"}}) {
    EXPECT_EQ(NativeShare::ScreenshotFileName(c.time), c.name);
  }
  // The button's share uses the injected clock and the launch settings' data folder.
  now = {2026, 3, 4, 5, 6, 7};
  TapShare();
  world.Advance(0.1);
  ASSERT_EQ(Shares().size(), 1u);
  EXPECT_EQ(Shares()[0].args[0], HostValue{(dataFolder / "ScreenShot-2026-03-04_05-06-07.png").string()});
}

TEST_F(NativeShareTest, TheButtonIsOffFromTheTapUntilTheWrittenScreenshotIsShared) {
  ASSERT_TRUE(ButtonOn());
  TapShare();
  // The click came in the second frame of the tap; that frame's end wrote the screenshot.
  EXPECT_FALSE(ButtonOn());
  EXPECT_TRUE(share->sharing());
  EXPECT_TRUE(fs::exists(noonFile));
  EXPECT_TRUE(Shares().empty()) << "the file is looked for 0.05 s after the tap";

  TapShare();  // a second tap on the switched-off button starts nothing
  EXPECT_TRUE(Shares().empty()) << "two frames later the poll is not due yet";
  world.Advance(kOnePoll);
  ASSERT_EQ(Shares().size(), 1u);
  EXPECT_EQ(Shares()[0].args, Args(noonFile, "", "", "")) << "the button passes an empty text and chooser title";
  EXPECT_TRUE(ButtonOn());
  EXPECT_FALSE(share->sharing());
  EXPECT_FALSE(Toast()->activeSelf()) << "a host that opens a share sheet saves nothing: no toast";

  // The picture is the screen: 1280 x 800, the blue picture at the edge, the white button in the middle.
  engine::Bitmap picture;
  ASSERT_TRUE(engine::LoadImageFile(noonFile, picture));
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 800);
  const std::uint8_t* edge = picture.Pixel(20, 20);
  EXPECT_NEAR(edge[0], 51, 2);
  EXPECT_NEAR(edge[1], 153, 2);
  EXPECT_NEAR(edge[2], 230, 2);
  const std::uint8_t* middle = picture.Pixel(640, 400);
  EXPECT_GT(middle[0], 180);
  EXPECT_GT(middle[1], 180);
}

TEST_F(NativeShareTest, TwoSharesInOneSecondReuseTheNameAndDeleteTheOlderFileFirst) {
  std::vector<bool> existedAtCapture;
  share->captureScreen = [&](const fs::path& file) {
    existedAtCapture.push_back(fs::exists(file));
    engine::RenderSystem::Current()->CaptureScreenshot(file);
  };
  TapShare();
  world.Advance(0.1);
  ASSERT_EQ(Shares().size(), 1u);
  // The older file, changed so a stale one would show.
  WriteFile(noonFile, "an older picture");

  TapShare();
  world.Advance(0.1);
  ASSERT_EQ(Shares().size(), 2u);
  EXPECT_EQ(Shares()[1].args[0], Shares()[0].args[0]);
  EXPECT_EQ(existedAtCapture, (std::vector<bool>{false, false}));
  engine::Bitmap picture;
  EXPECT_TRUE(engine::LoadImageFile(noonFile, picture)) << "the new capture, not the older file";
}

TEST_F(NativeShareTest, AScreenshotThatNeverAppearsKeepsTheButtonOffAndThePollGoing) {
  std::vector<fs::path> requested;
  share->captureScreen = [&](const fs::path& file) { requested.push_back(file); };
  engine::Log::Capture log;
  TapShare();
  world.Advance(3.0);
  EXPECT_EQ(requested, (std::vector<fs::path>{noonFile}));
  EXPECT_TRUE(Shares().empty());
  EXPECT_FALSE(ButtonOn());
  EXPECT_TRUE(share->sharing());
  EXPECT_FALSE(Toast()->activeSelf());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "NativeShare")) << log.Text();

  // Still looking: a file that turns up late is shared within one poll.
  WriteFile(noonFile, "late");
  world.Advance(kOnePoll);
  EXPECT_EQ(Shares().size(), 1u);
  EXPECT_TRUE(ButtonOn());
}

TEST_F(NativeShareTest, HidingTheShareObjectWhileWaitingGivesTheButtonBack) {
  share->captureScreen = [](const fs::path&) {};
  TapShare();
  world.Advance(0.2);
  ASSERT_FALSE(ButtonOn());
  engine::GameObject* sharing = share->gameObject();
  sharing->SetActive(false);
  EXPECT_TRUE(ButtonOn());
  EXPECT_FALSE(share->sharing());
  sharing->SetActive(true);
  WriteFile(noonFile, "late");
  world.Advance(0.2);
  EXPECT_TRUE(Shares().empty()) << "the abandoned share does not come back";
}

TEST_F(NativeShareTest, WithoutADataFolderNothingStartsAndTheButtonStaysOn) {
  engine::LaunchSettings::Current().dataFolder.clear();
  engine::SettingsStore* store = engine::Settings::Current();
  // Without the launch settings' folder the settings store's folder is the data folder.
  EXPECT_EQ(PersistentDataFolder(), world.settingsFile().parent_path());
  engine::Settings::SetCurrent(nullptr);
  EXPECT_EQ(PersistentDataFolder(), fs::path());
  engine::Log::Capture log;
  share->ShareScreenshotWithText("hi");
  engine::Settings::SetCurrent(store);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no persistent data folder")) << log.Text();
  EXPECT_TRUE(ButtonOn());
  EXPECT_FALSE(share->sharing());
}

TEST_F(NativeShareTest, TheChooserTitleIsTheSubjectAndTheOlderShareHasFixedTexts) {
  WriteFile(noonFile, "picture");
  share->Share("Look at this!", noonFile.string(), "https://example.test/unused", "Send with");
  oldShare->ShareScreenshot(noonFile.string());
  ASSERT_EQ(Shares().size(), 2u);
  EXPECT_EQ(Shares()[0].args, Args(noonFile, "Look at this!", "", "Send with"));
  EXPECT_EQ(Shares()[1].args,
            Args(noonFile, "Check out my new design!", "Bramblet Colouring Book", "SHARE IMAGE USING:"));
}

TEST_F(NativeShareTest, TheOlderShareReachesTheGalleryThroughTheHost) {
  world.host().SetResult("returnGalleryFolder", std::string("/sdcard/Pictures"));
  EXPECT_EQ(oldShare->ReturnGalleryFolder(), "/sdcard/Pictures");
  world.host().Clear();
  oldShare->RefreshGalleryFolder("/sdcard/Pictures/a.png");
  EXPECT_EQ(world.host().Calls(), (std::vector<HostCall>{{"runOnUiThread", {}},
                                                         {"RefreshGallery", {std::string("/sdcard/Pictures/a.png")}}}));

  UseDesktopHost();
  EXPECT_EQ(oldShare->ReturnGalleryFolder(), picturesFolder.string());
  engine::LaunchSettings::Current().picturesFolder.clear();
  EXPECT_EQ(oldShare->ReturnGalleryFolder(), "") << "no pictures folder known";
  oldShare->RefreshGalleryFolder(picturesFolder.string());  // nothing to do on the desktop
}

TEST_F(NativeShareTest, TheDesktopSavesIntoThePicturesFolderWithoutReplacingAndShowsTheToast) {
  UseDesktopHost();
  // A picture of an earlier run with the same name stays as it is.
  WriteFile(picturesFolder / kNoonName, "an earlier picture");
  ASSERT_FALSE(Effects()->isPlaying());
  const engine::Vector3 restScale = Toast()->transform()->localScale();

  TapShare();
  world.Advance(kOnePoll);
  EXPECT_TRUE(ButtonOn());
  const fs::path copy = picturesFolder / "ScreenShot-2026-12-23_12-00-05 (2).png";
  ASSERT_TRUE(fs::exists(copy));
  EXPECT_FALSE(fs::exists(noonFile)) << "the hand-over copy in the data folder is gone once saved";
  EXPECT_EQ(ReadFile(copy).substr(0, 4), "\x89PNG") << "the screenshot itself";
  EXPECT_EQ(ReadFile(picturesFolder / kNoonName), "an earlier picture");

  // The toast pops in and the sound plays.
  EXPECT_TRUE(Toast()->activeSelf());
  EXPECT_LT(Toast()->transform()->localScale().x, restScale.x) << "it starts small";
  EXPECT_TRUE(Effects()->isPlaying());
  world.Advance(0.3);
  EXPECT_NEAR(Toast()->transform()->localScale().x, restScale.x, 1e-3);
  world.Advance(1.4);
  EXPECT_TRUE(Toast()->activeSelf()) << "shown for about two seconds";
  world.Advance(0.35);
  EXPECT_FALSE(Toast()->activeSelf());
  EXPECT_NEAR(Toast()->transform()->localScale().x, restScale.x, 1e-3) << "ready for the next time";

  // Again in the same second: the next free number.
  TapShare();
  world.Advance(kOnePoll);
  EXPECT_EQ(SavedPictures(), (std::set<std::string>{kNoonName, "ScreenShot-2026-12-23_12-00-05 (2).png",
                                                    "ScreenShot-2026-12-23_12-00-05 (3).png"}));
  EXPECT_TRUE(Toast()->activeSelf());

  // A save while the toast shows starts its two seconds again.
  world.Advance(1.0);
  TapShare();
  world.Advance(kOnePoll);
  EXPECT_EQ(SavedPictures().size(), 4u);
  world.Advance(1.5);
  EXPECT_TRUE(Toast()->activeSelf()) << "the first save's timer does not hide the second's toast";
  EXPECT_NEAR(Toast()->transform()->localScale().x, restScale.x, 1e-3);
  world.Advance(0.5);
  EXPECT_FALSE(Toast()->activeSelf());
  EXPECT_NEAR(Toast()->transform()->localScale().x, restScale.x, 1e-3);
}

TEST_F(NativeShareTest, ASaveThatFailsShowsNoToastAndFreesTheButton) {
  UseDesktopHost();
  // The pictures folder cannot be made: a file is in its way.
  WriteFile(picturesFolder.parent_path(), "not a folder");
  engine::Log::Capture log;
  TapShare();
  world.Advance(kOnePoll);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot make the pictures folder")) << log.Text();
  EXPECT_TRUE(ButtonOn());
  EXPECT_FALSE(Toast()->activeSelf());
  EXPECT_FALSE(Effects()->isPlaying());
}

TEST_F(NativeShareTest, PathsOutsideTheDataFolderAreRefused) {
  WriteFile(noonFile, "picture");
  WriteFile(dataFolder / "sub" / "inner.png", "picture");
  WriteFile(dataFolder / "notes.txt", "text");
  WriteFile(world.dir() / "outside.png", "picture");
  const std::string data = dataFolder.string();

  // Both share components refuse names that could leave a folder before the host hears of them.
  for (const std::string& path : {data + "/../outside.png", data + "/..", data + "/", std::string(),
                                  data + "/a\nb.png"}) {
    share->Share("", path, "", "");
    oldShare->ShareScreenshot(path);
    EXPECT_TRUE(Shares().empty()) << path;
  }

  // The desktop host takes only a .png directly in the data folder.
  UseDesktopHost();
  engine::Log::Capture log;
  for (const std::string& path : {data + "/sub/inner.png", data + "/../outside.png", data + "/sub/../" + kNoonName,
                                  (world.dir() / "outside.png").string(), data + "/notes.txt", data + "/..", data,
                                  std::string("relative.png"), std::string()}) {
    const HostValue result = desktop.Call("ShareImage", Args(path, "", "", ""));
    EXPECT_EQ(result, HostValue{std::string()}) << path;
  }
  EXPECT_FALSE(fs::exists(picturesFolder)) << "nothing was written";
  EXPECT_EQ(log.Count("nothing saved"), 9u) << log.Text();

  // The same folder written differently is still the data folder.
  const HostValue saved = desktop.Call("ShareImage", Args(dataFolder / "." / kNoonName, "", "", ""));
  EXPECT_EQ(saved, HostValue{(picturesFolder / kNoonName).string()});
}

TEST(PlainFileName, AcceptsOnlyNamesThatStayInTheirFolder) {
  struct Case {
    std::string name;
    bool plain;
  };
  for (const Case& c : {Case{"ScreenShot-2026-12-23_12-00-05.png", true}, Case{"..hidden.png", true},
                        Case{"a (2).png", true}, Case{"", false}, Case{".", false}, Case{"..", false},
                        Case{"a/b.png", false}, Case{"a\\b.png", false}, Case{"a\nb.png", false},
                        Case{std::string("a\0b", 3), false}}) {
    EXPECT_EQ(engine::IsPlainFileName(c.name), c.plain) << c.name;
  }
}

}  // namespace
}  // namespace Tintwell
