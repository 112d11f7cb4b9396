#pragma once
// PianoTouchScript: the 88-key keyboard (scene "Keyboard"), drawn and hit-tested with the
// immediate-mode GUI. Up to ten fingers play at once: a finger that lands on a key strikes it,
// one that slides onto a key not already held strikes it too (glissando), and a key is released
// when no finger rests on it. Each key has two voices, so a key struck again while it rings
// starts a fresh note. The mouse plays like one more finger while no finger is down.
//
// The header carries a scroll slider, a key-count slider (5 to 20 white keys across), a sustain
// toggle, three instrument buttons and a back button (to the kids menu "menu", whose song
// resumes). Every frame the layout follows the screen's current size and the scroll is kept
// within the keyboard, so a changed key count or a resized window never shows an empty screen.
//
// Keys 0-51 are the white keys A0..C8, 52-87 the black keys A#0..A#7, left to right. Pitches
// are semitones relative to A2; an instrument's sample sounds at its recorded pitch on the key
// whose semitone number is minus the instrument's offset.

#include <array>
#include <memory>

#include "engine/math/math.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"

namespace engine {
class AudioClip;
class AudioSource;
class Texture;
}  // namespace engine

namespace music {

class PianoTouchScript : public engine::GuiBehaviour {
 public:
  static constexpr int kKeys = 88;
  static constexpr int kWhiteKeys = 52;
  static constexpr int kBlackKeys = 36;
  static constexpr int kFingers = 10;

  int movedowntopbar = 0;
  float H = 0, W = 0;
  float keys = 10;
  int yOffset = 0;
  bool hidesustain = false;
  bool sustain = true;
  int OctaveOffset = 0;
  int TransposeOffset = 0;
  std::shared_ptr<engine::AudioClip> Instrument1, Instrument2, Instrument3;
  int Inst1Offset = -22, Inst2Offset = -12, Inst3Offset = -21;
  float Vol1 = 0.4f, Vol2 = 0.5f, Vol3 = 0.5f;
  std::array<engine::Vector2, kFingers> fingerPos{};  // GUI coordinates (top left, y down)
  float hSliderValue = 0;
  float vSliderValue = 10;
  float CurrentVol = 0.4f;
  float NoteOffVol = 0;
  bool inst1 = true, inst2 = false, inst3 = false;
  std::shared_ptr<engine::Texture> Header, WhiteKey, WhiteKeyDown, BlackKey, BlackKeyDown;
  std::shared_ptr<engine::Texture> SustainButton_1, SustainButton_2;
  std::shared_ptr<engine::Texture> Inst1Button_1, Inst1Button_2, Inst2Button_1, Inst2Button_2, Inst3Button_1,
      Inst3Button_2, Inst3Button_back;
  engine::GuiStyle style;        // the sliders' thumb
  engine::GuiStyle sliderTrack;  // the sliders' track

  std::array<engine::Handle<engine::AudioSource>, kKeys> Sounds1{}, Sounds2{};
  std::array<engine::Rect, kWhiteKeys> Rects{};
  std::array<engine::Rect, kKeys> topRects{}, playRects{};
  std::array<bool, kKeys> playedSound{};
  std::array<int, kKeys> note{};
  engine::Rect RectHead;

  // The standard tables of the 88-key layout (see the class comment).
  static const std::array<int, kBlackKeys>& values1();
  static const std::array<float, kWhiteKeys>& values2();
  static const std::array<int, kKeys + 1>& pitches1();

  // Strikes key k on its next voice.
  void Strike(int k);
  // Releases everything, as a frame without touches does.
  void MouseUpMethod();
  // Selects instrument 1, 2 or 3: its offset, clip on all 176 voices and volume.
  void SelectInstrument(int which);
  // Rebuilds the sizes and every key rectangle for the current screen, keeping the scroll
  // within the keyboard.
  void Layout();
  // The largest scroll for the current width and key count (0 when everything fits).
  float MaxScroll() const;
  // The key under a GUI point that a landing finger would strike first (-1: none).
  int KeyAt(engine::Vector2 gui) const;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // Ten fingers need multi-touch, which the home hub switches off for itself: on while the
  // keyboard shows, as it was when it goes.
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    int id;
    engine::Vector2 position;  // raw screen position (bottom-left origin)
    engine::TouchPhase phase;
  };
  void ReleaseAll();
  void BackToMenu();
  bool Inside(int k, engine::Vector2 p) const;
  int GatherPointers();

  std::array<Pointer, 16> pointers_{};
  std::array<int, 16> stationaryLogged_{};  // finger ids whose stationary line is written
  int stationaryCount_ = 0;
  engine::Vector2 lastMouse_{};
  bool leaving_ = false;
  bool multiTouchBefore_ = true;  // see OnEnable
};

}  // namespace music
