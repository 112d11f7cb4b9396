#pragma once
// PianoGame: the piano scene "piano". Eleven sprite keys (low sol to high do) sound when
// touched; three mode buttons switch between free play, song mode (a note sign falls onto the
// key to press next and the song waits for the child) and play mode (the piano plays the song
// by itself on the song's clock, pressing its keys). The song panel (SongSelectPanel) lists the
// song book; a choice starts the mode the panel was opened for one second later.
//
// Input is read every frame from touch 0 or the mouse's press frame and hit-tested against the
// 2D colliders under the point (the keys, the mode buttons, the panel's items and close button,
// the back button "btnBack"). The song clock runs on the physics step.
//
// Options a parent sets in the home hub's settings pop-up (the settings store), all off by
// default and read when the piano opens, so a change applies the next time it opens:
//   "PianoHint"        in song mode, after kHintDelay seconds without the awaited press, the
//                      awaited key glows and sounds softly once (the "PressHint" animation).
//   "PianoToddler"     in song mode any key plays the awaited note and counts as correct.
//   "PianoCelebrate"   the end of a song plays the kids side's "win" sound.

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/reflect/enum_names.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace music {

class Song;

enum class PianoMode { Free = 0, Song = 1, SongFlow = 2, Play = 3 };

const char* PianoModeName(PianoMode mode);

class PianoGame : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> Keys;  // ascending pitch, names begin "Key"
  engine::Handle<engine::GameObject> AudioSources;       // one source per key, in key order
  engine::Handle<engine::GameObject> KeyBack;
  engine::Handle<engine::GameObject> btnFree, btnSong, btnPlay;
  engine::Handle<engine::Text> HeadLine;
  engine::Handle<engine::GameObject> songSelectPanel;
  engine::Handle<engine::GameObject> noteSignRef;
  std::vector<std::shared_ptr<engine::Sprite>> NoteSprites;
  float NotePosY = 340;

  PianoMode mode = PianoMode::Free;
  engine::Handle<engine::GameObject> CurrentKey;
  engine::Handle<engine::GameObject> CurrentKeyRef;
  engine::Handle<engine::GameObject> currentNoteSign;
  const Song* currentSong = nullptr;
  float songTime = 0;
  int currentNoteIndex = 0;
  bool pending = false;
  int lastTouchCount = 0;
  bool lastBackKey = false;

  // Seconds a sign waits before the hint, when the hint is on.
  static constexpr float kHintDelay = 4.0f;
  // The hint's note is played this loud (a correct press plays at 1).
  static constexpr float kHintVolume = 0.35f;
  // Settings keys of the parent's options (1 = on).
  static constexpr std::string_view kHintKey = "PianoHint";
  static constexpr std::string_view kToddlerKey = "PianoToddler";
  static constexpr std::string_view kCelebrateKey = "PianoCelebrate";

  void PlayNote(engine::GameObject* key);
  void PlayNote(engine::GameObject* key, float volume);
  void SetMode(PianoMode modeIn);
  void OpenSongSelectPanel(PianoMode NextMode);
  void CloseSongSelectPanel();
  void StartPlay();
  void GoNextNote();
  void SongOver();
  void GoBack();

  // The key of a pitch code (null for a code without a key).
  engine::GameObject* KeyOf(int pitch) const;
  // Whether the panel is closing (taps on it are ignored meanwhile).
  bool panelClosing() const { return panelClosing_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  engine::Routine CloseSongSelectPanelRoutine();
  engine::Routine StartPlayRoutine();
  void Press(engine::GameObject* hit);
  engine::GameObject* HitAt(engine::Vector2 world);
  void OnSongKey(engine::GameObject* key);
  void SetOutline(engine::GameObject* button, bool on);
  void EnableButtonColliders(bool on);
  void FitScreen();
  void ReadOptions();
  int SongNoteCount() const;

  std::unordered_map<const engine::GameObject*, engine::Handle<engine::AudioSource>> key2Note_;
  std::unordered_map<int, engine::Handle<engine::GameObject>> note2Key_;
  std::minstd_rand random_{20240611u};
  std::vector<engine::Collider2D*> hits_;
  bool panelClosing_ = false;
  bool backPressed_ = false;
  // The parent's options as stored when the piano opened.
  bool hintOn_ = false, toddlerOn_ = false, celebrateOn_ = false;  // GoBack ran: input is ignored until the scene goes
  float waited_ = 0;          // seconds the current sign has waited (for the hint)
  bool hinted_ = false;
  float fitAspect_ = 0;
};

}  // namespace music

template <> struct engine::EnumNames<music::PianoMode> {
  static constexpr std::pair<music::PianoMode, const char*> values[] = {
      {music::PianoMode::Free, "Free"},
      {music::PianoMode::Song, "Song"},
      {music::PianoMode::SongFlow, "SongFlow"},
      {music::PianoMode::Play, "Play"}};
};
