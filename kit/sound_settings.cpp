/*
 * Turns a tap on a pop-up button into a changed switch. The tap passes through BehindGate, then a
 * Toggle method updates SoundManager's shared switches, tells the live service, sets the marker
 * and stores both values. Each showing of the pop-up locks the gate again and reloads the switches
 * from the store. The service may be absent; the choice is then still shown and stored.
 */
#include "kit/sound_settings.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/parental_gate.h"
#include "kit/pop_up_closing.h"
#include "kit/sound_manager.h"

namespace bramblet {

using engine::Settings;

// Gives null when neither lookup finds the object or when it has no Image. ShowMarker then does
// nothing, so a pop-up without markers still switches.
engine::Image* SoundSettings::Marker(const char* name) const {
  engine::GameObject* go = gameObject()->FindDescendant(name);
  if (!go) go = engine::GameObject::Find(name);
  return go ? go->GetComponent<engine::Image>() : nullptr;
}

void SoundSettings::ShowMarker(const char* name, bool show) const {
  if (engine::Image* marker = Marker(name)) marker->SetEnabled(show);
}

// Writes both keys whichever switch changed. OnEnable has loaded both before, so the untouched one
// goes back with the value in memory.
void SoundSettings::Store() {
  Settings::SetInt("SoundOn", SoundManager::switches().soundOn);
  Settings::SetInt("MusicOn", SoundManager::switches().musicOn);
  Settings::Save();
}

void SoundSettings::OnEnable() {
  unlocked_ = false;
  InitialiseSoundSettings();
}

// The gate answers later, when this pop-up may already be gone. The handle detects that, and the
// change is then dropped even if the gate was passed. unlocked_ is set before the change runs, so
// the next tap takes the direct path.
void SoundSettings::BehindGate(std::function<void()> change) {
  if (unlocked_) {
    change();
    return;
  }
  const engine::Handle<SoundSettings> self(this);
  ParentalGate::Ask([self, change = std::move(change)] {
    SoundSettings* settings = self.Get();
    if (!settings) return;
    settings->unlocked_ = true;
    change();
  });
}

void SoundSettings::SoundOnOff() {
  // The change holds its own handle because it may be kept until the gate answers, and it must not
  // rely on a raw this.
  const engine::Handle<SoundSettings> self(this);
  BehindGate([self] {
    if (SoundSettings* s = self.Get()) s->ToggleSound();
  });
}

void SoundSettings::MusicOnOff() {
  const engine::Handle<SoundSettings> self(this);
  BehindGate([self] {
    if (SoundSettings* s = self.Get()) s->ToggleMusic();
  });
}

// Replaces the switches in memory with the stored ones and sets the markers. It does not mute,
// start or stop a player.
void SoundSettings::InitialiseSoundSettings() {
  SoundManager::switches().musicOn = Settings::GetInt("MusicOn", 1);
  SoundManager::switches().soundOn = Settings::GetInt("SoundOn", 1);
  ShowMarker("SoundOnOff", SoundManager::switches().soundOn == 0);
  // The music marker follows its stored switch too, so a pop-up opened after a restart with
  // the music off does not show it as on.
  ShowMarker("MusicOnOff", SoundManager::switches().musicOn == 0);
}

void SoundSettings::ToggleSound() {
  SoundManager* sm = SoundManager::Instance();
  if (SoundManager::switches().soundOn == 1) {
    SoundManager::switches().soundOn = 0;
    if (sm) sm->MuteAllSounds();
    ShowMarker("SoundOnOff", true);
  } else {
    // The switch and the unmute both come before the click: PlayFromStart refuses while soundOn is
    // 0, and a muted player would not be heard.
    SoundManager::switches().soundOn = 1;
    if (sm) {
      sm->UnmuteAllSounds();
      sm->Play_ButtonClick();
    }
    ShowMarker("SoundOnOff", false);
  }
  Store();
}

void SoundSettings::ToggleMusic() {
  SoundManager* sm = SoundManager::Instance();
  if (sm) sm->Play_ButtonClick();
  if (SoundManager::switches().musicOn == 1) {
    // The order differs between the branches because Stop_Music and Play_Music both return unless
    // musicOn is 1. The switch is therefore cleared after the stop here, and set before the start
    // below.
    if (sm) sm->Stop_Music();
    SoundManager::switches().musicOn = 0;
    ShowMarker("MusicOnOff", true);
  } else {
    SoundManager::switches().musicOn = 1;
    if (sm) sm->Play_Music();
    ShowMarker("MusicOnOff", false);
  }
  Store();
}

void SoundSettings::ClosePopUp() {
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  // The qualifier is needed: inside the class the plain name means this member, which would call
  // for no argument, not the free function.
  bramblet::ClosePopUp(gameObject());
}

BRAMBLET_REGISTER(SoundSettings, "SoundSettings", engine::Component) {
  t.Method("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings);
  t.Method("SoundOnOff", &SoundSettings::SoundOnOff);
  t.Method("MusicOnOff", &SoundSettings::MusicOnOff);
  t.Method("ClosePopUp", &SoundSettings::ClosePopUp);
}

}  // namespace bramblet
