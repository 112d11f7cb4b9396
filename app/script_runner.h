#pragma once
// Runs a script against the running program on the injected clock: every command that moves
// time steps whole frames of 1/fps seconds. The outcome is the program's exit code:
// 0 every line ran and held, 1 an expectation failed (the message names the line), and the
// app quitting by itself ends the script: 0 if the next line is expect-quit, 1 otherwise.

#include <functional>
#include <string>

#include "app/script.h"
#include "engine/math/math.h"

namespace bramblet {

class Program;

class ScriptRunner {
 public:
  ScriptRunner(Program& program, Script script, int fps);
  // Runs to the end (or the first failure / quit); returns the exit code.
  int Run();
  const std::string& message() const { return message_; }

 private:
  bool Execute(const ScriptLine& line);  // false: failed, message_ set
  void Frames(int n);
  // Finger `id` down at `from`, moved in even steps, one a frame, to `to` over `seconds`, then
  // up (screen pixels, bottom-left origin).
  void Slide(int id, engine::Vector2 from, engine::Vector2 to, double seconds);
  bool Quitting() const;

  Program& program_;
  Script script_;
  int fps_;
  std::string message_;
};

}  // namespace bramblet
