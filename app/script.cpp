/*
 * Turns script text into a list of checked commands. LoadScript makes sure the path is a regular
 * file, reads it whole and hands the text to ParseScript, which works line by line: strip the
 * comment, split into words, then check the words against the command's form. Numbers land in the
 * fields of ScriptLine, while names and texts stay in args, often rebuilt from the raw line
 * because splitting loses their spaces. Errors travel as a message in the caller's string, and the
 * first one discards the whole script.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace bramblet {
namespace {

bool ToFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The end pointer must reach the end of the word, which rejects "12x". An empty word would pass
  // that test, hence the separate check. The finite test rejects "nan", "inf" and values too large
  // for a float, such as "1e99".
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// A length of time a line runs frames for: from 0 up to a day, so that seconds times the frame
// rate always fits the frame count.
bool ToSeconds(const std::string& s, float& out) { return ToFloat(s, out) && out >= 0 && out <= kMaxScriptSeconds; }

bool ToInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars reports overflow through ec and stops at the first character that is not a digit,
  // so "7a" fails on the pointer test. It takes a leading minus but no leading plus.
  return ec == std::errc() && p == s.data() + s.size();
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The rest of the line after the command word, trimmed (for texts and paths with spaces).
std::string Rest(const std::string& line, const std::string& command) {
  // The command is the first word of the line, so the first match is the command itself even when
  // the same word comes again later.
  std::size_t p = line.find(command);
  std::string r = line.substr(p + command.size());
  std::size_t a = r.find_first_not_of(" \t");
  std::size_t b = r.find_last_not_of(" \t\r");
  // When only blanks follow the command, a is npos and the empty text is returned before b is
  // used. Blanks inside the text are kept: "tap-object  Main Menu " gives "Main Menu".
  return a == std::string::npos ? "" : r.substr(a, b - a + 1);
}

}  // namespace

bool IsScriptFile(const std::filesystem::path& file, std::string& error) {
  // The error_code overloads make a failed lookup come back as false instead of throwing, so a
  // missing path ends in the message below.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    // The checks' folders are run by the test suite, one start of the program per script with
    // each script's own options; one run cannot do that.
    error = "--script takes one script file; " + file.string() +
            " is a folder (run its scripts one by one, each with its own start)";
    return false;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "--script: cannot read the script " + file.string();
    return false;
  }
  return true;
}

std::optional<Script> ParseScript(const std::string& text, std::string& error) {
  Script script;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so that the number in a message matches the file.
    ++number;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t hash = line.find('#');
    // Texts (expect-log, expect-text, expect-setting) may contain '#'; elsewhere a '#' at the
    // start of a word starts a comment.
    if (hash != std::string::npos && (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t')) {
      // Only the part before the '#' is searched for the command names, so "wait 1 # before
      // expect-log" still loses its comment.
      std::string head = line.substr(0, hash);
      if (head.find("expect-log") == std::string::npos && head.find("expect-text") == std::string::npos &&
          head.find("expect-setting") == std::string::npos)
        line = head;
    }
    auto words = Split(line);
    if (words.empty()) continue;
    ScriptLine l;
    l.number = number;
    l.text = line;
    l.command = words[0];
    l.args.assign(words.begin() + 1, words.end());
    // Returns nullopt so that a branch can fill error and leave the parser in one statement. It
    // captures by reference and therefore quotes the line without its comment.
    auto bad = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why + ": " + line;
      return std::nullopt;
    };
    const std::string& c = l.command;
    std::size_t n = l.args.size();
    float f = 0;
    if (c == "wait") {
      float s;
      if (n != 1 || !ToSeconds(l.args[0], s)) return bad("wait takes a number of seconds from 0 to " + std::to_string(kMaxScriptSeconds));
      l.seconds = s;
    } else if (c == "tap" || c == "mouse-down" || c == "mouse-up") {
      if (n != 2 || !ToFloat(l.args[0], l.x) || !ToFloat(l.args[1], l.y)) return bad(c + " takes X Y");
    } else if (c == "down" || c == "move") {
      if (n != 3 || !ToInt(l.args[0], l.id) || !ToFloat(l.args[1], l.x) || !ToFloat(l.args[2], l.y))
        return bad(c + " takes ID X Y");
    } else if (c == "up") {
      if (n != 1 || !ToInt(l.args[0], l.id)) return bad("up takes ID");
    } else if (c == "wheel") {
      if (n != 1 || !ToFloat(l.args[0], l.dy)) return bad("wheel takes DY");
    } else if (c == "key") {
      if (n != 1 || (l.args[0] != "back" && l.args[0] != "left" && l.args[0] != "right"))
        return bad("key takes back, left or right");
    } else if (c == "tap-object" || c == "expect-scene" || c == "load-scene") {
      if (n < 1) return bad(c + " takes a name");
      // Joins the name back into one argument: "load-scene Main Menu" was split into two words and
      // becomes the single "Main Menu".
      l.args = {Rest(line, c)};
    } else if (c == "tap-button") {
      if (n < 1 || n > 2) return bad("tap-button takes METHOD [ARG]");
    } else if (c == "drag") {
      if (n != 5 || !ToFloat(l.args[0], l.x) || !ToFloat(l.args[1], l.y) || !ToFloat(l.args[2], l.toX) ||
          !ToFloat(l.args[3], l.toY) || !ToSeconds(l.args[4], f))
        return bad("drag takes FROM_X FROM_Y TO_X TO_Y SECONDS");
      l.seconds = f;
    } else if (c == "drag-object") {
      // drag-object PATH TO_PATH SECONDS, or drag-object PATH X Y SECONDS (paths without spaces).
      if (n == 4 && ToFloat(l.args[1], l.toX) && ToFloat(l.args[2], l.toY) && ToSeconds(l.args[3], f)) {
        l.seconds = f;
        // The number of arguments left tells the runner which form was used: one means the end
        // point is in toX and toY, two means the second is the path of the target object.
        l.args = {l.args[0]};
      } else if (n == 3 && ToSeconds(l.args[2], f)) {
        l.seconds = f;
        l.args = {l.args[0], l.args[1]};
      } else {
        return bad("drag-object takes PATH TO_PATH SECONDS or PATH X Y SECONDS");
      }
    } else if (c == "pinch") {
      if (n != 4 || !ToFloat(l.args[0], l.x) || !ToFloat(l.args[1], l.y) || !ToFloat(l.args[2], l.factor) ||
          l.factor <= 0 || !ToSeconds(l.args[3], f))
        return bad("pinch takes X Y FACTOR SECONDS (FACTOR above 0)");
      l.seconds = f;
    } else if (c == "expect-text") {
      // expect-text PATH TEXT: the path is one word, the text the rest of the line (may be empty).
      if (n < 1) return bad("expect-text takes PATH TEXT");
      std::string rest = Rest(line, c);
      std::size_t space = rest.find_first_of(" \t");
      // Rest has trimmed the end, so a gap found here is followed by some text. "expect-text
      // Hud/Title Level 3" gives the path "Hud/Title" and the text "Level 3"; with no gap the
      // expected text is empty.
      std::string text = space == std::string::npos ? "" : rest.substr(rest.find_first_not_of(" \t", space));
      l.args = {l.args[0], text};
    } else if (c == "expect-setting") {
      // expect-setting KEY VALUE: a string value is the rest of the line.
      if (n < 2) return bad("expect-setting takes KEY VALUE");
      std::string rest = Rest(line, c);
      std::size_t space = rest.find_first_of(" \t");
      // Inner spaces of the value survive: "expect-setting name Red Fox" gives the key "name" and
      // the value "Red Fox".
      l.args = {l.args[0], rest.substr(rest.find_first_not_of(" \t", space))};
    } else if (c == "expect-button") {
      if ((n != 2 && n != 3) ||
          (l.args.back() != "interactable" && l.args.back() != "not-interactable" && l.args.back() != "absent"))
        return bad("expect-button takes METHOD [ARG] interactable|not-interactable|absent");
    } else if (c == "expect-object") {
      // Object names may hold spaces ("Main Camera"): the path is all but the last word.
      if (n < 2 || (l.args.back() != "active" && l.args.back() != "inactive" && l.args.back() != "absent"))
        return bad("expect-object takes PATH active|inactive|absent");
      // Cuts at the last space: "Main Camera active" leaves "Main Camera". With two spaces before
      // the state, one stays on the path, and the loop below removes it.
      std::string rest = Rest(line, c);
      l.args = {rest.substr(0, rest.rfind(' ')), l.args.back()};
      while (!l.args[0].empty() && (l.args[0].back() == ' ' || l.args[0].back() == '\t')) l.args[0].pop_back();
    } else if (c == "expect-component") {
      if (n < 3 || (l.args.back() != "enabled" && l.args.back() != "disabled"))
        return bad("expect-component takes PATH TYPE enabled|disabled");
      std::string rest = Rest(line, c);
      // Both words are copied out before args is replaced below.
      std::string state = l.args.back(), type = l.args[n - 2];
      // The last match is the type word even when the path holds the same name: "Hud/Text Text
      // enabled" is cut to "Hud/Text ", and the loop then drops the blank.
      std::string path = rest.substr(0, rest.rfind(type));
      while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
      l.args = {path, type, state};
    } else if (c == "expect-log") {
      if (n < 1) return bad("expect-log takes a text");
      l.args = {Rest(line, c)};
    } else if (c == "screenshot") {
      if (n != 1) return bad("screenshot takes a file");
    } else if (c == "expect-same-image" || c == "expect-different-image") {
      if (n != 2) return bad(c + " takes two files");
    } else if (c == "signal") {
      if (n != 1 || (l.args[0] != "term" && l.args[0] != "int" && l.args[0] != "hup"))
        return bad("signal takes term, int or hup");
    } else if (c == "expect-quit" || c == "quit" || c == "close-window") {
      if (n != 0) return bad(c + " takes nothing");
    } else {
      return bad("unknown command '" + c + "'");
    }
    // This empties l, and c refers to l.command, so nothing may read either after this point.
    script.lines.push_back(std::move(l));
  }
  // A text of only blank and comment lines gives an empty script, which is not an error.
  return script;
}

std::optional<Script> LoadScript(const std::filesystem::path& file, std::string& error) {
  if (!IsScriptFile(file, error)) return std::nullopt;
  // Read as binary, so carriage returns may arrive here; ParseScript drops them from the line
  // ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + file.string();
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseScript(buffer.str(), error);
}

}  // namespace bramblet
