/*
 * Plays a row of keys by touch or mouse, fits the camera to the screen and handles the way back to
 * the menu. Awake silences the keys' players, then Start fits the view and adjusts the layout
 * once. Update finds the collider under the pointer and compares the touch count and current key
 * with the previous frame's to tell a new press or a slide from a resting finger. currentKey and
 * lastTouchCount carry that state from frame to frame.
 */
#include "games/music/simple_instrument.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "kit/hub_music.h"
#include "kit/tessera_audio_clips.h"

namespace bramblet {

namespace {

// Aspects from about 1.5 to 1.7 qualify: 1280 by 800 (1.6) does, while 4:3 (1.33) and 16:9 (1.78)
// do not.
constexpr float kSixteenTen = 1.6f;
constexpr float kSixteenTenTolerance = 0.1f;
constexpr std::size_t kShiftedKeyCount = 8;

// Falls back to the first camera in the list when none is marked main; callers must handle null
// for a scene without cameras.
engine::Camera* FirstCamera() {
  if (engine::Camera* main = engine::Camera::main()) return main;
  std::vector<engine::Camera*> all = engine::Camera::allCameras();
  return all.empty() ? nullptr : all.front();
}

}  // namespace

void SimpleInstrument::Awake() {
  // A key's player plays only when the key is pressed, never because it was enabled.
  for (const auto& key : keys)
    if (engine::GameObject* go = key.Get())
      if (engine::AudioSource* source = go->GetComponent<engine::AudioSource>()) {
        source->playOnAwake = false;
        // Clearing the flag does not silence a player that is already sounding, so it is stopped
        // as well.
        if (source->isPlaying()) source->Stop();
      }
}

void SimpleInstrument::FitCamera() {
  engine::Engine& e = engine::Engine::Current();
  // The size is recorded before the early return, so Update does not call this again each frame
  // when there is nothing to fit.
  fittedW_ = e.screenWidth();
  fittedH_ = e.screenHeight();
  engine::Camera* camera = FirstCamera();
  if (!camera || fitWidth <= 0 || fittedH_ <= 0 || fittedW_ <= 0) return;
  // Read only once: later fits start from the scene's own size, not from one already widened, and
  // a window made wide again gets its old view back.
  if (authoredSize_ < 0) authoredSize_ = camera->orthographicSize;
  const float aspect = static_cast<float>(fittedW_) / static_cast<float>(fittedH_);
  // The orthographic size is half the visible height, so half of fitWidth is divided by the
  // aspect. With fitWidth 16 and size 5, a 4:3 screen needs 8 / 1.333 = 6 and is widened; 16:9
  // needs only 4.5 and stays at 5.
  camera->orthographicSize = std::max(authoredSize_, fitWidth * 0.5f / aspect);
}

void SimpleInstrument::Start() {
  FitCamera();
  AdjustLayout();
  // A back key held while the scene loaded is not a new press.
  lastBackKey = engine::Input::GetKey(engine::KeyCode::Escape);
  // Opened straight (not through the kids menu, which pauses it first): the instrument is
  // heard alone.
  PauseKidsMusic();
}

// The moves are relative to the current positions, so a second call would shift everything again;
// Start calls it once.
void SimpleInstrument::AdjustLayout() {
  engine::Engine& e = engine::Engine::Current();
  if (e.screenHeight() <= 0) return;
  const float aspect = static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
  if (!(std::fabs(aspect - kSixteenTen) < kSixteenTenTolerance) || keys.size() != kShiftedKeyCount) return;
  engine::Log::Info("drum");
  if (engine::GameObject* image = engine::GameObject::Find("Image")) {
    engine::Transform* t = image->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalScale({0.98f, 0.97f, 0.97f});
    t->SetLocalPosition({p.x - 50, p.y, 0});
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    engine::GameObject* key = keys[i].Get();
    if (!key) continue;
    engine::Transform* t = key->transform();
    const engine::Vector3 p = t->localPosition();
    t->SetLocalScale({0.97f, 0.97f, 0.97f});
    t->SetLocalPosition({p.x - (i == 0 ? 55.0f : 60.0f), p.y, 0});
  }
}

void SimpleInstrument::GoBack() {
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
  engine::SceneManager::LoadScene("menu");
  ResumeKidsMusic();
}

void SimpleInstrument::PlayState(engine::GameObject* key, const char* state) {
  // Before the first press there is no current key to send back to Idle, so null is accepted here.
  if (!key) return;
  if (engine::Animator* a = key->GetComponent<engine::Animator>()) a->Play(state, -1, 0);
}

// Needs a non-null key. It replaces currentKey, so the caller must set the old key to Idle first.
void SimpleInstrument::PressKey(engine::GameObject* key) {
  currentKey = key;
  PlayState(key, "Clicked");
  if (engine::AudioSource* source = key->GetComponent<engine::AudioSource>()) source->Play();
}

void SimpleInstrument::Update() {
  const bool back = engine::Input::GetKey(engine::KeyCode::Escape);
  // Acts only on the change from up to down, so holding the key does not go back again every
  // frame.
  if (back && !lastBackKey) {
    lastBackKey = true;
    GoBack();
    return;
  }
  lastBackKey = back;
  engine::Engine& e = engine::Engine::Current();
  if (e.screenWidth() != fittedW_ || e.screenHeight() != fittedH_) FitCamera();

  engine::Vector2 position{0, 0};
  int count = 0;
  if (engine::Input::touchCount() > 0) {
    position = engine::Input::GetTouch(0).position;
    count = engine::Input::touchCount();
  } else if (engine::Input::GetMouseButtonDown(0)) {
    position = engine::Input::mousePosition();
    count = 1;
  }
  // A position of exactly (0, 0) is treated as no input.
  if (position.x == 0 && position.y == 0) count = 0;

  if (count > 0) {
    engine::Camera* camera = FirstCamera();
    engine::Collider2D* hit = nullptr;
    if (camera) {
      const engine::Vector3 world = camera->ScreenToWorldPoint({position.x, position.y, 0});
      hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    }
    if (!hit) {
      // The count is kept on a miss too, so a finger that lands beside the keys and slides onto
      // one is handled as a slide, not as a new press.
      lastTouchCount = count;
      return;
    }
    engine::GameObject* hitObject = hit->gameObject();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      engine::GameObject* key = keys[i].Get();
      if (!key || key != hitObject) continue;
      // No touch in the previous frame means a new press, which plays even the current key again.
      // Otherwise only a change of key plays, so a resting finger stays silent.
      if (lastTouchCount == 0) {
        PlayState(currentKey.Get(), "Idle");
        engine::Log::Info("按键" + std::to_string(i) + "...");
        PressKey(key);
      } else if (currentKey.Get() != key) {
        PlayState(currentKey.Get(), "Idle");
        PressKey(key);
      }
    }
  }
  lastTouchCount = count;
}

BRAMBLET_REGISTER(SimpleInstrument, "SimpleInstrument", engine::Component) {
  t.Field("lastTouchCount", &SimpleInstrument::lastTouchCount);
  t.Field("lastBackKey", &SimpleInstrument::lastBackKey);
  t.Field("keys", &SimpleInstrument::keys);
  t.Field("fitWidth", &SimpleInstrument::fitWidth);
  t.Method("GoBack", &SimpleInstrument::GoBack);
}

}  // namespace bramblet
