/*
 * Draws a scrolling, zooming piano keyboard and turns fingers or the mouse into notes. Start
 * builds two audio voices per key. Each Update lays out the keys, gathers the pointers, strikes
 * the keys they land on or slide onto, then releases the keys without a finger. OnGUI draws the
 * same rectangles and handles the header's sliders and buttons. Layout links the two: it derives
 * the hit areas and the drawn keys from the screen size, key count and scroll, so it must run
 * before either is used. playedSound carries the struck keys from Update to the drawing.
 */
#include "games/music/piano_touch_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "kit/hub_music.h"
#include "kit/tessera_audio_clips.h"

namespace music {

namespace {

// White keys by letter from A0: A B C D E F G A B C ...
char WhiteName(int w) { return "ABCDEFG"[w % 7]; }

// Semitones above A of the octave (counted from A) for each letter.
constexpr int kLetterSemitone[7] = {0, 2, 3, 5, 7, 8, 10};  // A B C D E F G

}  // namespace

// Gives for each black key the white key on its left: black keys 0, 1 and 2 map to white keys 0
// (A0), 2 (C1) and 3 (D1). B and E are left out, having no black key on their right. The loop
// stops before the last white key, C8, so exactly kBlackKeys entries are filled.
const std::array<int, PianoTouchScript::kBlackKeys>& PianoTouchScript::values1() {
  static const std::array<int, kBlackKeys> table = [] {
    std::array<int, kBlackKeys> t{};
    int j = 0;
    for (int w = 0; w < kWhiteKeys - 1; ++w) {
      const char n = WhiteName(w);
      if (n == 'C' || n == 'D' || n == 'F' || n == 'G' || n == 'A') t[static_cast<std::size_t>(j++)] = w;
    }
    return t;
  }();
  return table;
}

// Gives, in white-key widths, where the part of a white key left bare between the black keys
// begins. C and F show their left half (w), B and E their right half (w + 0.5). D, G and A are
// covered across the whole upper half by the black keys on both sides and keep the marker -10,
// which Layout tests for.
const std::array<float, PianoTouchScript::kWhiteKeys>& PianoTouchScript::values2() {
  static const std::array<float, kWhiteKeys> table = [] {
    std::array<float, kWhiteKeys> t{};
    for (int w = 0; w < kWhiteKeys; ++w) {
      const char n = WhiteName(w);
      float v = -10;
      if (n == 'C' || n == 'F') v = static_cast<float>(w);
      if (n == 'B' || n == 'E') v = static_cast<float>(w) + 0.5f;
      t[static_cast<std::size_t>(w)] = v;
    }
    t[0] = 0;    // A0: only a black key to its right
    t[51] = 51;  // C8: the last key, no black key beside it
    return t;
  }();
  return table;
}

// White keys come first because each black key is one semitone above the white key on its left.
// White key 23 (C4) gives 3 * 12 + 3 - 24 = 15; the first black key, index 52, gives -24 + 1 =
// -23.
const std::array<int, PianoTouchScript::kKeys + 1>& PianoTouchScript::pitches1() {
  static const std::array<int, kKeys + 1> table = [] {
    std::array<int, kKeys + 1> t{};
    for (int w = 0; w < kWhiteKeys; ++w)
      t[static_cast<std::size_t>(w)] = (w / 7) * 12 + kLetterSemitone[w % 7] - 24;  // A0 = -24
    for (int j = 0; j < kBlackKeys; ++j)
      t[static_cast<std::size_t>(kWhiteKeys + j)] = t[static_cast<std::size_t>(values1()[static_cast<std::size_t>(j)])] + 1;
    t[kKeys] = 64;
    return t;
  }();
  return table;
}

void PianoTouchScript::OnEnable() {
  engine::GuiBehaviour::OnEnable();  // joins the immediate-mode drawing
  multiTouchBefore_ = engine::Input::multiTouchEnabled();
  engine::Input::SetMultiTouchEnabled(true);
}

// Puts back the multi-touch setting OnEnable found, so the keyboard does not change it for
// whatever runs next.
void PianoTouchScript::OnDisable() {
  engine::Input::SetMultiTouchEnabled(multiTouchBefore_);
  engine::GuiBehaviour::OnDisable();
}

void PianoTouchScript::Start() {
  // Two voices per key, created once; afterwards they are only re-pitched, re-levelled and
  // replayed. Their objects are built inactive so no voice plays on enable.
  for (int v = 0; v < 2; ++v) {
    engine::GameObject* holder = engine::GameObject::Create(v == 0 ? "Voices1" : "Voices2");
    holder->SetActive(false);
    holder->transform()->SetParent(transform(), false);
    auto& voices = v == 0 ? Sounds1 : Sounds2;
    for (int k = 0; k < kKeys; ++k) {
      auto* s = holder->AddComponent<engine::AudioSource>();
      s->playOnAwake = false;
      s->clip = Instrument1;
      voices[static_cast<std::size_t>(k)] = s;
    }
    holder->SetActive(true);
  }
  playedSound.fill(false);
  note.fill(1);
  // The kids menu's song rests while the keyboard plays (it is paused already when the menu
  // opened this scene; a run that starts here starts it first).
  bramblet::PauseKidsMusic();
  // These values match the Instrument1 clip given to the voices above, so the first note is right
  // without a call to SelectInstrument.
  CurrentVol = Vol1;
  OctaveOffset = Inst1Offset;
  TransposeOffset = 0;
  // The slider value is the registered field and keys follows it. Starting them equal keeps OnGUI
  // from taking the difference for a zoom.
  keys = vSliderValue;
  engine::Engine& e = engine::Engine::Current();
  yOffset = e.screenHeight() / 5;
  H = static_cast<float>(e.screenHeight() - yOffset);
  W = static_cast<float>(e.screenWidth());
  // The view starts at white key 31 - keys (A3 with ten keys).
  hSliderValue = (W * 62 / keys) * 0.5f - W;
  Layout();
}

float PianoTouchScript::MaxScroll() const {
  if (keys <= 0) return 0;
  return std::max(0.0f, W * kWhiteKeys / keys - W);
}

// Rebuilds all geometry from the current screen, so it can be called as often as needed. On a 1080
// pixel high screen with movedowntopbar 0, the header takes 216 and the keys 864: white keys can
// be hit across their full width from 648 down, while black keys and the bare parts of white keys
// share 216 to 648.
void PianoTouchScript::Layout() {
  engine::Engine& e = engine::Engine::Current();
  yOffset = e.screenHeight() / 5;
  W = static_cast<float>(e.screenWidth());
  H = static_cast<float>(e.screenHeight() - yOffset);
  // The key count is clamped before the scroll because MaxScroll and the key width both depend on
  // it.
  keys = std::clamp(keys, 5.0f, 20.0f);
  hSliderValue = std::clamp(hSliderValue, 0.0f, MaxScroll());
  RectHead = {0, static_cast<float>(movedowntopbar), W, static_cast<float>(yOffset)};
  const float kw = W / keys;
  const float top = static_cast<float>(yOffset + movedowntopbar);
  const float half = H / 2 - static_cast<float>(movedowntopbar / 2);
  for (int k = 0; k < kWhiteKeys; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const float x = static_cast<float>(k) * kw - hSliderValue;
    playRects[i] = {x, static_cast<float>(yOffset) + H / 2 + static_cast<float>(movedowntopbar / 2), kw, half};
    Rects[i] = {x, top, kw, H - static_cast<float>(movedowntopbar)};
    const float v2 = values2()[i];
    if (v2 == -10) {
      // A zero-sized rectangle leaves this key nothing to hit in the upper half.
      topRects[i] = {};
    } else {
      const bool last = k == kWhiteKeys - 1;
      topRects[i] = {v2 * kw - hSliderValue, top, last ? kw : kw / 2, half};
    }
  }
  for (int j = 0; j < kBlackKeys; ++j) {
    const auto i = static_cast<std::size_t>(kWhiteKeys + j);
    // A black key straddles the border between two white keys. With kw 100 and no scroll, key 52
    // spans 50 to 150, the right half of A0 and the left half of the next white key.
    playRects[i] = {kw / 2 + static_cast<float>(values1()[static_cast<std::size_t>(j)]) * kw - hSliderValue, top, kw, half};
    topRects[i] = {};
  }
}

bool PianoTouchScript::Inside(int k, engine::Vector2 p) const {
  const auto i = static_cast<std::size_t>(k);
  return playRects[i].Contains(p) || topRects[i].Contains(p);
}

// Scans from index 0, so where rectangles touch, the lowest index wins, and a white key comes
// before a black one.
int PianoTouchScript::KeyAt(engine::Vector2 gui) const {
  for (int k = 0; k < kKeys; ++k)
    if (Inside(k, gui)) return k;
  return -1;
}

// Alternates between the key's two voices: note holds which one is next, 1 or 2. The turn is
// passed on before the voice is checked, so if one voice is gone the following strike tries the
// other.
void PianoTouchScript::Strike(int k) {
  const auto i = static_cast<std::size_t>(k);
  engine::AudioSource* chosen;
  engine::AudioSource* other;
  if (note[i] == 1) {
    chosen = Sounds1[i].Get();
    other = Sounds2[i].Get();
    note[i] = 2;
  } else {
    chosen = Sounds2[i].Get();
    other = Sounds1[i].Get();
    note[i] = 1;
  }
  if (!chosen) return;
  if (chosen->isPlaying()) chosen->Stop();
  // Twelve semitones double the pitch. With Inst1Offset at -22, key 27 (semitone 22) plays at 1,
  // the recorded pitch, and key 34, an octave higher, at 2.
  chosen->pitch = std::pow(2.0f, static_cast<float>(pitches1()[i] + OctaveOffset + TransposeOffset) / 12.0f);
  chosen->volume = CurrentVol;
  // The older voice is turned down to NoteOffVol rather than stopped, so it runs on underneath the
  // new note.
  if (other) other->volume = NoteOffVol;
  chosen->Play();
  playedSound[i] = true;
}

void PianoTouchScript::ReleaseAll() {
  playedSound.fill(false);
  // With sustain on, the keys go up on screen but the voices keep their volume and ring out.
  if (sustain) return;
  for (int k = 0; k < kKeys; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (auto* s = Sounds1[i].Get()) s->volume = NoteOffVol;
    if (auto* s = Sounds2[i].Get()) s->volume = NoteOffVol;
  }
}

void PianoTouchScript::MouseUpMethod() { ReleaseAll(); }

// Fills pointers_ from its start and returns how many entries are valid this frame; touches beyond
// its 16 slots are dropped. Entries past the count are left over from earlier frames and must not
// be read.
int PianoTouchScript::GatherPointers() {
  int n = 0;
  const int touches = engine::Input::touchCount();
  for (int i = 0; i < touches && n < static_cast<int>(pointers_.size()); ++i) {
    engine::Touch t = engine::Input::GetTouch(i);
    pointers_[static_cast<std::size_t>(n++)] = {t.fingerId, t.position, t.phase};
  }
  if (touches > 0) return n;
  // The mouse is one more finger while no finger is down.
  const engine::Vector2 m = engine::Input::mousePosition();
  engine::TouchPhase phase;
  // The press and release frames are tested before the plain held state, so a click gives one
  // Began and one Ended.
  if (engine::Input::GetMouseButtonDown(0)) {
    phase = engine::TouchPhase::Began;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    phase = engine::TouchPhase::Ended;
  } else if (engine::Input::GetMouseButton(0)) {
    phase = (m.x != lastMouse_.x || m.y != lastMouse_.y) ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
  } else {
    return 0;
  }
  lastMouse_ = m;
  pointers_[static_cast<std::size_t>(n++)] = {0, m, phase};
  return n;
}

void PianoTouchScript::Update() {
  if (leaving_) return;
  Layout();
  const int count = GatherPointers();
  if (count == 0) {
    ReleaseAll();
    stationaryCount_ = 0;
    return;
  }
  const float screenH = static_cast<float>(engine::Engine::Current().screenHeight());
  for (int i = 0; i < count; ++i) {
    const Pointer& t = pointers_[static_cast<std::size_t>(i)];
    // Input has its origin at the bottom left and the key rectangles at the top left, so y is
    // flipped before any hit test.
    const engine::Vector2 p{t.position.x, screenH - t.position.y};
    auto logged = [&] {
      for (int j = 0; j < stationaryCount_; ++j)
        if (stationaryLogged_[static_cast<std::size_t>(j)] == t.id) return j;
      return -1;
    };
    switch (t.phase) {
      // A landing finger strikes even a key that is already down, which lets a second finger
      // repeat a held note.
      case engine::TouchPhase::Began:
        for (int k = 0; k < kKeys; ++k)
          if (Inside(k, p)) Strike(k);
        break;
      case engine::TouchPhase::Moved:
        // The playedSound test keeps a finger moving about within one key from striking it again
        // each frame.
        for (int k = 0; k < kKeys; ++k)
          if (!playedSound[static_cast<std::size_t>(k)] && Inside(k, p)) Strike(k);
        break;
      case engine::TouchPhase::Stationary:
        // Once per press, not every frame the finger rests.
        if (logged() < 0 && stationaryCount_ < static_cast<int>(stationaryLogged_.size())) {
          stationaryLogged_[static_cast<std::size_t>(stationaryCount_++)] = t.id;
          engine::Log::Info("Touch index ", t.id, " is stationary at position (", t.position.x, ", ", t.position.y, ")");
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled: {
        if (t.phase == engine::TouchPhase::Ended)
          engine::Log::Info("Touch index ", t.id, " ended at position (", t.position.x, ", ", t.position.y, ")");
        else
          engine::Log::Info("Touch index ", t.id, " cancelled");
        // The last id moves into the freed slot, which keeps the list packed; its order does not
        // matter.
        if (int j = logged(); j >= 0) stationaryLogged_[static_cast<std::size_t>(j)] = stationaryLogged_[static_cast<std::size_t>(--stationaryCount_)];
        break;
      }
    }
  }
  // Unused finger slots repeat pointer 0, so old positions cannot keep a key down. An ended touch
  // is still among the pointers in this pass, so its key is let go by a later Update that no
  // longer finds it.
  for (int j = 0; j < kFingers; ++j) {
    const Pointer& t = pointers_[static_cast<std::size_t>(j < count ? j : 0)];
    fingerPos[static_cast<std::size_t>(j)] = {t.position.x, screenH - t.position.y};
  }
  // Runs after the strikes, so a finger that slid to a new key has its old key released in the
  // same frame.
  for (int k = 0; k < kKeys; ++k) {
    bool held = false;
    for (const engine::Vector2& f : fingerPos)
      if (Inside(k, f)) {
        held = true;
        break;
      }
    if (held) continue;
    const auto i = static_cast<std::size_t>(k);
    playedSound[i] = false;
    if (!sustain) {
      if (auto* s = Sounds1[i].Get(); s && s->isPlaying()) s->volume = NoteOffVol;
      if (auto* s = Sounds2[i].Get(); s && s->isPlaying()) s->volume = NoteOffVol;
    }
  }
}

// Only the clip reaches the voices here; Strike applies the new offset and volume to the next
// note. Values other than 1 and 2 take instrument 3's settings, but only 3 lights its button.
void PianoTouchScript::SelectInstrument(int which) {
  inst1 = which == 1;
  inst2 = which == 2;
  inst3 = which == 3;
  const std::shared_ptr<engine::AudioClip>& clip = which == 1 ? Instrument1 : which == 2 ? Instrument2 : Instrument3;
  OctaveOffset = which == 1 ? Inst1Offset : which == 2 ? Inst2Offset : Inst3Offset;
  CurrentVol = which == 1 ? Vol1 : which == 2 ? Vol2 : Vol3;
  for (int k = 0; k < kKeys; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (auto* s = Sounds1[i].Get()) s->clip = clip;
    if (auto* s = Sounds2[i].Get()) s->clip = clip;
  }
}

// The leaving_ flag makes this run once, however often the button is pressed, and stops Update
// from playing more notes. The menu song that Start paused is resumed here.
void PianoTouchScript::BackToMenu() {
  if (leaving_) return;
  leaving_ = true;
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
  engine::SceneManager::LoadScene("menu");
  bramblet::ResumeKidsMusic();
}

void PianoTouchScript::OnGUI() {
  Layout();
  const int q = yOffset / 4, r = yOffset / 80, s = yOffset / 2;
  const float fq = static_cast<float>(q), fs = static_cast<float>(s);
  engine::Gui::DrawTexture(RectHead, Header.get());
  const float sliderTop = static_cast<float>(yOffset / 2 - yOffset / 10 + movedowntopbar);
  hSliderValue = engine::Gui::HorizontalSlider({fq + 70, sliderTop, W / 5, 40}, hSliderValue, 0, MaxScroll(), sliderTrack, style);
  vSliderValue = engine::Gui::HorizontalSlider({W - fq - W / 5, sliderTop, W / 5, 40}, vSliderValue, 5, 20, sliderTrack, style);
  if (vSliderValue != keys) {
    // Zoom about the middle of the view, then keep the view on the keyboard.
    const float middle = (hSliderValue + W / 2) / (W / keys);
    // The middle, measured in white keys, stays put while the key width changes. With W 1000, 10
    // keys and scroll 2100 it is 2600 / 100 = 26; at 20 keys the scroll becomes 26 * 50 - 500 =
    // 800, again centred on 26. Layout then clamps the result at the keyboard's ends.
    keys = vSliderValue;
    hSliderValue = middle * (W / keys) - W / 2;
    Layout();
  }
  // Buttons are half the header high and centred in it. The sustain and instrument buttons stand 3
  // * fq apart and are 2 * fq wide, give or take integer rounding, so a gap of fq remains between
  // them.
  const float buttonTop = static_cast<float>(s - q + movedowntopbar);
  const float B = W / 2 - static_cast<float>(r) + 25;
  const engine::Rect sustainRect{B - 5 * fq, buttonTop, fs, fs};
  const engine::Rect inst1Rect{B - 2 * fq, buttonTop, fs, fs};
  const engine::Rect inst2Rect{B + fq, buttonTop, fs, fs};
  const engine::Rect inst3Rect{B + 4 * fq, buttonTop, fs, fs};
  // On a 1920 by 1080 screen this is 960 - 108 - 2 - 830 = 20 pixels from the left edge. The
  // product comes before the integer division, which would otherwise give 0.
  const float backX = W / 2 - 2 * fq - static_cast<float>(r) - static_cast<float>(engine::Engine::Current().screenWidth() * 830 / 1920);
  const engine::Rect backRect{backX, buttonTop, fs, fs};
  if (!hidesustain) {
    engine::Gui::DrawTexture(sustainRect, (sustain ? SustainButton_1 : SustainButton_2).get());
    // The texture supplies the picture and the unstyled button only takes the press, so both must
    // use the same rectangle.
    if (engine::Gui::Button(sustainRect, engine::GuiStyle::none())) sustain = !sustain;
  }
  if (inst1 || inst2 || inst3) {
    engine::Gui::DrawTexture(inst1Rect, (inst1 ? Inst1Button_1 : Inst1Button_2).get());
    engine::Gui::DrawTexture(inst2Rect, (inst2 ? Inst2Button_1 : Inst2Button_2).get());
    engine::Gui::DrawTexture(inst3Rect, (inst3 ? Inst3Button_1 : Inst3Button_2).get());
    engine::Gui::DrawTexture(backRect, Inst3Button_back.get());
  }
  if (engine::Gui::Button(inst1Rect, engine::GuiStyle::none())) SelectInstrument(1);
  if (engine::Gui::Button(inst2Rect, engine::GuiStyle::none())) SelectInstrument(2);
  if (engine::Gui::Button(inst3Rect, engine::GuiStyle::none())) SelectInstrument(3);
  if (engine::Gui::Button(backRect, engine::GuiStyle::none())) BackToMenu();
  // Keys only where they can be seen.
  for (int k = 0; k < kWhiteKeys; ++k) {
    const engine::Rect& rc = Rects[static_cast<std::size_t>(k)];
    if (rc.xMax() < 0 || rc.x > W) continue;
    engine::Gui::DrawTexture(rc, (playedSound[static_cast<std::size_t>(k)] ? WhiteKeyDown : WhiteKey).get());
  }
  // Black keys are drawn after the white ones because the white pictures run the full key height
  // beneath them.
  for (int k = kWhiteKeys; k < kKeys; ++k) {
    const engine::Rect& rc = playRects[static_cast<std::size_t>(k)];
    if (rc.xMax() < 0 || rc.x > W) continue;
    engine::Gui::DrawTexture(rc, (playedSound[static_cast<std::size_t>(k)] ? BlackKeyDown : BlackKey).get());
  }
}

// keys, OctaveOffset and CurrentVol are not registered, since Start sets them from the registered
// slider, offset and volume fields. guiDepth is inherited from the base class.
BRAMBLET_REGISTER(PianoTouchScript, "PianoTouchScript", engine::Component) {
  t.Field("movedowntopbar", &PianoTouchScript::movedowntopbar);
  t.Field("hidesustain", &PianoTouchScript::hidesustain);
  t.Field("sustain", &PianoTouchScript::sustain);
  t.Field("Instrument1", &PianoTouchScript::Instrument1);
  t.Field("Instrument2", &PianoTouchScript::Instrument2);
  t.Field("Instrument3", &PianoTouchScript::Instrument3);
  t.Field("Inst1Offset", &PianoTouchScript::Inst1Offset);
  t.Field("Inst2Offset", &PianoTouchScript::Inst2Offset);
  t.Field("Inst3Offset", &PianoTouchScript::Inst3Offset);
  t.Field("Vol1", &PianoTouchScript::Vol1);
  t.Field("Vol2", &PianoTouchScript::Vol2);
  t.Field("Vol3", &PianoTouchScript::Vol3);
  t.Field("vSliderValue", &PianoTouchScript::vSliderValue);
  t.Field("NoteOffVol", &PianoTouchScript::NoteOffVol);
  t.Field("Header", &PianoTouchScript::Header);
  t.Field("WhiteKey", &PianoTouchScript::WhiteKey);
  t.Field("WhiteKeyDown", &PianoTouchScript::WhiteKeyDown);
  t.Field("BlackKey", &PianoTouchScript::BlackKey);
  t.Field("BlackKeyDown", &PianoTouchScript::BlackKeyDown);
  t.Field("SustainButton_1", &PianoTouchScript::SustainButton_1);
  t.Field("SustainButton_2", &PianoTouchScript::SustainButton_2);
  t.Field("Inst1Button_1", &PianoTouchScript::Inst1Button_1);
  t.Field("Inst1Button_2", &PianoTouchScript::Inst1Button_2);
  t.Field("Inst2Button_1", &PianoTouchScript::Inst2Button_1);
  t.Field("Inst2Button_2", &PianoTouchScript::Inst2Button_2);
  t.Field("Inst3Button_1", &PianoTouchScript::Inst3Button_1);
  t.Field("Inst3Button_2", &PianoTouchScript::Inst3Button_2);
  t.Field("Inst3Button_back", &PianoTouchScript::Inst3Button_back);
  t.Field("style", &PianoTouchScript::style);
  t.Field("sliderTrack", &PianoTouchScript::sliderTrack);
  t.Field("guiDepth", &PianoTouchScript::guiDepth);
  t.Method("MouseUpMethod", &PianoTouchScript::MouseUpMethod);
}

}  // namespace music
