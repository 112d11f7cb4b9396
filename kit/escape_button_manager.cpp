#include "kit/escape_button_manager.h"
#include "kit/object_names.h"

#include <iterator>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/core/run_state.h"
#include "kit/shell_overlay.h"

namespace bramblet {

EscapeButtonManager::State& EscapeButtonManager::state() { return engine::RunState<State>(); }
namespace {

// Scene loads reset the stack before the new scene's objects wake, so a pop-up opened by the
// new scene at start stacks on a clean base.
class EscapeStackReset : public engine::EngineSystem {
 public:
  void SceneActivated(engine::Scene& scene) override { EscapeButtonManager::SceneLoaded(scene.name()); }
};

const bool kRegistered = [] {
  engine::RegisterEngineSystem(
      {"shell.escapeStack", 60, [](engine::Engine&) { return std::make_unique<EscapeStackReset>(); }});
  return true;
}();

constexpr std::string_view kPopUpCloseMessage = "ClosePopUpMenuEsc";

void SendToMainCamera(const std::string& message, const engine::Value& arg) {
  if (engine::Camera* cam = engine::Camera::main()) cam->gameObject()->SendMessage(message, arg);
}

}  // namespace

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
  if (functionParam.empty()) state().EscapeButonFunctionStack.push_back(functionName);
  else state().EscapeButonFunctionStack.push_back(functionName + "*" + functionParam);
}

bool EscapeButtonManager::PopEscapeButonFunction() {
  if (state().EscapeButonFunctionStack.empty()) return false;
  state().EscapeButonFunctionStack.pop_back();
  return true;
}

bool EscapeButtonManager::RemoveEscapeButonFunction(std::string_view entry) {
  auto& stack = state().EscapeButonFunctionStack;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (*it != entry) continue;
    stack.erase(std::next(it).base());
    return true;
  }
  return false;
}

std::string EscapeButtonManager::PeekEscapeButonFunction() {
  return state().EscapeButonFunctionStack.empty() ? std::string() : state().EscapeButonFunctionStack.back();
}

void EscapeButtonManager::SceneLoaded(std::string_view sceneName) {
  state().EscapeButonFunctionStack.clear();
  if (EscapeButtonManager* m = Instance()) m->bDisableEsc = false;
  if (sceneName == "MainScene") AddEscapeButonFunction("ExitGame");
}

void EscapeButtonManager::Awake() { ClaimInstance(); }

void EscapeButtonManager::OnDestroy() { ReleaseInstance(); }

void EscapeButtonManager::Update() {
  if (bDisableEsc || ShellOverlay::OverlayHoldsBackKey()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) HandleBackPress();
}

void EscapeButtonManager::HandleBackPress() {
  if (bDisableEsc) return;
  auto& stack = state().EscapeButonFunctionStack;
  if (!stack.empty()) {
    engine::Log::Info(stack.size(), "    ", stack.back());
    bDisableEsc = true;
    // Copied: a receiver may push or pop while it handles the message.
    const std::string entry = stack.back();
    if (auto star = entry.find('*'); star != std::string::npos) {
      const std::string message = entry.substr(0, star);
      const std::string param = entry.substr(star + 1);
      if (message == kPopUpCloseMessage) {
        // Left in place: the pop-up's closing pops it. A pop-up that cannot be found keeps
        // its entry, and later presses keep asking for it to close.
        if (engine::GameObject* canvas = engine::GameObject::Find(kit_names::kCanvas)) canvas->SendMessage(message, param);
      } else {
        stack.pop_back();
        SendToMainCamera(message, param);
      }
    } else {
      stack.pop_back();
      SendToMainCamera(entry, {});
    }
  }
  // One lock timer at a time: an older timer (from a press on an empty stack) must not lift
  // the lock of this press early.
  StopCoroutine(lockTimer_);
  lockTimer_ = StartCoroutine(DisableEsc());
}

engine::Routine EscapeButtonManager::DisableEsc() {
  co_await engine::WaitForSeconds{kLockSeconds};
  bDisableEsc = false;
}

BRAMBLET_REGISTER(EscapeButtonManager, "EscapeButtonManager", engine::Component) {
  t.Field("bDisableEsc", &EscapeButtonManager::bDisableEsc);
  t.Method("HandleBackPress", &EscapeButtonManager::HandleBackPress);
  t.Method("DisableEsc", &EscapeButtonManager::DisableEsc);
}

}  // namespace bramblet
