/*
 * Runs the piano scene from three engine callbacks that share mode, the current song and the note
 * index. Update turns the pointer into a press, a slide or a release and sends presses through
 * HitAt and Press to the panel, the buttons or the keys. FixedUpdate moves the song clock and
 * brings up notes when they are due. Choosing a song starts two coroutines, one closing the panel
 * and one resetting the song state before it sets the new mode. In song mode OnSongKey answers the
 * sign that GoNextNote put up, and a finished song returns to free play through SongOver.
 */
#include "games/music/piano_game.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"
#include "games/music/note_sign.h"
#include "games/music/song.h"
#include "games/music/song_manager.h"
#include "games/music/song_select_panel.h"
#include "kit/hub_music.h"
#include "kit/tessera_audio_clips.h"

namespace music {

namespace {

// Entry i is the pitch code of Keys[i], so both must keep the same order: Keys[0] answers to -5
// and Keys[3] to 1. The negative codes run -5, -6, -7 because the keys ascend in pitch, not in
// code.
constexpr int kPitchCodes[] = {-5, -6, -7, 1, 2, 3, 4, 5, 6, 7, 8};
// Half the visible height of the scene's camera on a 16:9 screen (world units are reference
// pixels of the 1920 x 1080 layout), and half the width the keyboard needs at scale 1.
constexpr float kHalfHeight = 540;
constexpr float kHalfWidthNeeded = 930;

void PlayAnimation(engine::GameObject* go, std::string_view state) {
  if (!go) return;
  if (auto* a = go->GetComponent<engine::Animator>()) a->Play(state);
}

void SetTrigger(engine::GameObject* go, std::string_view trigger) {
  if (!go) return;
  if (auto* a = go->GetComponent<engine::Animator>()) a->SetTrigger(trigger);
}

// Keys are recognised by name alone, so another object whose name begins with "Key" would be
// played as one.
bool IsKey(const engine::GameObject* go) { return go && go->name().starts_with("Key"); }

}  // namespace

// A value missing from the EnumNames table gives "?", so the result can be logged without a null
// check.
const char* PianoModeName(PianoMode mode) {
  for (const auto& [value, name] : engine::EnumNames<PianoMode>::values)
    if (value == mode) return name;
  return "?";
}

void PianoGame::Awake() {
  // Sources of the keys sound only when a key is pressed: activating their object must not
  // play every clip (audio sources play on enable by default).
  if (engine::GameObject* sources = AudioSources.Get())
    for (engine::AudioSource* s : sources->GetComponents<engine::AudioSource>()) s->playOnAwake = false;
}

// The scaling must come before FitScreen, which reads the scale of KeyBack to size the camera. The
// note maps are filled here once and only read afterwards.
void PianoGame::Start() {
  ReadOptions();
  engine::Engine& e = engine::Engine::Current();
  const float aspect = e.screenHeight() > 0 ? static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight()) : 0;
  auto scaleObject = [](std::string_view name, engine::Vector3 s) {
    if (engine::GameObject* go = engine::GameObject::Find(name)) go->transform()->SetLocalScale(s);
  };
  // Only very wide screens and those near 16:10 are rescaled. A 2:1 screen takes the first branch
  // and 1.6 the second, while 16:9 (1.78) and 4:3 (1.33) keep the scene's own scales, as does a
  // height of 0, which gives aspect 0.
  if (aspect > 1.89f) {
    engine::Log::Info("piano");
    if (KeyBack) KeyBack->transform()->SetLocalScale({0.95f, 0.95f, 0.95f});
    scaleObject("bkg_piano", {95, 95, 95});
    scaleObject("tapa_piano", {95, 95, 95});
  } else if (std::fabs(aspect - 1.6f) < 0.1f) {
    if (KeyBack) KeyBack->transform()->SetLocalScale({0.9f, 1, 0.9f});
    scaleObject("bkg_piano", {90, 90, 90});
    scaleObject("tapa_piano", {90, 90, 90});
  }
  std::vector<engine::AudioSource*> sources;
  if (engine::GameObject* s = AudioSources.Get()) sources = s->GetComponents<engine::AudioSource>();
  for (std::size_t i = 0; i < Keys.size(); ++i) {
    engine::GameObject* key = Keys[i].Get();
    // An empty slot is skipped without shifting the index, so later keys still get their own
    // source and pitch code.
    if (!key) continue;
    if (i < sources.size()) key2Note_[key] = engine::Handle<engine::AudioSource>(sources[i]);
    if (i < std::size(kPitchCodes)) note2Key_[kPitchCodes[i]] = Keys[i];
  }
  if (engine::GameObject* s = AudioSources.Get()) {
    for (engine::AudioSource* src : sources) src->playOnAwake = false;
    s->SetActive(true);
  }
  // A back key still held from the previous scene is taken as already seen, so it does not leave
  // the piano on the first frame.
  lastBackKey = engine::Input::GetKey(engine::KeyCode::Escape);
  // The kids menu's song rests while the piano plays (the menu paused it already; a run that
  // starts here has just started it).
  bramblet::PauseKidsMusic();
  SetMode(PianoMode::Free);
  FitScreen();
}

void PianoGame::FitScreen() {
  // Narrow screens (4:3) see more of the world so the whole keyboard fits; wider ones keep the
  // 16:9 height. Checked every frame, so a resized window follows.
  engine::Engine& e = engine::Engine::Current();
  if (e.screenHeight() <= 0) return;
  const float aspect = static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
  // The camera is touched only when the aspect has changed.
  if (aspect == fitAspect_) return;
  fitAspect_ = aspect;
  // The width needed shrinks with the keyboard. At scale 1 a 4:3 screen gives 930 / 1.333 = 697.5,
  // more than 540, so the view grows; 16:9 gives about 523, so 540 stays.
  float scale = 1;
  if (KeyBack) scale = KeyBack->transform()->localScale().x;
  if (engine::Camera* cam = engine::Camera::main())
    cam->orthographicSize = std::max(kHalfHeight, kHalfWidthNeeded * scale / aspect);
}

void PianoGame::LateUpdate() { FitScreen(); }

void PianoGame::ReadOptions() {
  // A missing setting reads as 0, and only the exact value 1 turns an option on.
  auto on = [](std::string_view key) { return engine::Settings::GetInt(key, 0) == 1; };
  hintOn_ = on(kHintKey);
  toddlerOn_ = on(kToddlerKey);
  celebrateOn_ = on(kCelebrateKey);
}

int PianoGame::SongNoteCount() const { return currentSong ? static_cast<int>(currentSong->Notes.size()) : 0; }

engine::GameObject* PianoGame::KeyOf(int pitch) const {
  auto it = note2Key_.find(pitch);
  return it == note2Key_.end() ? nullptr : it->second.Get();
}

void PianoGame::PlayNote(engine::GameObject* key) { PlayNote(key, 1.0f); }

// The volume is set on every call because hints and presses share one source; otherwise a key
// would stay soft after its hint. A null key or one without a source is silent.
void PianoGame::PlayNote(engine::GameObject* key, float volume) {
  if (!key) return;
  auto it = key2Note_.find(key);
  if (it == key2Note_.end()) return;
  if (engine::AudioSource* s = it->second.Get()) {
    s->volume = volume;
    s->Play();
  }
}

void PianoGame::SetOutline(engine::GameObject* button, bool on) {
  if (!button) return;
  if (engine::GameObject* outline = button->FindChild("Outline")) outline->SetActive(on);
}

// Free mode also shows the "no song chosen" headline and removes a waiting sign. currentSong is
// kept, but FixedUpdate does nothing in free mode, so the song stands still.
void PianoGame::SetMode(PianoMode modeIn) {
  engine::Log::Info("切换模式到", PianoModeName(modeIn));
  mode = modeIn;
  SetOutline(btnFree.Get(), mode == PianoMode::Free);
  SetOutline(btnSong.Get(), mode == PianoMode::Song);
  SetOutline(btnPlay.Get(), mode == PianoMode::Play);
  if (mode == PianoMode::Free) {
    if (HeadLine) HeadLine->SetText("未选择曲目");
    if (engine::GameObject* sign = currentNoteSign.Get()) engine::Engine::Current().Destroy(sign);
    currentNoteSign = {};
  }
}

void PianoGame::EnableButtonColliders(bool on) {
  for (engine::GameObject* b : {btnFree.Get(), btnSong.Get(), btnPlay.Get()})
    if (b)
      if (auto* c = b->GetComponent<engine::BoxCollider2D>()) c->SetEnabled(on);
}

void PianoGame::OpenSongSelectPanel(PianoMode NextMode) {
  // Going to free mode first stops a running song and removes its sign, so nothing plays on behind
  // the panel. The mode asked for is only stored in the panel; StartPlayRoutine reads it later.
  SetMode(PianoMode::Free);
  engine::GameObject* panel = songSelectPanel.Get();
  if (!panel) return;
  panel->transform()->SetLocalPosition({0, 0, 0});
  panelClosing_ = false;
  panel->SetActive(true);
  if (auto* p = panel->GetComponent<SongSelectPanel>()) p->NextMode = NextMode;
  EnableButtonColliders(false);
}

void PianoGame::CloseSongSelectPanel() {
  // A second tap while the panel closes would start a second close (and a second song).
  if (panelClosing_) return;
  panelClosing_ = true;
  StartCoroutine(CloseSongSelectPanelRoutine());
}

// The panel waits 0.5 s, plays its vanish animation for another 0.5 s and is then hidden.
// panelClosing_ stays set until the end, so Press ignores taps for that whole second.
engine::Routine PianoGame::CloseSongSelectPanelRoutine() {
  co_await engine::WaitForSeconds{0.5f};
  songTime = 0;
  PlayAnimation(songSelectPanel.Get(), "SongSelectPanelVanish");
  co_await engine::WaitForSeconds{0.5f};
  if (engine::GameObject* panel = songSelectPanel.Get()) panel->SetActive(false);
  EnableButtonColliders(true);
  panelClosing_ = false;
}

void PianoGame::StartPlay() { StartCoroutine(StartPlayRoutine()); }

// The wait equals the two waits of the closing routine, so the song begins about when the panel
// goes. The clock and index are reset before SetMode because FixedUpdate starts using them as soon
// as the mode is not free.
engine::Routine PianoGame::StartPlayRoutine() {
  co_await engine::WaitForSeconds{1.0f};
  songTime = 0;
  currentNoteIndex = 0;
  waited_ = 0;
  hinted_ = false;
  engine::Log::Info("开始播放曲目:", currentSong ? currentSong->Name : std::string());
  PianoMode next = PianoMode::Play;
  if (engine::GameObject* panel = songSelectPanel.Get())
    if (auto* p = panel->GetComponent<SongSelectPanel>()) next = p->NextMode;
  SetMode(next);
  // A song without notes (one whose notation failed to parse) ends at once.
  if (mode != PianoMode::Free && SongNoteCount() == 0) SongOver();
}

// Puts up the sign for the note at currentNoteIndex, then moves the index past it. While a sign
// waits, the index is thus one ahead: the first note's sign shows with index 1, and the last one's
// with the index equal to the note count.
void PianoGame::GoNextNote() {
  if (!currentSong || currentNoteIndex >= SongNoteCount()) return;
  const int pitch = currentSong->Notes[static_cast<std::size_t>(currentNoteIndex)];
  engine::Log::Info("", currentNoteIndex, ":", pitch);
  CurrentKeyRef = engine::Handle<engine::GameObject>(KeyOf(pitch));
  ++currentNoteIndex;
  waited_ = 0;
  hinted_ = false;
  engine::GameObject* ref = noteSignRef.Get();
  engine::GameObject* key = CurrentKeyRef.Get();
  // A pitch without a key gets no sign, but the index has already moved on, so the song does not
  // stop to wait for it.
  if (!ref || !key) return;
  engine::Transform* parent = ref->transform()->parent();
  engine::GameObject* sign = engine::Engine::Current().Instantiate(ref, parent);
  sign->SetName("NoteSign");
  sign->SetActive(true);
  sign->transform()->SetPosition({key->transform()->position().x, NotePosY, 0});
  currentNoteSign = engine::Handle<engine::GameObject>(sign);
  if (!NoteSprites.empty()) {
    // The distribution includes both ends, hence size - 1, which would wrap around on an empty
    // list; the check above prevents that. The generator has a fixed seed, so the order of
    // pictures repeats each time the piano opens.
    std::uniform_int_distribution<std::size_t> pick(0, NoteSprites.size() - 1);
    if (auto* sr = sign->GetComponentInChildren<engine::SpriteRenderer>(true)) sr->sprite = NoteSprites[pick(random_)];
  }
  if (auto* ns = sign->GetComponent<NoteSign>()) ns->StartShow();
}

// Lifts the last key first, since returning to free mode only resets the buttons, the headline and
// the sign.
void PianoGame::SongOver() {
  PlayAnimation(CurrentKey.Get(), "PressUp");
  if (celebrateOn_)
    if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->PlayFinishSFX();
  SetMode(PianoMode::Free);
}

void PianoGame::GoBack() {
  // Both the back key and the back button end up here. The flag lets only the first one load the
  // menu, and Update ignores pointer input once it is set.
  if (backPressed_) return;
  backPressed_ = true;
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
  // The kids menu's scene is "menu"; its song comes back where the piano paused it.
  engine::SceneManager::LoadScene("menu");
  bramblet::ResumeKidsMusic();
}

void PianoGame::Update() {
  const bool back = engine::Input::GetKey(engine::KeyCode::Escape);
  // Only the change from up to down counts, so holding the key does not call GoBack every frame.
  if (back && !lastBackKey) {
    lastBackKey = true;
    GoBack();
    return;
  }
  lastBackKey = back;
  if (backPressed_) return;

  engine::Vector2 point{0, 0};
  int count = 0;
  if (engine::Input::touchCount() > 0) {
    point = engine::Input::GetTouch(0).position;
    count = engine::Input::touchCount();
  } else if (engine::Input::GetMouseButtonDown(0)) {
    point = engine::Input::mousePosition();
    count = 1;
  }
  // A pointer exactly at (0, 0) counts as none.
  const bool present = count > 0 && !(point.x == 0 && point.y == 0);
  engine::GameObject* hit = nullptr;
  if (present) {
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::Vector3 w = cam->ScreenToWorldPoint({point.x, point.y, 0});
      hit = HitAt({w.x, w.y});
    }
  }
  // Comparing this frame with the last one gives three cases: a new press, a pointer still down,
  // and a release. A finger held on a button therefore presses it once.
  const int last = lastTouchCount;
  if (present && last == 0) {
    Press(hit);
  } else if (present && last != 0) {
    engine::GameObject* panel = songSelectPanel.Get();
    const bool panelOpen = panel && panel->activeSelf();
    // Sliding sounds keys, but never through the open panel.
    if (!panelOpen && IsKey(hit) && hit != CurrentKey.Get()) {
      PlayAnimation(CurrentKey.Get(), "PressUp");
      PlayAnimation(hit, "Pressed");
      CurrentKey = engine::Handle<engine::GameObject>(hit);
      PlayNote(hit);
    }
  } else if (!present && last != 0) {
    PlayAnimation(CurrentKey.Get(), "PressUp");
    CurrentKey = {};
  }
  lastTouchCount = present ? count : 0;
}

engine::GameObject* PianoGame::HitAt(engine::Vector2 world) {
  engine::Physics2D::OverlapPointAll(world, hits_);
  if (hits_.empty()) return nullptr;
  // The open panel lies over the keys: only its own colliders count then.
  engine::GameObject* panel = songSelectPanel.Get();
  if (panel && panel->activeSelf()) {
    for (engine::Collider2D* c : hits_)
      if (c->transform()->IsChildOf(panel->transform())) return c->gameObject();
    return nullptr;
  }
  return hits_.front()->gameObject();
}

// An open panel takes the whole press: a tap is either its close button, a song item or nothing.
// With the panel shut, the mode buttons, the back button and the keys are tried in turn.
void PianoGame::Press(engine::GameObject* hit) {
  engine::GameObject* panel = songSelectPanel.Get();
  if (panel && panel->activeSelf()) {
    // While the panel closes, taps on it change nothing (a second choice would restart).
    if (!hit || panelClosing_) return;
    if (hit->name() == "SongPanelClose") {
      // Closing without a choice does not call StartPlay, so a song chosen earlier does not start
      // again.
      CloseSongSelectPanel();
      SetMode(PianoMode::Free);
      return;
    }
    auto* p = panel->GetComponent<SongSelectPanel>();
    if (!p) return;
    // The item's place in SongItemArray is also the song's index in the song book, so the third
    // item asks for song 2. -1 means the tap hit something else on the panel.
    int chosen = -1;
    for (std::size_t i = 0; i < p->SongItemArray.size(); ++i)
      if (p->SongItemArray[i].Get() == hit) chosen = static_cast<int>(i);
    if (chosen < 0) return;
    const Song* song = SongManager::Instance()[chosen];
    if (!song) return;
    PlayAnimation(hit, "btnClicked");
    // The song must be set before StartPlay, whose routine reads it a second later; until then the
    // mode is still free and the clock does not run.
    currentSong = song;
    CloseSongSelectPanel();
    engine::Log::Info("已选择曲目:", song->Name);
    if (HeadLine) HeadLine->SetText("曲目:" + song->Name);
    StartPlay();
    return;
  }
  if (!hit) return;
  if (hit == btnSong.Get()) {
    PlayAnimation(hit, "btnClicked");
    OpenSongSelectPanel(PianoMode::Song);
  } else if (hit == btnPlay.Get()) {
    PlayAnimation(hit, "btnClicked");
    OpenSongSelectPanel(PianoMode::Play);
  } else if (hit == btnFree.Get()) {
    PlayAnimation(hit, "btnClicked");
    SetMode(PianoMode::Free);
  } else if (hit->name() == "btnBack") {
    PlayAnimation(hit, "btnClicked");
    GoBack();
    return;
  }
  // Mode buttons come through here too and end here, as only names beginning with "Key" go on.
  if (!IsKey(hit)) return;
  PlayAnimation(hit, "Pressed");
  CurrentKey = engine::Handle<engine::GameObject>(hit);
  // In free and play mode a key sounds at once. In song mode the sound is left to OnSongKey, so
  // that a wrong key can stay silent.
  if (mode != PianoMode::Song) {
    PlayNote(hit);
    return;
  }
  OnSongKey(hit);
}

// Judges a press against CurrentKeyRef. When no key is awaited the pressed key cannot match null,
// so nothing sounds, even with the toddler option on.
void PianoGame::OnSongKey(engine::GameObject* key) {
  engine::GameObject* awaited = CurrentKeyRef.Get();
  // The toddler option takes any key as the awaited one and sounds the awaited note.
  if (awaited && key != awaited && toddlerOn_) key = awaited;
  if (key != awaited) return;  // a wrong key: pressed, silent, the song waits
  PlayNote(key);
  if (engine::GameObject* sign = currentNoteSign.Get()) {
    if (auto* ns = sign->GetComponent<NoteSign>()) ns->StartVanish();
    // The object stays 0.3 s longer while its vanish animation runs. The handle is cleared at
    // once, so pending turns false and the clock can move again.
    engine::Engine::Current().Destroy(sign, 0.3f);
    currentNoteSign = {};
    // The index already counts the note just answered, so in a song of 8 notes it is 8 here after
    // the last one.
    if (currentNoteIndex == SongNoteCount()) {
      engine::Log::Info("歌曲 ", currentNoteIndex, "结束: 时间", songTime);
      SongOver();
      return;
    }
  }
  if (currentSong && currentNoteIndex < SongNoteCount()) {
    const auto i = static_cast<std::size_t>(currentNoteIndex);
    CurrentKeyRef = engine::Handle<engine::GameObject>(KeyOf(currentSong->Notes[i]));
    // A quick answer does not have to wait for the clock. With songTime at 1.2 and the next note
    // at 2.0, the clock jumps to 2.0 and the next sign comes up at once.
    if (songTime < currentSong->Time4Note[i]) {
      songTime = currentSong->Time4Note[i];
      GoNextNote();
    }
  } else {
    CurrentKeyRef = {};
  }
}

// Advances the song by at most one note per physics step. A waiting sign stops the clock, so in
// song mode time passes only between signs, while in play mode it always runs.
void PianoGame::FixedUpdate() {
  if (mode == PianoMode::Free || !currentSong) return;
  const float dt = engine::Time::fixedDeltaTime;
  pending = mode == PianoMode::Song && currentNoteSign.Get() != nullptr;
  if (!pending) songTime += dt;
  if (pending) {
    waited_ += dt;
    // hinted_ limits the hint to once per sign; GoNextNote clears it together with waited_.
    if (!hinted_ && waited_ >= kHintDelay && hintOn_) {
      hinted_ = true;
      PlayAnimation(CurrentKeyRef.Get(), "PressHint");
      PlayNote(CurrentKeyRef.Get(), kHintVolume);
    }
  }
  const int n = SongNoteCount();
  if (currentNoteIndex >= n) return;
  // The comparison is strict, and the clock has already moved in this step, so a note at time 0
  // sounds on the first step. In play mode two notes with the same time sound on successive steps.
  if (!(songTime > currentSong->Time4Note[static_cast<std::size_t>(currentNoteIndex)])) return;
  if (mode == PianoMode::Song) {
    GoNextNote();
  } else if (mode == PianoMode::Play) {
    // The old key is released before the new one is pressed, so a note repeated on the same key
    // lifts it and presses it again.
    SetTrigger(CurrentKey.Get(), "release");
    const int pitch = currentSong->Notes[static_cast<std::size_t>(currentNoteIndex)];
    engine::Log::Info("", currentNoteIndex, ":", pitch);
    engine::GameObject* key = KeyOf(pitch);
    CurrentKey = engine::Handle<engine::GameObject>(key);
    ++currentNoteIndex;
    SetTrigger(key, "press");
    PlayNote(key);
    // The song ends in the step that plays its last note, and SongOver lifts that key at once.
    if (currentNoteIndex == n) {
      engine::Log::Info("歌曲 ", currentNoteIndex, "结束: 时间", songTime);
      SongOver();
    }
  }
}

// mode is registered as a field, but Start sets free mode, so a value stored in the scene does not
// last. The methods listed here can be called by name.
BRAMBLET_REGISTER(PianoGame, "PianoGame", engine::Component) {
  t.Field("Keys", &PianoGame::Keys);
  t.Field("AudioSources", &PianoGame::AudioSources);
  t.Field("KeyBack", &PianoGame::KeyBack);
  t.Field("btnFree", &PianoGame::btnFree);
  t.Field("btnSong", &PianoGame::btnSong);
  t.Field("btnPlay", &PianoGame::btnPlay);
  t.Field("HeadLine", &PianoGame::HeadLine);
  t.Field("songSelectPanel", &PianoGame::songSelectPanel);
  t.Field("noteSignRef", &PianoGame::noteSignRef);
  t.Field("NoteSprites", &PianoGame::NoteSprites);
  t.Field("NotePosY", &PianoGame::NotePosY);
  t.Field("mode", &PianoGame::mode);
  t.Method("GoBack", &PianoGame::GoBack);
  t.Method("SongOver", &PianoGame::SongOver);
  t.Method("CloseSongSelectPanel", &PianoGame::CloseSongSelectPanel);
  t.Method("StartPlay", &PianoGame::StartPlay);
  t.Method("GoNextNote", &PianoGame::GoNextNote);
}

}  // namespace music
