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
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.history.push_back({level, std::string(text)});
  if (s.file.is_open()) {
    s.file << '[' << LogLevelName(level) << "] " << text << '\n';
    s.file.flush();
  }
  if (level >= s.stderrLevel) {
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
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // The previous run's log is kept beside it (one generation), so the log of a run that crashed
  // survives the restart that follows.
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::path previous = path;
    previous += ".1";
    std::filesystem::rename(path, previous, ec);
  }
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
  s.stderrLevel = static_cast<LogLevel>(100);
}

Log::Capture::~Capture() {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = savedStderrLevel_;
}

std::vector<LogEntry> Log::Capture::Entries() const {
  Sink& s = TheSink();
  std::lock_guard lock(s.mutex);
  std::size_t from = start_ > s.historyBase ? start_ - s.historyBase : 0;
  if (from > s.history.size()) from = s.history.size();
  return {s.history.begin() + static_cast<std::ptrdiff_t>(from), s.history.end()};
}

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
