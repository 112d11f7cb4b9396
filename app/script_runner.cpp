#include "app/script_runner.h"

#include <cmath>
#include <csignal>

#include "app/program.h"
#include "app/screen_locator.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace bramblet {

using namespace engine;

ScriptRunner::ScriptRunner(Program& program, Script script, int fps)
    : program_(program), script_(std::move(script)), fps_(fps) {}

bool ScriptRunner::Quitting() const { return program_.engine().quitRequested(); }

void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n && !Quitting(); ++i) program_.RunFrame(1.0 / fps_);
}

int ScriptRunner::Run() {
  for (std::size_t i = 0; i < script_.lines.size(); ++i) {
    const ScriptLine& line = script_.lines[i];
    if (line.command == "expect-quit") {
      // Reached while the app still runs: give it a frame to finish quitting.
      Frames(1);
      if (Quitting()) return 0;
      message_ = "line " + std::to_string(line.number) + ": the app did not quit: " + line.text;
      return 1;
    }
    if (!Execute(line)) return 1;
    if (line.command == "quit") return 0;
    if (Quitting()) {
      if (i + 1 < script_.lines.size() && script_.lines[i + 1].command == "expect-quit") return 0;
      message_ = "line " + std::to_string(line.number) + ": the app quit by itself after: " + line.text;
      return 1;
    }
  }
  return 0;
}

bool ScriptRunner::Execute(const ScriptLine& l) {
  auto fail = [&](const std::string& why) {
    message_ = "line " + std::to_string(l.number) + ": " + why + ": " + l.text;
    return false;
  };
  Engine& e = program_.engine();
  auto screen = [&](float x, float y) { return Vector2{x, static_cast<float>(e.screenHeight()) - y}; };
  const std::string& c = l.command;
  if (c == "wait") {
    Frames(static_cast<int>(std::lround(l.seconds * fps_)));
  } else if (c == "tap") {
    Input::Push({InputEvent::Kind::FingerDown, 0, screen(l.x, l.y)});
    Frames(1);
    Input::Push({InputEvent::Kind::FingerUp, 0, screen(l.x, l.y)});
    Frames(1);
  } else if (c == "tap-object" || c == "tap-button") {
    GameObject* go = nullptr;
    if (c == "tap-object") {
      go = GameObject::Find(l.args[0]);
      if (!go) return fail("no active object '" + l.args[0] + "'");
    } else {
      Value arg;
      bool hasArg = l.args.size() > 1;
      if (hasArg) {
        const std::string& a = l.args[1];
        char* end = nullptr;
        long iv = std::strtol(a.c_str(), &end, 10);
        if (end == a.c_str() + a.size()) arg = static_cast<int>(iv);
        else {
          float fv = std::strtof(a.c_str(), &end);
          if (end == a.c_str() + a.size()) arg = fv;
          else arg = a;
        }
      }
      go = FindButtonBoundTo(l.args[0], hasArg ? &arg : nullptr);
      if (!go) return fail("no shown, interactable button bound to " + l.args[0]);
    }
    auto p = ScreenCentreOf(go);
    if (!p) return fail("'" + go->name() + "' is not on screen");
    Input::Push({InputEvent::Kind::FingerDown, 0, *p});
    Frames(1);
    Input::Push({InputEvent::Kind::FingerUp, 0, *p});
    Frames(1);
  } else if (c == "down") {
    Input::Push({InputEvent::Kind::FingerDown, l.id, screen(l.x, l.y)});
    Frames(1);
  } else if (c == "move") {
    Input::Push({InputEvent::Kind::FingerMove, l.id, screen(l.x, l.y)});
    Frames(1);
  } else if (c == "up") {
    Input::Push({InputEvent::Kind::FingerUp, l.id, {}});
    Frames(1);
  } else if (c == "mouse-down" || c == "mouse-up") {
    Input::Push({InputEvent::Kind::MouseMove, 0, screen(l.x, l.y)});
    Input::Push({c == "mouse-down" ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp, 0, screen(l.x, l.y)});
    Frames(1);
  } else if (c == "wheel") {
    InputEvent ev{InputEvent::Kind::Wheel};
    ev.wheel = l.dy;
    Input::Push(ev);
    Frames(1);
  } else if (c == "key") {
    KeyCode k = l.args[0] == "back" ? KeyCode::Escape : l.args[0] == "left" ? KeyCode::LeftArrow : KeyCode::RightArrow;
    Input::Push({InputEvent::Kind::KeyDown, static_cast<int>(k)});
    Frames(1);
    Input::Push({InputEvent::Kind::KeyUp, static_cast<int>(k)});
    Frames(1);
  } else if (c == "expect-scene") {
    Scene* s = e.activeScene();
    if (!s || s->name() != l.args[0])
      return fail("the scene is '" + (s ? s->name() : std::string("none")) + "', not '" + l.args[0] + "'");
  } else if (c == "expect-object") {
    GameObject* go = FindByPathIncludingInactive(l.args[0]);
    if (!go) return fail("no object '" + l.args[0] + "'");
    bool want = l.args[1] == "active";
    if (go->activeInHierarchy() != want) return fail("'" + l.args[0] + "' is " + (want ? "inactive" : "active"));
  } else if (c == "expect-component") {
    GameObject* go = FindByPathIncludingInactive(l.args[0]);
    if (!go) return fail("no object '" + l.args[0] + "'");
    Component* comp = go->GetComponent(l.args[1]);
    if (!comp) return fail("'" + l.args[0] + "' has no " + l.args[1]);
    bool want = l.args[2] == "enabled";
    if (comp->enabled() != want) return fail(l.args[1] + " of '" + l.args[0] + "' is " + (want ? "disabled" : "enabled"));
  } else if (c == "expect-log") {
    if (!Log::HistoryContains(l.args[0])) return fail("the log has no line containing '" + l.args[0] + "'");
  } else if (c == "screenshot") {
    if (!program_.Screenshot(l.args[0])) return fail("the screenshot could not be written");
  } else if (c == "close-window") {
    program_.RequestClose();
    Frames(1);
  } else if (c == "signal") {
    std::raise(l.args[0] == "term" ? SIGTERM : l.args[0] == "int" ? SIGINT : SIGHUP);
    Frames(1);
  } else if (c == "quit") {
    e.RequestQuit();
  }
  return true;
}

}  // namespace bramblet
