#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Returns the text with every byte that is not part of a well-formed UTF-8 sequence (overlong
// forms, surrogates and values above U+10FFFF included) replaced by U+FFFD. `changed` tells
// whether anything was replaced.
std::string SanitiseUtf8(std::string_view in, bool& changed) {
  changed = false;
  std::string out;
  out.reserve(in.size());
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = in.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = p[i];
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    }
    bool ok = len != 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (ok) {
      if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
      if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ok = false;
    }
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      changed = true;
      ++i;
    }
  }
  return out;
}

std::string CleanText(std::string_view text, std::string_view what) {
  bool changed = false;
  std::string clean = SanitiseUtf8(text, changed);
  if (changed) Log::Warning("settings: ", what, " is not valid UTF-8; invalid bytes replaced: ", clean);
  return clean;
}

// The double to put into the document for a float: the shortest decimal that reads back as
// the same float, so that the file shows 0.1 rather than 0.100000001490116. When reading that
// decimal as a double and rounding to float would land on a neighbour (double rounding), the
// float's exact double value is used instead, which always reads back exactly.
double FloatForJson(float f) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec == std::errc()) {
    double d = 0;
    auto parsed = std::from_chars(buf, end, d);
    if (parsed.ec == std::errc() && static_cast<float>(d) == f) return d;
  }
  return static_cast<double>(f);
}

bool SameBits(float a, float b) {
  std::uint32_t x, y;
  static_assert(sizeof x == sizeof a);
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  return true;
}

// The first free name of "<file>.bad", "<file>.bad.1", "<file>.bad.2" ...: a damaged file set
// aside never replaces one set aside before.
std::filesystem::path FreeBadName(const std::filesystem::path& file) {
  std::filesystem::path bad = file;
  bad += ".bad";
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(bad, ec) && n < 100000; ++n) {
    bad = file;
    bad += ".bad." + std::to_string(n);
  }
  return bad;
}

}  // namespace

bool SettingsStore::Open(std::filesystem::path file) {
  file_ = std::move(file);
  values_.clear();
  dirty_ = false;

  std::error_code ec;
  auto status = std::filesystem::status(file_, ec);
  if (status.type() == std::filesystem::file_type::not_found) return true;
  if (ec || !std::filesystem::is_regular_file(status)) {
    Log::Error("settings: cannot read ", file_.string(), ": ", ec ? ec.message() : "not a regular file");
    return false;
  }

  if (std::filesystem::file_size(file_, ec) > kMaxFileBytes && !ec) {
    const std::filesystem::path bad = FreeBadName(file_);
    std::filesystem::rename(file_, bad, ec);
    Log::Error("settings: ", file_.string(), " is larger than ", kMaxFileBytes / (1024 * 1024),
               " MiB; kept it as ", bad.string(), " and starting with empty settings");
    return false;
  }
  std::ifstream in(file_, std::ios::binary);
  std::string bytes;
  if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    Log::Error("settings: cannot read ", file_.string());
    return false;
  }
  in.close();

  Map loaded;
  bool entriesDropped = false;
  if (Load(bytes, loaded, entriesDropped)) {
    values_ = std::move(loaded);
    if (entriesDropped) {
      // The entries that read well are kept; the file as it was is copied aside first, since
      // the next save writes only what was kept.
      const std::filesystem::path bad = FreeBadName(file_);
      std::filesystem::copy_file(file_, bad, ec);
      if (ec)
        Log::Error("settings: could not copy ", file_.string(), " aside: ", ec.message());
      else
        Log::Warning("settings: kept a copy of the file as it was as ", bad.string());
    }
    return true;
  }

  // Keep the damaged file for inspection and so that the next save does not overwrite it.
  const std::filesystem::path bad = FreeBadName(file_);
  std::filesystem::rename(file_, bad, ec);
  if (ec)
    Log::Error("settings: could not move the damaged file ", file_.string(), " aside: ", ec.message());
  else
    Log::Error("settings: kept the damaged file as ", bad.string(), "; starting with empty settings");
  return false;
}

bool SettingsStore::Load(const std::string& bytes, Map& out, bool& entriesDropped) const {
  entriesDropped = false;
  using Json = nlohmann::json;
  const std::string where = file_.string();
  Json doc = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    Log::Error("settings: ", where, " is damaged: not a JSON document");
    return false;
  }
  if (!doc.is_object()) {
    Log::Error("settings: ", where, " is damaged: the document is not an object");
    return false;
  }
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kSchemaVersion) {
    Log::Error("settings: ", where, " is damaged: missing or unsupported \"version\" (expected ",
               kSchemaVersion, ")");
    return false;
  }

  // A damaged entry is dropped with one line; the entries that read well are kept.
  auto damaged = [&](std::string_view section, const std::string& key, std::string_view why) {
    Log::Error("settings: ", where, ": ", section, " entry \"", Log::Outside(key), "\" ", why, "; dropped");
    entriesDropped = true;
  };
  auto section = [&](const char* name) -> const Json* {
    auto it = doc.find(name);
    return it == doc.end() ? nullptr : &*it;
  };
  // Each section is optional (an absent one is empty) but must be an object when present.
  for (const char* name : {"ints", "floats", "strings"}) {
    const Json* s = section(name);
    if (s && !s->is_object()) {
      Log::Error("settings: ", where, " is damaged: \"", name, "\" is not an object");
      return false;
    }
  }

  if (const Json* ints = section("ints")) {
    for (const auto& [key, v] : ints->items()) {
      std::int64_t value = 0;
      if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
          { damaged("ints", key, "is out of the 32-bit range"); continue; }
        value = static_cast<std::int64_t>(v.get<std::uint64_t>());
      } else if (v.is_number_integer()) {
        value = v.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
          { damaged("ints", key, "is out of the 32-bit range"); continue; }
      } else {
        { damaged("ints", key, "is not an integer"); continue; }
      }
      out.emplace(key, static_cast<int>(value));
    }
  }
  if (const Json* floats = section("floats")) {
    for (const auto& [key, v] : floats->items()) {
      float value = 0;
      if (v.is_number()) {
        double d = v.get<double>();
        // Anything below 2^128 - 2^103 rounds to a finite float (the largest float plus half
        // its spacing); the shortest decimal of the largest float lies slightly above it.
        if (!(std::fabs(d) < 0x1.ffffffp127))
          { damaged("floats", key, "is out of the float range"); continue; }
        value = static_cast<float>(d);
      } else if (v.is_string() && v.get_ref<const std::string&>() == "inf") {
        value = std::numeric_limits<float>::infinity();
      } else if (v.is_string() && v.get_ref<const std::string&>() == "-inf") {
        value = -std::numeric_limits<float>::infinity();
      } else if (v.is_string() && v.get_ref<const std::string&>() == "nan") {
        value = std::numeric_limits<float>::quiet_NaN();
      } else {
        { damaged("floats", key, "is not a number"); continue; }
      }
      if (out.count(key)) { damaged("floats", key, "also appears in another section"); continue; }
      out.emplace(key, value);
    }
  }
  if (const Json* strings = section("strings")) {
    for (const auto& [key, v] : strings->items()) {
      if (!v.is_string()) { damaged("strings", key, "is not a string"); continue; }
      if (out.count(key)) { damaged("strings", key, "also appears in another section"); continue; }
      out.emplace(key, v.get<std::string>());
    }
  }
  return true;
}

std::string SettingsStore::Serialise() const {
  // nlohmann::json keeps object members in a std::map: every level comes out in byte order of
  // the keys ("floats", "ints", "strings", "version" at the top).
  using Json = nlohmann::json;
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      if (std::isnan(*f))
        floats[key] = "nan";
      else if (std::isinf(*f))
        floats[key] = *f > 0 ? "inf" : "-inf";
      else
        floats[key] = FloatForJson(*f);
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  Json doc = Json::object();
  doc["version"] = kSchemaVersion;
  doc["ints"] = std::move(ints);
  doc["floats"] = std::move(floats);
  doc["strings"] = std::move(strings);
  // Keys and strings were made valid UTF-8 when set, so the strict handler cannot throw; the
  // replacing one is only a second line of defence.
  std::string text = doc.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
  text += '\n';
  return text;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void SettingsStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(CleanText(key, "a key"), std::move(value));
    MarkDirty();
    return;
  }
  Value& old = it->second;
  bool same = old.index() == value.index();
  if (same) {
    if (const float* f = std::get_if<float>(&value))
      same = SameBits(std::get<float>(old), *f);
    else
      same = old == value;
  }
  if (same) return;
  old = std::move(value);
  MarkDirty();
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, CleanText(value, "the value of a string setting"));
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

SettingsStore::Type SettingsStore::TypeOf(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return Type::None;
  switch (it->second.index()) {
    case 0: return Type::Int;
    case 1: return Type::Float;
    default: return Type::String;
  }
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkDirty();
}

void SettingsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  MarkDirty();
}

int SettingsStore::DeleteKeysWithPrefix(std::string_view prefix) {
  if (prefix.empty()) return 0;
  // Keys are in byte order: every key with the prefix sits in one run from lower_bound on.
  auto first = values_.lower_bound(prefix);
  auto last = first;
  int n = 0;
  while (last != values_.end() && std::string_view(last->first).starts_with(prefix)) {
    ++last;
    ++n;
  }
  if (n == 0) return 0;
  values_.erase(first, last);
  MarkDirty();
  return n;
}

void SettingsStore::MarkDirty() { dirty_ = true; }

void SettingsStore::SetSaveDelay(double seconds, std::function<double()> clock) {
  saveDelay_ = seconds > 0 && clock ? seconds : 0;
  clock_ = saveDelay_ > 0 ? std::move(clock) : nullptr;
  lastAttempt_.reset();
}

bool SettingsStore::RequestSave() {
  if (saveDelay_ <= 0) return Save();
  return !lastSaveFailed_;
}

bool SettingsStore::SaveIfDue() {
  if (!dirty_ || saveDelay_ <= 0) return false;
  const double now = clock_();
  // A change after a quiet spell is written in the frame it was made; changes that follow one
  // another wait for one delay after the last write, and go together.
  if (lastAttempt_ && now - *lastAttempt_ < saveDelay_) return false;
  lastAttempt_ = now;  // a failed write, too, is tried again one delay later, not on every frame
  Save();
  return true;
}

double SettingsStore::SecondsUntilSaveDue() const {
  if (!dirty_ || saveDelay_ <= 0) return 1e30;
  if (!lastAttempt_) return 0;
  return std::max(0.0, *lastAttempt_ + saveDelay_ - clock_());
}

bool SettingsStore::Save() {
  const bool ok = Write();
  lastSaveFailed_ = !ok;
  return ok;
}

bool SettingsStore::Write() {
  if (!dirty_) return true;
  if (file_.empty()) {
    Log::Error("settings: cannot save: no file was opened");
    return false;
  }
  const std::string where = file_.string();
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Error("settings: cannot save ", where, ": cannot create the folder: ", ec.message());
    return false;
  }

  const std::string text = Serialise();
  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  const std::string tmpName = tmp.string();

  // O_TRUNC also clears a half-written temporary file left by a crash.
  int fd = ::open(tmpName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("settings: cannot save ", where, ": cannot create ", tmpName, ": ", ErrnoText(errno));
    return false;
  }
  auto fail = [&](const char* step) {
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(tmpName.c_str());
    Log::Error("settings: cannot save ", where, ": ", step, ": ", ErrnoText(err));
    return false;
  };
  if (!WriteAll(fd, text)) return fail("write failed");
  if (::fsync(fd) != 0) return fail("flush to disk failed");
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("close failed");
  if (::rename(tmpName.c_str(), where.c_str()) != 0) return fail("rename over the old file failed");

  // The new document is complete under its name; flushing the folder makes the rename itself
  // survive a power cut. A failure here cannot leave a damaged file, so it is only a warning.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0)
    Log::Warning("settings: saved ", where, " but could not flush its folder: ", ErrnoText(errno));
  if (dir >= 0) ::close(dir);

  dirty_ = false;
  ++writes_;
  return true;
}

}  // namespace engine
