#pragma once
// The engine log: one process-wide sink with levels, written to stderr, to a file in the data
// folder and to the in-memory history that scripted checks and tests read back.
// Texts are UTF-8 and pass through unchanged (several log lines the games write are Chinese),
// but a line can never hold a line break or another control character, nor invalid UTF-8: such
// bytes are written as \n, \r, \t or \xNN, so a text from outside (a server's file) cannot
// forge a line of its own; and a line is cut at kMaxLineBytes.
// Safe to call from any thread; lines from one call are never interleaved with another's.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static constexpr std::size_t kMaxLineBytes = 4096;

  // A text from outside the program (a server's file, a stored value) as it should appear in a
  // line: cut to at most maxBytes (at a character boundary, marked with "...") and escaped as
  // Write escapes.
  static std::string Outside(std::string_view text, std::size_t maxBytes = 160);
  // `text` with control characters and invalid UTF-8 escaped (see above).
  static std::string Escape(std::string_view text);

  // Writes one line. Lines below the stderr level are kept in the history and the file only.
  static void Write(LogLevel level, std::string_view text);

  // Variadic forms stream every argument with operator<< and write the result as one line.
  template <class... Args> static void Debug(const Args&... args) { Write(LogLevel::Debug, Join(args...)); }
  template <class... Args> static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
  template <class... Args> static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
  template <class... Args> static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

  // Appends every later line to this file, created anew; a file already there (the previous
  // run's log) is first renamed to the same path with ".1" (replacing an older one). An empty
  // path closes it.
  static bool OpenFile(const std::filesystem::path& path);
  // Lines at or above this level also go to stderr. Default: Info.
  static void SetStderrLevel(LogLevel level);

  // Every line written since the start of the process (or the last ClearHistory), in order.
  static std::vector<LogEntry> History();
  static bool HistoryContains(std::string_view text);
  static void ClearHistory();

  // Tests watch the log through a capture: it sees the lines written during its lifetime and
  // silences stderr meanwhile, so expected errors do not clutter the test output.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    std::string Text() const;  // all lines joined with '\n'

   private:
    std::size_t start_;
    LogLevel savedStderrLevel_;
  };

  template <class... Args> static std::string Join(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }

 private:
  static LogLevel StderrLevel();
};

const char* LogLevelName(LogLevel level);

}  // namespace engine
