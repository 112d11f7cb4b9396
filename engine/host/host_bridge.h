#pragma once
// The bridge to the program that hosts the games (the activity on a phone, the desktop shell
// here). Game code calls host methods by name with a list of plain values, the way a phone's
// host activity is reached, and gets back a value when the method has a result:
//   Host::Current().Call("GoLLK", {std::string("com.example.app")});
//   std::string channel = Host::Current().CallString("GetPackChannel");
// Calls are synchronous and made on the engine's main thread.

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// An argument or result of a host call. monostate is "no value" (methods without a result).
using HostValue = std::variant<std::monostate, bool, int, float, std::string>;

class HostBridge {
 public:
  virtual ~HostBridge();
  // Calls the host method of that name with these arguments and returns its result
  // (monostate when the method has none or is unknown).
  virtual HostValue Call(std::string_view method, const std::vector<HostValue>& args) = 0;
  // Calls the method and returns its result when it is a string, else an empty string.
  std::string CallString(std::string_view method, const std::vector<HostValue>& args = {});
};

// The host that game code reaches. Never null: with no host set (or after SetCurrent(nullptr))
// it is a host that silently does nothing and returns monostate.
class Host {
 public:
  static HostBridge& Current();
  // The caller keeps ownership and clears it before the host is destroyed.
  static void SetCurrent(HostBridge* host);
};

// A value as it appears in logs and test messages: strings quoted with '"', '\\' and control
// characters escaped (so an argument can never start a new log line) and cut after 256 bytes
// with "..."; floats with a decimal point; monostate as "null".
std::string FormatHostValue(const HostValue& value);
// A call as one line: `GoLLK("com.example.app", "Name")`.
std::string FormatHostCall(std::string_view method, const std::vector<HostValue>& args);

// One recorded call.
struct HostCall {
  std::string method;
  std::vector<HostValue> args;
  bool operator==(const HostCall&) const = default;
};
// Lets test frameworks print a call.
void PrintTo(const HostCall& call, std::ostream* out);

}  // namespace engine
