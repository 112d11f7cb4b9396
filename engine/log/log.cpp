/*
 * Sends each log line to a shared Sink: first its history, then its file if open, then stderr if
 * the level is high enough. Write escapes and cuts the text before taking the lock, so the outputs
 * get the same text. A Capture stores only a position in the history and reads from there on, so
 * it also sees lines from other threads. The mutex is not recursive: code holding it must not call
 * a Log method that locks.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct Sink {
  std::mutex mutex;
  std::vector<LogEntry> history;
  std::ofstream file;
  LogLevel stderrLevel = LogLevel::Info;
  // Position in the whole run = historyBase + index in history.
  std::size_t historyBase = 0;  // entries dropped by ClearHistory, so capture offsets stay valid
};

Sink& TheSink() {
  static Sink* sink = new Sink();  // never destroyed: static destructors may still log
  return *sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value cast from outside the four levels.
  return "?";
}

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  // Where char is signed, bytes from 0x80 up would be negative and pass as ASCII without this
  // cast.
  const auto b = static_cast<unsigned char>(text[i]);
  // The top bits of the first byte give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray
  // continuation byte such as 0x80 matches none and gives 0.
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Lets Write skip the copy for ordinary text. It has to flag the same bytes that Escape rewrites.
bool NeedsEscape(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) return true;
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) return true;
    i += n;
  }
  return false;
}

}  // namespace

// Backslashes pass unchanged and the output holds nothing that needs escaping, so a text from
// Outside is not escaped again by Write.
std::string Log::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8Length(text, i);
    if (b == '\n') out += "\\n";
    else if (b == '\r') out += "\\r";
    else if (b == '\t') out += "\\t";
    else if (b < 0x20 || b == 0x7F || n == 0) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      // Two hex digits, high half first: 0x1B becomes \x1B.
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    // Only one byte is consumed after an escape, so a good character right behind a bad byte
    // survives.
    ++i;
  }
  return out;
}

// Escaping comes first, so maxBytes limits the escaped size; the "..." is added on top of it.
std::string Log::Outside(std::string_view text, std::size_t maxBytes) {
  std::string escaped = Escape(text);
  if (escaped.size() <= maxBytes) return escaped;
  // cut indexes the first byte to drop. If a 3-byte character fills bytes 159 to 161 and maxBytes
  // is 160, the loop steps back to 159 and the whole character goes.
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(escaped[cut]) & 0xC0) == 0x80) --cut;  // a whole character
  escaped.resize(cut);
  escaped += "...";
  return escaped;
}

void Log::Write(LogLevel level, std::string_view rawText) {
  // Declared out here because text may view it until the end of the function.
  std::string safe;
  std::string_view text = rawText;
  if (text.size() > kMaxLineBytes || NeedsEscape(text)) {
    safe = Outside(text, kMaxLineBytes);
    text = safe;
  }
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.history.push_back({level, std::string(text)});
  if (s.file.is_open()) {
    s.file << '[' << LogLevelName(level) << "] " << text << '\n';
    // Flushed per line so that the last lines before a crash are not left in the stream's buffer.
    s.file.flush();
  }
  if (level >= s.stderrLevel) {
    // Built whole and written with one fwrite, so the line goes out in one piece.
    std::string line;
    line.reserve(text.size() + 16);
    line += '[';
    line += LogLevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

bool Log::OpenFile(const std::filesystem::path& path) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  // The error_code overloads do not throw. A failed mkdir or rename is ignored, and the result
  // depends on the open alone.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The previous run's log is kept beside it (one generation), so the log of a run that crashed
  // survives the restart that follows.
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::path previous = path;
    previous += ".1";
    std::filesystem::rename(path, previous, ec);
  }
  // Binary mode keeps '\n' from becoming "\r\n" on Windows.
  s.file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  return s.file.is_open();
}

void Log::SetStderrLevel(LogLevel level) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = level;
}

LogLevel Log::StderrLevel() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  return s.stderrLevel;
}

std::vector<LogEntry> Log::History() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  return s.history;
}

bool Log::HistoryContains(std::string_view text) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  for (const auto& e : s.history)
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

void Log::ClearHistory() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.historyBase += s.history.size();
  s.history.clear();
}

Log::Capture::Capture() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  start_ = s.historyBase + s.history.size();
  savedStderrLevel_ = s.stderrLevel;
  // 100 lies above Error (3), so no level passes the test in Write.
  s.stderrLevel = static_cast<LogLevel>(100);
}

// Puts back the level saved at the start, so nested captures must end in reverse order.
Log::Capture::~Capture() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = savedStderrLevel_;
}

std::vector<LogEntry> Log::Capture::Entries() const {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  // With start_ 10, historyBase 4 and 9 entries, from is 6 and the last three are returned. If
  // ClearHistory dropped lines past start_, everything left belongs to the capture.
  std::size_t from = start_ > s.historyBase ? start_ - s.historyBase : 0;
  if (from > s.history.size()) from = s.history.size();
  return {s.history.begin() + static_cast<std::ptrdiff_t>(from), s.history.end()};
}

// Entries() locks and returns a copy, so the queries must not lock themselves.
bool Log::Capture::Contains(std::string_view text) const {
  for (const auto& e : Entries())
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : Entries())
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts matching lines; a line holding the text twice counts once.
std::size_t Log::Capture::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& e : Entries())
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

std::string Log::Capture::Text() const {
  std::string out;
  for (const auto& e : Entries()) {
    out += e.text;
    out += '\n';
  }
  return out;
}

}  // namespace engine
