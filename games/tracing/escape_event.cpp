#include "games/tracing/escape_event.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "games/tracing/letterwood_audio_sources.h"
#include "games/tracing/scene_loader.h"
#include "games/tracing/shapes_manager.h"
#include "games/tracing/tracing_book.h"
#include "games/tracing/tracing_scenes.h"
#include "games/tracing/win_dialog.h"
#include "kit/shell_overlay.h"

namespace Letterwood {

void EscapeEvent::Update() {
  // A shown parental gate owns the back key: its press cancels the gate and nothing else.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !bramblet::ShellOverlay::OverlayHoldsBackKey()) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
  if (loading_) return;
  if (leaveTheApplication) {
    engine::GameObject* go = engine::GameObject::Find("ExitConfirmDialog");
    Dialog* dialog = go ? go->GetComponent<Dialog>() : nullptr;
    engine::Animator* animator = dialog ? dialog->animator.Get() : nullptr;
    if (dialog && (!animator || !animator->GetBool("On"))) dialog->Show();
    return;
  }
  std::string target = sceneName;
  // The album's table when one is in use; without one (the game opened on its own) sceneName.
  if (loadShapesManagerSceneName)
    if (const ShapesManager* m = ShapesManager::Find(TracingBook::Get().shapesManagerReference)) target = m->sceneName;
  if (target.empty()) return;
  loading_ = true;
  if (target == kMenuScene)
    if (AudioSources* sources = AudioSources::Instance()) sources->PauseBookSong();
  SceneLoader::Load(this, target);
}

BRAMBLET_REGISTER(EscapeEvent, "Letterwood.EscapeEvent", engine::Component) {
  t.Field("sceneName", &EscapeEvent::sceneName);
  t.Field("leaveTheApplication", &EscapeEvent::leaveTheApplication);
  t.Field("loadShapesManagerSceneName", &EscapeEvent::loadShapesManagerSceneName);
  t.Method("OnEscapeClick", &EscapeEvent::OnEscapeClick);
}

}  // namespace Letterwood
