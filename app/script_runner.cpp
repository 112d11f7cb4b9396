/*
 * Plays a parsed script against the program, turning its lines into input events, engine calls and
 * checks. Run walks the lines and passes them to Execute, except expect-quit, which it settles
 * itself. Execute pushes events to Input and then calls Frames so that the program runs with them
 * before the next line. A failed check leaves its text in message_ and returns false, which Run
 * turns into exit code 1. Script positions count from the top and must go through the screen
 * lambda, while those from ScreenCentreOf already count from the bottom.
 */
#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <csignal>

#include "app/program.h"
#include "app/screen_locator.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/store/settings.h"
#include "engine/ui/text.h"

namespace bramblet {

using namespace engine;

ScriptRunner::ScriptRunner(Program& program, Script script, int fps)
    : program_(program), script_(std::move(script)), fps_(fps) {}

bool ScriptRunner::Quitting() const { return program_.engine().quitRequested(); }

// Stops as soon as the engine has been asked to quit, so a long wait does not keep running frames
// after that. For n = 0 no frame runs.
void ScriptRunner::Frames(int n) {
  for (int i = 0; i < n && !Quitting(); ++i) program_.RunFrame(1.0 / fps_);
}

// Takes steps + 2 frames: one for the press, one for each move and one for the release. At 60 fps,
// 0.5 seconds gives 30 moves. A duration of 0 still gives one move, which jumps straight to the
// end point.
void ScriptRunner::Slide(int id, Vector2 from, Vector2 to, double seconds) {
  int steps = std::max(1, static_cast<int>(std::lround(seconds * fps_)));
  Input::Push({InputEvent::Kind::FingerDown, id, from});
  Frames(1);
  // Counting from 1 to steps makes the last fraction exactly 1, so the finger reaches the end
  // point before it is lifted.
  for (int i = 1; i <= steps && !Quitting(); ++i) {
    Input::Push({InputEvent::Kind::FingerMove, id, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps))});
    Frames(1);
  }
  Input::Push({InputEvent::Kind::FingerUp, id, to});
  Frames(1);
}

namespace {

// A script argument as a bound call's argument: a whole number, a number, else the text.
Value ArgumentValue(const std::string& a) {
  char* end = nullptr;
  // The whole number is tried first, because strtof would accept it too. "3" becomes the int 3;
  // "3.5" stops strtol at the point and becomes a float; "Easy" fails both and stays text.
  long iv = std::strtol(a.c_str(), &end, 10);
  if (!a.empty() && end == a.c_str() + a.size()) return static_cast<int>(iv);
  float fv = std::strtof(a.c_str(), &end);
  if (!a.empty() && end == a.c_str() + a.size()) return fv;
  return a;
}

std::string FloatText(float v) {
  char buf[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float: 0.1f
  // gives "0.1", where to_string would give "0.100000".
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::to_string(v);
}

}  // namespace

int ScriptRunner::Run() {
  for (std::size_t i = 0; i < script_.lines.size(); ++i) {
    const ScriptLine& line = script_.lines[i];
    if (line.command == "expect-quit") {
      // Reached while the app still runs: give it a frame to finish quitting.
      Frames(1);
      // Success ends the run here, so lines after expect-quit are not executed.
      if (Quitting()) return 0;
      message_ = "line " + std::to_string(line.number) + ": the app did not quit: " + line.text;
      return 1;
    }
    if (!Execute(line)) return 1;
    // Must come before the Quitting test below, which would otherwise report the quit this line
    // asked for as the app quitting by itself.
    if (line.command == "quit") return 0;
    if (Quitting()) {
      // The quit has already happened, so a following expect-quit is met without running it.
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
  // Script y runs down from the top and engine y runs up from the bottom: on a screen 600 high, y
  // = 50 becomes 550.
  auto screen = [&](float x, float y) { return Vector2{x, static_cast<float>(e.screenHeight()) - y}; };
  const std::string& c = l.command;
  if (c == "wait") {
    // Rounds to the nearest whole frame: at 60 fps, 1.5 seconds is 90 frames, while 0.001 seconds
    // rounds to none.
    Frames(static_cast<int>(std::lround(l.seconds * fps_)));
  } else if (c == "tap") {
    Input::Push({InputEvent::Kind::FingerDown, 0, screen(l.x, l.y)});
    // The press gets a frame of its own, so that the program runs once with the finger held before
    // it is lifted.
    Frames(1);
    Input::Push({InputEvent::Kind::FingerUp, 0, screen(l.x, l.y)});
    Frames(1);
  } else if (c == "tap-object" || c == "tap-button") {
    GameObject* go = nullptr;
    if (c == "tap-object") {
      go = GameObject::Find(l.args[0]);
      if (!go) return fail("no active object '" + l.args[0] + "'");
    } else {
      // Declared outside the condition because its address is passed on; a null pointer stands for
      // a button command without an argument.
      Value arg;
      bool hasArg = l.args.size() > 1;
      if (hasArg) arg = ArgumentValue(l.args[1]);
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
    // The up command carries no position, so the event is sent with an empty one.
    Input::Push({InputEvent::Kind::FingerUp, l.id, {}});
    Frames(1);
  } else if (c == "mouse-down" || c == "mouse-up") {
    // The pointer is moved first, within the same frame, so that the button event follows a move
    // to the same point.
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
    // Key events carry the key code in the field that holds the finger id in finger events.
    Input::Push({InputEvent::Kind::KeyDown, static_cast<int>(k)});
    Frames(1);
    Input::Push({InputEvent::Kind::KeyUp, static_cast<int>(k)});
    Frames(1);
  } else if (c == "load-scene") {
    SceneManager::LoadScene(l.args[0]);
    Frames(1);
  } else if (c == "expect-scene") {
    Scene* s = e.activeScene();
    if (!s || s->name() != l.args[0])
      return fail("the scene is '" + (s ? s->name() : std::string("none")) + "', not '" + l.args[0] + "'");
  } else if (c == "drag") {
    Slide(0, screen(l.x, l.y), screen(l.toX, l.toY), l.seconds);
  } else if (c == "drag-object") {
    GameObject* go = GameObject::Find(l.args[0]);
    if (!go) return fail("no active object '" + l.args[0] + "'");
    auto from = ScreenCentreOf(go);
    if (!from) return fail("'" + l.args[0] + "' is not on screen");
    Vector2 to = screen(l.toX, l.toY);
    if (l.args.size() > 1) {
      GameObject* target = GameObject::Find(l.args[1]);
      if (!target) return fail("no active object '" + l.args[1] + "'");
      auto p = ScreenCentreOf(target);
      if (!p) return fail("'" + l.args[1] + "' is not on screen");
      // Replaces the point built from toX and toY, which this form leaves at 0. The target is
      // located once, before the drag starts, so the finger does not follow it if it moves.
      to = *p;
    }
    Slide(0, *from, to, l.seconds);
  } else if (c == "pinch") {
    // Two fingers, level with each other around the point, a fifth of the shorter screen side
    // apart at first, moved apart (FACTOR above 1) or together to FACTOR times that distance.
    Vector2 centre = screen(l.x, l.y);
    // On an 800 by 600 screen d0 is 120. With a factor of 2, d1 is 240, so each finger moves from
    // 60 to 120 pixels away from the centre.
    float d0 = 0.2f * static_cast<float>(std::min(e.screenWidth(), e.screenHeight()));
    float d1 = d0 * l.factor;
    int steps = std::max(1, static_cast<int>(std::lround(l.seconds * fps_)));
    Input::Push({InputEvent::Kind::FingerDown, 0, centre - Vector2{d0 / 2, 0}});
    Input::Push({InputEvent::Kind::FingerDown, 1, centre + Vector2{d0 / 2, 0}});
    Frames(1);
    for (int i = 1; i <= steps && !Quitting(); ++i) {
      // The distance changes by an equal amount each step and is d1 at the last one, where the
      // fingers are then lifted.
      float d = d0 + (d1 - d0) * static_cast<float>(i) / static_cast<float>(steps);
      Input::Push({InputEvent::Kind::FingerMove, 0, centre - Vector2{d / 2, 0}});
      Input::Push({InputEvent::Kind::FingerMove, 1, centre + Vector2{d / 2, 0}});
      Frames(1);
    }
    Input::Push({InputEvent::Kind::FingerUp, 0, centre - Vector2{d1 / 2, 0}});
    Input::Push({InputEvent::Kind::FingerUp, 1, centre + Vector2{d1 / 2, 0}});
    Frames(1);
  } else if (c == "expect-text") {
    // Inactive objects are searched too, so the text of a hidden element can be checked without
    // showing it.
    GameObject* go = FindByPathIncludingInactive(l.args[0]);
    if (!go) return fail("expected the text '" + l.args[1] + "', found no object '" + l.args[0] + "'");
    auto* text = go->GetComponent<Text>();
    if (!text) return fail("expected the text '" + l.args[1] + "', found no Text on '" + l.args[0] + "'");
    if (text->text != l.args[1]) return fail("expected the text '" + l.args[1] + "', found '" + text->text + "'");
  } else if (c == "expect-setting") {
    SettingsStore* store = Settings::Current();
    const std::string& key = l.args[0];
    const std::string& want = l.args[1];
    // With no store the type is None, so the line fails with "no value" instead of reading through
    // a null pointer.
    auto type = store ? store->TypeOf(key) : SettingsStore::Type::None;
    bool same = false;
    std::string found;
    if (type == SettingsStore::Type::Int) {
      int v = store->GetInt(key);
      found = std::to_string(v);
      char* end = nullptr;
      long w = std::strtol(want.c_str(), &end, 10);
      // The expected text must be a number to its very end: "3x" does not match a stored 3.
      same = end == want.c_str() + want.size() && w == v;
    } else if (type == SettingsStore::Type::Float) {
      float v = store->GetFloat(key);
      found = FloatText(v);
      char* end = nullptr;
      float w = std::strtof(want.c_str(), &end);
      // The comparison is exact, with no tolerance. Both sides are floats, so "0.1" matches a
      // stored 0.1f.
      same = end == want.c_str() + want.size() && w == v;
    } else if (type == SettingsStore::Type::String) {
      found = "'" + store->GetString(key) + "'";
      same = store->GetString(key) == want;
    } else {
      found = "no value";
    }
    if (!same) return fail("expected " + key + " = '" + want + "', found " + found);
  } else if (c == "expect-button") {
    Value arg;
    bool hasArg = l.args.size() == 3;
    if (hasArg) arg = ArgumentValue(l.args[1]);
    BoundButtonState state = StateOfButtonsBoundTo(l.args[0], hasArg ? &arg : nullptr);
    // Indexed by the enum's value, so the order must stay that of BoundButtonState: Interactable,
    // NotInteractable, Absent.
    const char* names[] = {"interactable", "not-interactable", "absent"};
    const std::string found = names[static_cast<int>(state)];
    if (found != l.args.back())
      return fail("expected the button bound to " + l.args[0] + " " + l.args.back() + ", found " + found);
  } else if (c == "expect-object" && l.args[1] == "absent") {
    // Handled apart from the other states because here finding nothing is the success.
    if (FindByPathIncludingInactive(l.args[0]))
      return fail("expected no object '" + l.args[0] + "', found one");
  } else if (c == "expect-object") {
    GameObject* go = FindByPathIncludingInactive(l.args[0]);
    if (!go) return fail("expected '" + l.args[0] + "' " + l.args[1] + ", found no such object");
    bool want = l.args[1] == "active";
    if (go->activeInHierarchy() != want)
      return fail("expected '" + l.args[0] + "' " + l.args[1] + ", found " + (want ? "inactive" : "active"));
  } else if (c == "expect-component") {
    GameObject* go = FindByPathIncludingInactive(l.args[0]);
    if (!go) return fail("no object '" + l.args[0] + "'");
    Component* comp = go->GetComponent(l.args[1]);
    if (!comp) return fail("'" + l.args[0] + "' has no " + l.args[1]);
    bool want = l.args[2] == "enabled";
    // Compares the component's own flag; the object holding it may be inactive, since the path
    // search includes those.
    if (comp->enabled() != want)
      return fail("expected " + l.args[1] + " of '" + l.args[0] + "' " + l.args[2] + ", found " + (want ? "disabled" : "enabled"));
  } else if (c == "expect-log") {
    if (!Log::HistoryContains(l.args[0])) return fail("the log has no line containing '" + l.args[0] + "'");
  } else if (c == "screenshot") {
    if (!program_.Screenshot(l.args[0])) return fail("the screenshot could not be written");
  } else if (c == "expect-same-image" || c == "expect-different-image") {
    Bitmap a, b;
    std::string error;
    // The second file is read only if the first one loaded, so error describes the file that
    // failed.
    if (!LoadImageFile(l.args[0], a, &error) || !LoadImageFile(l.args[1], b, &error)) return fail("cannot read: " + error);
    // The sizes are compared as well because equal bytes do not prove equal images: 2 by 8 and 4
    // by 4 pixels fill the same amount of data.
    const bool same = a.width == b.width && a.height == b.height && a.rgba == b.rgba;
    if (same != (c == "expect-same-image"))
      return fail("'" + l.args[0] + "' and '" + l.args[1] + "' are " + (same ? "the same" : "different"));
  } else if (c == "close-window") {
    program_.RequestClose();
    Frames(1);
  } else if (c == "signal") {
    // raise returns only after the handler has run, so the flag is set before the frame below.
    // InstallQuitSignals must have been called, since the default action of these signals ends the
    // process.
    std::raise(l.args[0] == "term" ? SIGTERM : l.args[0] == "int" ? SIGINT : SIGHUP);
    Frames(1);
  } else if (c == "quit") {
    // No frame is needed here, because Run returns right after this command.
    e.RequestQuit();
  }
  return true;
}

}  // namespace bramblet
