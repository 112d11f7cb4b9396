#pragma once
// The persistent settings store: 32-bit integers, floats and UTF-8 strings by string key, kept
// in one JSON file. The game's lasting progress (stars, unlocks, switches, history) lives here.
//
// A key holds exactly one type at a time. Setting a key with another type replaces the old
// value; reading it as a type it does not hold gives the caller's default.
//
// File layout (version 1), indented, keys in byte order so that diffs stay small:
//   {"floats": {"k": 0.1}, "ints": {"k": 3}, "strings": {"k": "text"}, "version": 1}
// Floats are written as the shortest decimal that reads back as the same bits; infinities and
// NaN, which JSON numbers cannot carry, are written as the strings "inf", "-inf" and "nan".
//
// Saving is crash-safe: the document goes to "<file>.tmp" in the same folder, is flushed to
// the disk, renamed over the file, and the folder entry is flushed. Whenever the process dies,
// the file on disk is either the complete old document or the complete new one.
//
// Not synchronised: use one store from one thread (the engine's main thread).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  SettingsStore() = default;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Files larger than this are refused as damaged (no store of this program comes near it).
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024 * 1024;

  // Binds the store to this file and loads it, replacing anything held before (unsaved changes
  // are dropped). A missing file is an empty store and returns true. An entry of the wrong type
  // or range is logged and dropped; the other entries are kept, the file as it was is copied
  // aside, and Open returns true. A damaged document (not JSON, the wrong shape, an unknown
  // version, larger than kMaxFileBytes) is logged as an error with its path, moved aside so a
  // later save cannot destroy what is left of it, and the store starts empty; this and an
  // unreadable file return false. What is set aside goes to the first free name of
  // "<file>.bad", "<file>.bad.1", "<file>.bad.2" ..., never over an earlier one. In every case
  // the store is usable afterwards and Save() writes to this file.
  bool Open(std::filesystem::path file);
  // The file given to the last Open (empty before the first).
  const std::filesystem::path& File() const { return file_; }

  // The value of the key when it holds that type, else the default.
  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string def = "") const;

  // Store a value, replacing whatever the key held (of any type). Keys and string values are
  // UTF-8; invalid byte sequences are replaced by U+FFFD with a warning, so the file stays
  // valid JSON. Setting the value a key already holds changes nothing.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  // Which type the key holds (None when it is absent), for checks that read any key.
  enum class Type { None, Int, Float, String };
  Type TypeOf(std::string_view key) const;
  // Removes the key (nothing happens when it is absent).
  void DeleteKey(std::string_view key);
  // Removes every key.
  void DeleteAll();
  // Removes every key that starts with this prefix (an empty prefix removes nothing) and returns
  // how many went. The file is not written: one Save() afterwards writes them all at once.
  int DeleteKeysWithPrefix(std::string_view prefix);

  // Writes the store to its file if anything changed since the last load or successful save
  // (otherwise returns true at once without touching the disk). Creates the folder when it is
  // missing. On failure logs an error with the path, leaves the old file as it was, keeps the
  // changes pending for the next try, and returns false.
  bool Save();
  // True when there are changes that Save() has not written yet.
  bool IsDirty() const { return dirty_; }

  // Batched saving. With a delay above zero, changes are written by SaveIfDue (called once a
  // frame), at most once per `seconds` on `clock` (seconds, any origin): a change after a quiet
  // spell is written in its frame, the changes that follow wait until one delay after that
  // write and go together. A switch flipped many times a second costs one write per delay, and
  // a change is on disk at most about `seconds` after it was made, asked for or not. With no
  // delay (the default) nothing is batched and RequestSave writes at once.
  void SetSaveDelay(double seconds, std::function<double()> clock);
  // What game code calls after a change it wants kept: writes at once without a delay; with
  // one, leaves the write to SaveIfDue. False when the last write failed (it is tried again).
  bool RequestSave();
  // Writes when changes are waiting for longer than the delay; true when it tried.
  bool SaveIfDue();
  // Seconds until SaveIfDue would write (0: now); 1e30 when nothing waits. A frame loop that
  // sleeps while nothing happens wakes for it.
  double SecondsUntilSaveDue() const;
  // Successful writes of the file since the store was made (each one a complete document).
  int Writes() const { return writes_; }

  // Number of keys held.
  std::size_t Size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;
  // std::less<> lets lookups take a string_view without building a std::string.
  using Map = std::map<std::string, Value, std::less<>>;

  void Put(std::string_view key, Value value);
  // False for a damaged document; entriesDropped tells whether single entries were left out.
  bool Load(const std::string& bytes, Map& out, bool& entriesDropped) const;
  std::string Serialise() const;
  void MarkDirty();
  bool Write();

  std::filesystem::path file_;
  Map values_;
  bool dirty_ = false;
  double saveDelay_ = 0;            // seconds; 0: no batching
  std::function<double()> clock_;   // for the batching only
  std::optional<double> lastAttempt_;  // clock time of the last write tried; none: no write yet
  bool lastSaveFailed_ = false;
  int writes_ = 0;
};

}  // namespace engine
