// The piano scene as a child plays it: keys that sound, the song panel, song mode with its note
// signs (wrong keys stay silent), play mode that ends by itself, the back key to the kids menu
// with its music, and the panel's and note sign's guards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"
#include "games/music/note_sign.h"
#include "games/music/piano_game.h"
#include "games/music/song.h"
#include "games/music/song_manager.h"
#include "games/music/song_select_panel.h"
#include "kit/parent_switch.h"
#include "kit/tessera_audio_sources.h"
#include "tests/games/hubs/hub_test_support.h"

namespace music {
namespace {

using engine::GameObject;
using engine::test::TestWorld;

// The constructor loads no scene, so a test can store settings or write content first and then
// call Open.
class PianoTest : public ::testing::Test {
 protected:
  PianoTest() : world(bramblet::hubtest::RealContent(640, 360)) {}

  void Open() {
    world.LoadScene("piano");
    world.Step();
    world.Step();
  }
  // Looked up anew on each call, since Open may load the scene more than once in a test and an old
  // pointer would not survive that.
  PianoGame* Game() { return world.Find("Piano")->GetComponent<PianoGame>(); }
  // Where a world point is on the screen, in the top-left pixels taps take.
  engine::Vector2 Screen(engine::Vector3 w) {
    // The camera measures y up from the bottom while taps measure it down from the top. On the
    // 360-high screen a point at y 100 becomes 260.
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(w);
    return {s.x, static_cast<float>(world.engine().screenHeight()) - s.y};
  }
  // A point on a key, `below` world units under its top.
  engine::Vector2 KeyPoint(int pitch, float below = 450) {
    // The key's own position is taken as its top, so the point lies straight below it. The default
    // suits an open keyboard; the panel test passes 650 to get below the song list.
    GameObject* key = Game()->KeyOf(pitch);
    engine::Vector3 top = key->transform()->position();
    return Screen({top.x, top.y - below, 0});
  }
  void TapWorld(GameObject* go) { world.TapScreen(Screen(go->transform()->position())); }
  void TapKey(int pitch) { world.TapScreen(KeyPoint(pitch)); }
  // The place of the pitch code in the list is the index of its component on AudioSources: -5
  // gives 0, 1 gives 3 and 8 gives 10. Pass only one of these eleven codes, since another yields
  // -1, which turns into a huge index after the cast.
  engine::AudioSource* Source(int pitch) {
    const int index = [&] {
      const int codes[] = {-5, -6, -7, 1, 2, 3, 4, 5, 6, 7, 8};
      for (int i = 0; i < 11; ++i)
        if (codes[i] == pitch) return i;
      return -1;
    }();
    return world.Find("AudioSources")->GetComponents<engine::AudioSource>()[static_cast<std::size_t>(index)];
  }
  int PlayingSources() {
    int n = 0;
    for (auto* s : world.Find("AudioSources")->GetComponents<engine::AudioSource>()) n += s->isPlaying() ? 1 : 0;
    return n;
  }
  // Opens the panel for a mode and picks song `index` (0-based).
  void Choose(GameObject* modeButton, int index) {
    // The 0.3 s lets the panel open before its items are tapped. Picking a song does not change
    // the mode yet, so callers advance about another second. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    TapWorld(modeButton);
    world.Advance(0.3);
    GameObject* panelObject = Game()->songSelectPanel.Get();
    ASSERT_NE(panelObject, nullptr) << "the panel opens";
    auto* panel = panelObject->GetComponent<SongSelectPanel>();
    ASSERT_EQ(panel->SongItemArray.size(), 20u);
    TapWorld(panel->SongItemArray[static_cast<std::size_t>(index)].Get());
  }
  std::string Headline() { return Game()->HeadLine->text; }

  TestWorld world;
};

TEST_F(PianoTest, StartsInFreePlayWithoutSoundingItsKeys) {
  Open();
  world.Advance(0.5);
  // Counted before the first tap, so a source that started along with the scene would show up
  // here.
  EXPECT_EQ(PlayingSources(), 0) << "activating the key sources must not play them";
  EXPECT_EQ(Game()->mode, PianoMode::Free);
  EXPECT_EQ(Headline(), "未选择曲目");
  EXPECT_TRUE(world.Find("btnFree")->FindChild("Outline")->activeSelf());
  EXPECT_FALSE(world.Find("btnSong")->FindChild("Outline")->activeSelf());
  // Free play: every key sounds, and a slide sounds the key it reaches.
  TapKey(3);
  EXPECT_TRUE(Source(3)->isPlaying());
  world.FingerDown(1, KeyPoint(-5));
  world.Step();
  // The finger stays down and gets a frame on each key, so the second note can only come from the
  // slide and not from a new touch.
  world.FingerMove(1, KeyPoint(-6));
  world.Step();
  world.FingerUp(1);
  world.Step();
  EXPECT_TRUE(Source(-5)->isPlaying());
  EXPECT_TRUE(Source(-6)->isPlaying());
}

TEST_F(PianoTest, SongModeWaitsForEachRightKeyAndEndsInFreePlay) {
  Open();
  // Capturing starts before the song is picked, so the lines logged at its end and at the return
  // to free play are both in it.
  engine::Log::Capture log;
  Choose(Game()->btnSong.Get(), 1);
  world.Step();
  EXPECT_EQ(Headline(), "曲目:两只老虎") << "the headline changes at once";
  EXPECT_EQ(Game()->mode, PianoMode::Free) << "the mode changes a second later";
  // Just past the one-second delay between the pick and the mode change.
  world.Advance(1.05);
  EXPECT_EQ(Game()->mode, PianoMode::Song);
  EXPECT_FALSE(Game()->songSelectPanel.Get()->activeSelf()) << "the panel is gone when the song starts";
  const Song* song = SongManager::Instance()[1];
  ASSERT_NE(Game()->currentNoteSign.Get(), nullptr);
  EXPECT_NEAR(Game()->currentNoteSign->transform()->position().x, Game()->KeyOf(song->Notes[0])->transform()->position().x, 0.01);

  // A wrong key: pressed, silent, and the song waits (the clock stands still).
  const int wrong = song->Notes[0] == 8 ? 7 : 8;
  const float before = Game()->songTime;
  TapKey(wrong);
  world.Advance(0.5);
  EXPECT_FALSE(Source(wrong)->isPlaying());
  // The index is already 1 while Notes[0] is awaited, so it points at the note after the awaited
  // one. A wrong key must leave both it and the song clock where they are.
  EXPECT_EQ(Game()->currentNoteIndex, 1);
  EXPECT_FLOAT_EQ(Game()->songTime, before);

  for (std::size_t i = 0; i < song->Notes.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Game()->mode, PianoMode::Song);
    ASSERT_EQ(Game()->CurrentKeyRef.Get(), Game()->KeyOf(song->Notes[i]));
    // A song may repeat a note that is still ringing from an earlier pass. Stopping its source
    // first makes the check below prove that this tap sounded it.
    Source(song->Notes[i])->Stop();
    TapKey(song->Notes[i]);
    EXPECT_TRUE(Source(song->Notes[i])->isPlaying());
    // Gives the game time to move on to the next note, which the next pass expects as
    // CurrentKeyRef. After the last note the same wait covers the return to free play.
    world.Advance(0.05);
  }
  EXPECT_TRUE(log.Contains("歌曲 32结束: 时间")) << log.Text();
  EXPECT_TRUE(log.Contains("切换模式到Free"));
  EXPECT_EQ(Game()->mode, PianoMode::Free);
  EXPECT_EQ(Headline(), "未选择曲目");
  // The signs need a moment to disappear after the song has ended.
  world.Advance(0.4);
  EXPECT_EQ(world.Find("NoteSigns")->transform()->childCount(), 1u) << "only the template is left";
}

TEST_F(PianoTest, PlayModePlaysTheSongOnItsClockAndEndsByItself) {
  // Both values are stored before Open, because the piano reads its options when it opens.
  engine::Settings::SetInt("SoundOn", 1);
  engine::Settings::SetInt(PianoGame::kCelebrateKey, 1);
  Open();
  engine::Log::Capture log;
  Choose(Game()->btnPlay.Get(), 2);  // 25 notes, 24 beats of 0.6 s
  world.Advance(1.1);
  ASSERT_EQ(Game()->mode, PianoMode::Play);
  // Five seconds at 0.6 s a beat is about eight beats, so the index must lie well inside the 25
  // notes. The bounds are wide to allow for the start of the song.
  world.Advance(5.0, 0.1);
  EXPECT_GT(Game()->currentNoteIndex, 3);
  EXPECT_LT(Game()->currentNoteIndex, 25);
  // The song lasts 14.4 s and about 5 s have passed, so 14 s more is ample. The loop stops on the
  // frame that logs the end, so the celebration sound is checked while it can still be playing.
  for (double t = 0; t < 14 && !log.Contains("结束: 时间"); t += 0.1) world.Step(0.1);
  EXPECT_TRUE(log.Contains("歌曲 25结束: 时间")) << log.Text();
  EXPECT_EQ(Game()->mode, PianoMode::Free);
  engine::AudioSource* effects = Tessera::AudioSources::Instance()->SFXAudioSource();
  EXPECT_TRUE(effects && effects->isPlaying()) << "the celebration sound, when the parent switched it on";
}

TEST_F(PianoTest, ThePanelIgnoresTapsWhileClosingAndSlidesWhileOpen) {
  Open();
  engine::Log::Capture log;
  TapWorld(Game()->btnSong.Get());
  world.Advance(0.3);
  // A finger sliding across the keys under the open panel (below its songs) sounds nothing.
  world.FingerDown(1, KeyPoint(-5, 650));
  world.Step();
  // One frame on each key, so every key the finger reaches has its chance to sound.
  for (int pitch : {-6, -7, 1, 2}) {
    world.FingerMove(1, KeyPoint(pitch, 650));
    world.Step();
  }
  world.FingerUp(1);
  world.Step();
  world.Step();
  EXPECT_EQ(PlayingSources(), 0);
  auto* panel = Game()->songSelectPanel.Get()->GetComponent<SongSelectPanel>();
  // Three taps follow one another: song 4, song 5 after 0.1 s, and the close button 0.3 s later.
  // Only the first may count, so one selection is logged, song 4 stays current and song mode still
  // starts.
  TapWorld(panel->SongItemArray[4].Get());
  world.Advance(0.1);
  TapWorld(panel->SongItemArray[5].Get());  // a second tap while the panel closes
  world.Advance(0.3);
  TapWorld(Game()->songSelectPanel->FindChild("SongPanelClose"));
  // Long enough for the mode change, which comes a second after the pick.
  world.Advance(1.5);
  EXPECT_EQ(log.Count("已选择曲目:"), 1u) << log.Text();
  EXPECT_EQ(Game()->currentSong, SongManager::Instance()[4]) << log.Text();
  EXPECT_EQ(Game()->mode, PianoMode::Song);
  // The close button returns to free play without a song.
  TapWorld(Game()->btnSong.Get());
  // This time the panel is opened out of song mode and closed with no pick, which must end the
  // running song's mode as well.
  world.Advance(0.3);
  TapWorld(Game()->songSelectPanel->FindChild("SongPanelClose"));
  world.Advance(1.5);
  EXPECT_EQ(Game()->mode, PianoMode::Free);
  EXPECT_FALSE(Game()->songSelectPanel.Get()->activeSelf());
}

TEST_F(PianoTest, BackGoesToTheKidsMenuAndResumesItsMusic) {
  Open();
  engine::AudioSource* music = Tessera::AudioSources::Instance()->MusicAudioSource();
  ASSERT_NE(music, nullptr);
  // Paused first, so that music playing at the end proves the way back resumed it.
  music->Pause();
  world.Key(engine::KeyCode::Escape);
  bramblet::hubtest::StepUntilScene(world, "menu", 2.0, 1.0 / 60);
  EXPECT_EQ(bramblet::hubtest::ActiveScene(), "menu");
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(PianoTest, ParentOptionsHintAndToddler) {
  // Set before Open, as the piano would not notice a later change.
  engine::Settings::SetInt(PianoGame::kHintKey, 1);
  engine::Settings::SetInt(PianoGame::kToddlerKey, 1);
  Open();
  Choose(Game()->btnSong.Get(), 1);
  world.Advance(1.1);
  GameObject* awaited = Game()->CurrentKeyRef.Get();
  ASSERT_NE(awaited, nullptr);
  // Small steps carry the clock just past the hint delay while no key is touched.
  world.Advance(PianoGame::kHintDelay + 0.1, 0.05);
  EXPECT_TRUE(awaited->GetComponent<engine::Animator>()->IsInState("PressHint"));
  const int first = SongManager::Instance()[1]->Notes[0];
  EXPECT_TRUE(Source(first)->isPlaying()) << "the hint sounds the awaited note softly";
  EXPECT_FLOAT_EQ(Source(first)->volume, PianoGame::kHintVolume);
  // The hint has already started this source, so it is stopped to make the next check prove that
  // the tap on another key played it.
  Source(first)->Stop();
  // Any key plays the awaited note.
  TapKey(first == 8 ? 7 : 8);
  EXPECT_TRUE(Source(first)->isPlaying());
  EXPECT_EQ(Game()->CurrentKeyRef.Get(), Game()->KeyOf(SongManager::Instance()[1]->Notes[1]));
}

// Each case stores a value, opens the piano, may change the store afterwards, then taps a wrong
// key. The result must follow the value found at opening: stored 0 and changed to 1 still keeps
// the wrong key silent.
TEST_F(PianoTest, TheToddlerOptionIsTheOneStoredWhenThePianoOpened) {
  // The options are set in the home hub's settings pop-up; the piano screen has no switch of
  // its own and reads the store when it opens.
  struct Case {
    const char* what;
    int stored;  // -1: never stored
    int changedWhileOpen;
    bool anyKeyCounts;
  };
  const Case cases[] = {
      {"off on a fresh install", -1, -1, false},
      {"on", 1, -1, true},
      {"turned on while the piano is open", 0, 1, false},
      {"turned off while the piano is open", 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store outlives a case, so the previous value is removed first. Without this the cases
    // that rely on a missing key would depend on their order.
    engine::Settings::DeleteKey(PianoGame::kToddlerKey);
    if (c.stored >= 0) engine::Settings::SetInt(PianoGame::kToddlerKey, c.stored);
    Open();
    EXPECT_EQ(world.Find("btnParent"), nullptr) << "no gear on the piano screen";
    if (c.changedWhileOpen >= 0) engine::Settings::SetInt(PianoGame::kToddlerKey, c.changedWhileOpen);
    Choose(Game()->btnSong.Get(), 1);
    world.Advance(1.5);
    ASSERT_EQ(Game()->mode, PianoMode::Song);
    const int first = SongManager::Instance()[1]->Notes[0];
    const int wrong = first == 8 ? 7 : 8;
    TapKey(wrong);
    world.Step();
    // Comparing with the expected flag tests both outcomes: with the option on the awaited note
    // sounds, with it off it must stay silent.
    EXPECT_EQ(Source(first)->isPlaying(), c.anyKeyCounts) << "the awaited note sounds for any key";
    EXPECT_EQ(Game()->CurrentKeyRef.Get() == Game()->KeyOf(SongManager::Instance()[1]->Notes[1]), c.anyKeyCounts)
        << "and the song moves on";
    // Leaves no note ringing when the next case opens the scene.
    for (auto* src : world.Find("AudioSources")->GetComponents<engine::AudioSource>()) src->Stop();
  }
}

TEST_F(PianoTest, TheHomeHubsSettingsRowsSwitchTheKeysThePianoReads) {
  // The home hub's settings pop-up, on a floor of its own.
  world.WriteContent("scenes/PopUpFloor.json", R"({"version": 1, "kind": "scene", "objects": [
    {"name": "Canvas", "rect": {"stretch": true}, "components": [{"type": "Canvas"}],
     "children": [{"name": "PopUps", "rect": {"stretch": true}, "children": [{"prefab": "prefabs/PopUpSettings"}]}]}]})");
  world.LoadScene("PopUpFloor");
  world.Step();
  GameObject* popUps = world.Find("Canvas/PopUps");
  ASSERT_NE(popUps, nullptr);
  // Pairs each row of the pop-up with the constant the piano uses. If either side renamed its key,
  // the switch would change a value that the piano does not read.
  const struct {
    const char* row;
    std::string_view key;
  } rows[] = {{"PianoHint", PianoGame::kHintKey},
              {"PianoToddler", PianoGame::kToddlerKey},
              {"PianoCelebrate", PianoGame::kCelebrateKey}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    engine::Transform* row =
        popUps->transform()->Find(std::string("PopUpSettings/AnimationHolder/Body/ContentHolder/ParentSwitches/") + r.row);
    ASSERT_NE(row, nullptr);
    auto* s = row->gameObject()->GetComponent<bramblet::ParentSwitch>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->key, r.key);
    EXPECT_FALSE(s->defaultOn) << "off until a parent turns it on";
  }
}

TEST_F(PianoTest, ThePanelListsTheBookInThreeColumns) {
  // The label counts from 1, so index 14 shows 15. A title of six characters is cut to four and
  // dots, while one of five stays whole. The cut goes by characters and not by bytes, as each of
  // these takes three bytes in UTF-8.
  EXPECT_EQ(SongSelectPanel::ItemLabel(14, "友谊地久天长"), "15.友谊地久...");
  EXPECT_EQ(SongSelectPanel::ItemLabel(7, "铃儿响叮当"), "8.铃儿响叮当");
  Open();
  TapWorld(Game()->btnPlay.Get());
  world.Advance(0.3);
  auto* panel = Game()->songSelectPanel.Get()->GetComponent<SongSelectPanel>();
  GameObject* item = panel->SongItemArray[8].Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name(), "songItem欢乐颂");
  EXPECT_EQ(item->GetComponentInChildren<engine::Text>()->text, "9.欢乐颂");
  // Items fill a column of seven from top to bottom before the next begins. Index 8 is 7 + 1, so
  // it sits in the second column and second row, at x 3 and y 176. Index 19 is 14 + 5, the sixth
  // row of the third column, at y -280.
  EXPECT_FLOAT_EQ(item->transform()->localPosition().x, -550 + 553);
  EXPECT_FLOAT_EQ(item->transform()->localPosition().y, 290 - 114);
  EXPECT_FLOAT_EQ(panel->SongItemArray[19]->transform()->localPosition().y, 290 - 5 * 114);
  EXPECT_FLOAT_EQ(panel->songPanelClose->transform()->localPosition().x, 800) << "16:9 is not wider than 17:9";
  // With no rows per column the index cannot be divided, so the position falls back to the first
  // cell.
  panel->maxY = 0;
  EXPECT_EQ(panel->ItemPosition(8), (engine::Vector2{-550, 290})) << "no division by zero";
}

}  // namespace
}  // namespace music
