/*
 * Holds the ending to run in onYes_ while the question is on screen. Ask builds the overlay from
 * its prefab and hands it the action. Yes and No both empty onYes_, close the overlay and release
 * the instance; Yes then runs the action.
 */
#include "kit/quit_question.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"

namespace bramblet {

void QuitQuestion::Ask(std::function<void()> onYes) {
  if (!onYes) return;
  // A question already closing does not count as shown, so a new one may follow it; otherwise the
  // new onYes is dropped.
  if (QuitQuestion* shown = Instance(); shown && !shown->closing()) return;
  // Whatever is answered, and however the app then ends, what was stored so far is on disk.
  engine::Settings::Save();
  engine::GameObject* go = ShellOverlay::Instantiate(kPrefab);
  QuitQuestion* question = go ? go->GetComponent<QuitQuestion>() : nullptr;
  if (!question) {
    engine::Log::Warning("quit question: cannot be shown; ending at once");
    if (go) engine::Destroy(go);
    onYes();
    return;
  }
  question->onYes_ = std::move(onYes);
  engine::Log::Info("quit question: shown");
}

void QuitQuestion::Awake() { ClaimInstance(false); }

void QuitQuestion::OnDestroy() {
  ReleaseInstance();
}

void QuitQuestion::Update() {
  if (BackPressed()) No();
}

void QuitQuestion::Yes() {
  if (closing()) return;
  engine::Log::Info("quit question: yes");
  // Moved to a local so that it can run last, after the overlay has been closed and the instance
  // released.
  std::function<void()> action = std::move(onYes_);
  onYes_ = nullptr;
  Close();
  ReleaseInstance();
  if (action) action();
}

void QuitQuestion::No() {
  if (closing()) return;
  engine::Log::Info("quit question: no");
  onYes_ = nullptr;
  Close();
  ReleaseInstance();
}

void AskToQuit() {
  QuitQuestion::Ask([] { engine::Engine::Current().RequestQuit(); });
}

BRAMBLET_REGISTER(QuitQuestion, "QuitQuestion", engine::Component) {
  t.Method("Yes", &QuitQuestion::Yes);
  t.Method("No", &QuitQuestion::No);
}

}  // namespace bramblet
