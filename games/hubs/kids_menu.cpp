/*
 * Runs the paged kids menu and the return to it from other scenes. Most launchers go through
 * Launch, which plays the sound and starts a routine that waits and then acts; ChoseNextScene does
 * these steps itself, storing the choice between the sound and the wait. Paging keeps a page index
 * and works out the strip's place from it each time, so repeated moves cannot drift. Update finds
 * a fresh back press by comparing the key with its state in the previous frame.
 */
#include "games/hubs/kids_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "kit/config.h"
#include "kit/host_bridge.h"
#include "kit/hub_music.h"
#include "kit/quit_question.h"
#include "kit/shell_overlay.h"
#include "games/hubs/puzzle_choice.h"
#include "kit/tessera_audio_clips.h"

namespace bramblet {

namespace {

// 16:10 screens are those whose width / height lies within 0.1 of 1.6.
constexpr float kSixteenTenRatio = 1.6f;
constexpr float kSixteenTenTolerance = 0.1f;

void PlayButtonSound() {
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
}

}  // namespace

void menu::Start() {
  if (engine::Text* label = VersionChannel.Get()) {
    // Without a channel (the desktop build) a bare "_0.1.0" reads like debug text.
    const std::string channel = Config::sharedConfig().Channel.value_or("");
    label->SetText(channel.empty() ? std::string("v") + AppVersion() : channel + "_" + AppVersion());
  }
  // A back key held while this scene loaded is not a new press.
  lastBackKey = engine::Input::GetKey(engine::KeyCode::Escape);
  FitNextButton();
  StopCarWashMusic();
  ResumeKidsMusic();
}

// Moves the "Next" arrows sideways on screens close to 16:10 and leaves other screens as laid out.
// It runs from Start, while the strip is still where the scene put it, and the offsets rely on
// that.
void menu::FitNextButton() {
  engine::Engine& e = engine::Engine::Current();
  // Guards the division below against a screen without height.
  if (e.screenHeight() <= 0) return;
  const float ratio = static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
  // The limits themselves are outside: 1280 x 800 gives 1.6 and is adjusted, while 1920 x 1080
  // gives about 1.78 and is not.
  if (std::fabs(ratio - kSixteenTenRatio) >= kSixteenTenTolerance) return;
  engine::GameObject* music = engine::GameObject::Find("MusicButton");
  engine::GameObject* strip = ScrollContent.Get();
  if (!music || !strip) return;
  // World positions follow the canvas's fit to the screen.
  engine::Canvas::ForceUpdateCanvases();
  // Every page but the last has its own "Next"; each lines up under the music button once its
  // page is on the screen, that is, offset by its page's distance from the strip's origin.
  const float stripX = strip->transform()->position().x;
  for (engine::Transform* pageTransform : strip->transform()->children()) {
    engine::Transform* next = pageTransform->Find("Next");
    if (!next) continue;
    engine::Vector3 p = next->position();
    const float pageOffset = pageTransform->position().x - stripX;
    // With the strip at x 640, page two at 3640 and the music button at 1200, the offset is 3000
    // and the arrow goes to 4200. Once the strip has moved 3000 to the left, the arrow stands at
    // 1200, under the button.
    next->SetPosition({music->transform()->position().x + pageOffset, p.y, p.z});
  }
}

void menu::Update() {
  const bool held = engine::Input::GetKey(engine::KeyCode::Escape);
  if (held && !lastBackKey) {
    // Marked before the overlay is asked, so a press that an overlay answers is used up: a key
    // still down after the overlay closes does not raise the question.
    lastBackKey = true;
    // The quit asks first; a press the question (or the gate) answers is not a new request.
    if (!ShellOverlay::OverlayHoldsBackKey()) AskToQuit();
    return;
  }
  // Releasing the key sets this to false, which arms the next press.
  lastBackKey = held;
}

void menu::Launch(engine::Routine action) {
  PlayButtonSound();
  StartCoroutine(std::move(action));
}

void menu::ShowPaint() { Launch(LoadAfterDelay("SelectAlbum", false)); }
void menu::ShowEasypaint() { Launch(LoadAfterDelay("FreeDraw/FreeDraw", false)); }
void menu::ShowPiano() { Launch(LoadAfterDelay("piano", true)); }
void menu::ShowDrum() { Launch(LoadAfterDelay("Drum", true)); }
void menu::ShowXylophone() { Launch(LoadAfterDelay("Xylophone", true)); }
void menu::ShowCartoon() { Launch(CartoonAfterDelay()); }
void menu::ShowKeyboard() { Launch(LoadAfterDelay("Keyboard", true)); }
void menu::ShowTracing() { Launch(LoadAfterDelay("Tracing/Logo", false)); }

void menu::GoHome() { Launch(LoadAfterDelay("MainScene", true)); }

void menu::ChoseNextScene(int play) {
  PlayButtonSound();
  ApplyPuzzleChoice(play);
  // A value such as 0 or 6 leaves the remembered choice alone, just as ApplyPuzzleChoice leaves
  // the mode.
  if (play >= 1 && play <= 5) selectMode = play;
  StartCoroutine(PuzzleAfterDelay());
}

// The name is taken by value because the routine outlives the call that made it; a reference to
// the caller's temporary string would dangle after the wait.
engine::Routine menu::LoadAfterDelay(std::string sceneName, bool pauseMusic) {
  co_await engine::WaitForSeconds{kLaunchDelay};
  // Paused after the wait, so the song plays on under the button sound until the load is
  // requested.
  if (pauseMusic) PauseKidsMusic();
  engine::SceneManager::LoadSceneAsync(sceneName);
}

engine::Routine menu::CartoonAfterDelay() {
  co_await engine::WaitForSeconds{kLaunchDelay};
  PauseKidsMusic();
  HostActivity::PlayCartoon();
}

engine::Routine menu::PuzzleAfterDelay() {
  co_await engine::WaitForSeconds{kLaunchDelay};
  OpenPuzzleScene();
}

// Places the strip at an absolute offset from the middle of the screen, given in strip units. On a
// screen 1280 wide with a canvas scale of 0.5, page two is -30 * 100 * 0.5 = -1500 pixels from the
// centre, so x becomes 640 - 1500 = -860.
void menu::SetStripPosition(engine::Vector3 stripUnits) {
  engine::GameObject* stripObject = ScrollContent.Get();
  if (!stripObject) return;
  engine::Transform* strip = stripObject->transform();
  engine::Engine& e = engine::Engine::Current();
  engine::Canvas* canvas = engine::FindCanvasAbove(strip->gameObject());
  // The strip may sit under a nested canvas, so the scale is read from the root; with no canvas at
  // all it counts as 1.
  if (canvas) canvas = canvas->rootCanvas();
  // Done before scaleFactor is read, so the conversion uses the current fit to the screen.
  engine::Canvas::ForceUpdateCanvases();
  const float pixelsPerUnit = kUnitsPerStripUnit * (canvas ? canvas->scaleFactor() : 1.0f);
  const engine::Vector3 centre{e.screenWidth() * 0.5f, e.screenHeight() * 0.5f, 0};
  strip->SetPosition({centre.x + stripUnits.x * pixelsPerUnit, centre.y + stripUnits.y * pixelsPerUnit, stripUnits.z});
}

void menu::NextPage() {
  PlayButtonSound();
  // On the last page min(3, 2) keeps the index at 2, and the strip is set to the place it already
  // has.
  page = std::min(page + 1, kPageCount - 1);
  SetStripPosition(kPageStride * static_cast<float>(page));
}

void menu::LastPage() {
  PlayButtonSound();
  page = std::max(page - 1, 0);
  SetStripPosition(kPageStride * static_cast<float>(page));
}

void back::LoadMenuScene() {
  // menu::Start resumes the song too; doing it here brings it back before the menu has loaded.
  ResumeKidsMusic();
  engine::SceneManager::LoadScene("menu");
}

BRAMBLET_REGISTER(menu, "menu", engine::Component) {
  t.Field("VersionChannel", &menu::VersionChannel);
  t.Field("ScrollContent", &menu::ScrollContent);
  // A value from the scene file has no lasting effect, since Start overwrites it with the key's
  // real state.
  t.Field("lastBackKey", &menu::lastBackKey);
  t.Method("ShowPaint", &menu::ShowPaint);
  t.Method("ShowEasypaint", &menu::ShowEasypaint);
  t.Method("ShowPiano", &menu::ShowPiano);
  t.Method("ShowDrum", &menu::ShowDrum);
  t.Method("ShowXylophone", &menu::ShowXylophone);
  t.Method("ShowCartoon", &menu::ShowCartoon);
  t.Method("ShowKeyboard", &menu::ShowKeyboard);
  t.Method("ShowTracing", &menu::ShowTracing);
  t.Method("ChoseNextScene", &menu::ChoseNextScene);
  t.Method("GoHome", &menu::GoHome);
  t.Method("NextPage", &menu::NextPage);
  t.Method("LastPage", &menu::LastPage);
}

BRAMBLET_REGISTER(back, "back", engine::Component) { t.Method("LoadMenuScene", &back::LoadMenuScene); }

}  // namespace bramblet
