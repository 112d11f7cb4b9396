/*
 * Keeps the pointer to the current host and turns host values and calls into log text.
 * Host::Current falls back to a shared silent host, so callers need no null check. Both format
 * functions go through AppendValue, which quotes and escapes strings by way of AppendQuoted.
 */
#include "engine/host/host_bridge.h"

#include <atomic>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Counts bytes of the source text; escapes can make the logged form longer.
constexpr std::size_t kMaxLoggedString = 256;

class SilentHost final : public HostBridge {
 public:
  HostValue Call(std::string_view, const std::vector<HostValue>&) override { return {}; }
};

SilentHost& TheSilentHost() {
  static SilentHost host;
  return host;
}

// Not owned. The release store pairs with the acquire load, so a thread that sees the pointer also
// sees the host's construction.
std::atomic<HostBridge*> gCurrent{nullptr};

// When a three-byte character occupies bytes 255 to 257, byte 256 is a continuation byte, so the
// cut moves back to 255 and drops the whole character.
void AppendQuoted(std::string& out, std::string_view text) {
  std::size_t n = text.size();
  bool cut = false;
  if (n > kMaxLoggedString) {
    n = kMaxLoggedString;
    // Back off to the start of a UTF-8 sequence so the line stays valid text.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    cut = true;
  }
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, so that the shift below gives a table index of 0 to 15 and bytes from 0x80 up are
    // copied unchanged.
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  if (cut) out += "...";
}

void AppendValue(std::string& out, const HostValue& value) {
  if (std::holds_alternative<std::monostate>(value)) {
    out += "null";
  } else if (const bool* b = std::get_if<bool>(&value)) {
    out += *b ? "true" : "false";
  } else if (const int* i = std::get_if<int>(&value)) {
    out += std::to_string(*i);
  } else if (const float* f = std::get_if<float>(&value)) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
    std::string_view text(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
    out += text;
    // Marks the value as a float: 2.0f prints as "2" and becomes "2.0", while "1e+20", "inf" and
    // "nan" are left alone.
    if (std::isfinite(*f) && text.find_first_of(".e") == std::string_view::npos) out += ".0";
  } else {
    // Only the string alternative is left here; a type added to HostValue needs its own branch
    // above, or std::get throws.
    AppendQuoted(out, std::get<std::string>(value));
  }
}

}  // namespace

HostBridge::~HostBridge() = default;

std::string HostBridge::CallString(std::string_view method, const std::vector<HostValue>& args) {
  HostValue result = Call(method, args);
  if (std::string* s = std::get_if<std::string>(&result)) return std::move(*s);
  return {};
}

HostBridge& Host::Current() {
  HostBridge* host = gCurrent.load(std::memory_order_acquire);
  return host ? *host : TheSilentHost();
}

void Host::SetCurrent(HostBridge* host) { gCurrent.store(host, std::memory_order_release); }

std::string FormatHostValue(const HostValue& value) {
  std::string out;
  AppendValue(out, value);
  return out;
}

std::string FormatHostCall(std::string_view method, const std::vector<HostValue>& args) {
  std::string out(method);
  out += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    AppendValue(out, args[i]);
  }
  out += ')';
  return out;
}

void PrintTo(const HostCall& call, std::ostream* out) { *out << FormatHostCall(call.method, call.args); }

}  // namespace engine
