#pragma once
// Scripts of timed input and checks, for running the program headless from outside the code.
// One command a line; '#' starts a comment; blank lines are skipped. Screen positions are
// pixels with the origin at the top left. See the README for the commands.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bramblet {

struct ScriptLine {
  int number = 0;      // 1-based line in the file
  std::string text;    // the line as written, for messages
  std::string command;
  std::vector<std::string> args;
  double seconds = 0;  // wait, drag, drag-object, pinch
  float x = 0, y = 0, dy = 0;
  float toX = 0, toY = 0;  // drag: the end point; drag-object: the end point of the X Y form
  float factor = 1;        // pinch: final finger distance over the first
  int id = 0;
};

struct Script {
  std::vector<ScriptLine> lines;
};

// The longest time one line may run frames for (wait, drag, drag-object, pinch), in seconds.
inline constexpr int kMaxScriptSeconds = 24 * 3600;

// True when the path names a script file; else false with a one-line message naming --script
// (a folder of scripts is not one script).
bool IsScriptFile(const std::filesystem::path& file, std::string& error);

// Parses a whole script; on the first bad line returns nullopt with "line N: ..." in error.
std::optional<Script> ParseScript(const std::string& text, std::string& error);
std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error);

}  // namespace bramblet
