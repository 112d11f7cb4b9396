/*
 * Supplies the steps the tools share: pointer to world conversion, bounds, the list of parts left,
 * the help hand's pause and the start and end of a drag. BeginDragCommon and EndDragCommon are a
 * pair around a gesture, with x, y and diffPos carrying its state between them. The services are
 * checked for null at each use, so a missing one skips its own step and not the drag.
 */
#include "games/carwash/hand_tool.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "kit/game_data.h"
#include "kit/sound_manager.h"

namespace bramblet {

engine::Vector3 HandTool::PointerWorld(engine::Vector2 screen, float depth) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {screen.x, screen.y, 0};
  engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  return w;
}

engine::Vector3 HandTool::Clamp(engine::Vector3 p, float yMin, float yMax, float xMin, float xMax) {
  p.y = std::clamp(p.y, yMin, yMax);
  p.x = std::clamp(p.x, xMin, xMax);
  return p;
}

void HandTool::MarkDone(const std::string& name) {
  // The comma ends the name, so removing "Part1" from "Part1,Part10," leaves "Part10,".
  const std::string item = name + ",";
  for (std::size_t at; (at = LeftToBeCleaned.find(item)) != std::string::npos;) LeftToBeCleaned.erase(at, item.size());
}

engine::AudioSource* ToolSound(engine::Handle<engine::AudioSource> SoundManager::*player) {
  SoundManager* s = SoundManager::Instance();
  return s ? (s->*player).Get() : nullptr;
}

engine::GameObject* HandTool::FirstUnderPointer(std::string_view prefix) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return nullptr;
  // The search uses the stored x and y, so a test between two moves still looks where the finger
  // last was.
  events->RaycastAll(engine::Vector2{x, y}, hits_);
  for (const engine::RaycastResult& r : hits_) {
    engine::GameObject* g = r.gameObject.Get();
    if (g && g->name().starts_with(prefix)) return g;
  }
  return nullptr;
}

void HandTool::PauseHelp() {
  if (TutorialFlags* h = Help()) h->bPause = true;
}

void HandTool::ResumeHelp() {
  if (TutorialFlags* h = Help()) {
    h->timeWaitToShowHelp = h->PeriodToShowHelp;
    h->bPause = false;
  }
}

void HandTool::HideHelpPointer() {
  // The request is counted even when no Tutorial object is found to receive the message.
  if (TutorialFlags* h = Help()) ++h->hideRequests;
  if (engine::GameObject* hand = engine::GameObject::Find("Tutorial")) hand->SendMessage("HidePointer");
}

TutorialFlags* HandTool::Help() {
  GameData* d = GameData::Current();
  return d ? &d->tutorial : nullptr;
}

void HandTool::SetFlag(const char* flag, bool on) {
  // Looked up on first use; a tool without an Animator skips the flag.
  if (!anim.Get()) anim = gameObject()->GetComponent<engine::Animator>();
  if (engine::Animator* a = anim.Get()) a->SetBool(flag, on);
}

void HandTool::BeginDragCommon(const engine::PointerEventData& e, const char* flag, engine::AudioSource* sound) {
  bDrag = true;
  if (TutorialFlags* h = Help()) h->bPause = true;
  engine::Vector3 grab = PointerWorld(e.position, 0);
  engine::Vector3 p = transform()->position();
  // A tool at (2, 1) grabbed at (1.5, 0.5) keeps (0.5, 0.5); adding that to later pointer points
  // stops the tool from jumping to the finger.
  diffPos = {p.x - grab.x, p.y - grab.y, 0};
  x = e.position.x;
  y = e.position.y;
  SetFlag(flag, true);
  if (SoundManager* s = SoundManager::Instance()) s->Play_Sound(sound);
}

void HandTool::EndDragCommon(const char* flag, engine::AudioSource* sound) {
  bDrag = false;
  if (TutorialFlags* h = Help()) {
    h->timeWaitToShowHelp = h->PeriodToShowHelp;
    h->bPause = false;
  }
  SetFlag(flag, false);
  if (SoundManager* s = SoundManager::Instance()) s->Stop_Sound(sound);
}

}  // namespace bramblet
