#pragma once
// Opens web addresses with the desktop's URL handler (xdg-open), started directly with an
// argument vector {handler, url}: no shell ever sees the address, so nothing in it is
// interpreted. Each handler process is waited for on a small background thread, so none is
// left as a zombie; the caller never blocks on it.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
 public:
  // `handler` is a program name looked up in PATH, or a path to one.
  explicit UrlOpener(std::string handler = "xdg-open");
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // Starts the handler for an http or https address. Returns true when the handler process
  // started (not whether a page appeared). Any other address is refused with a warning; a
  // handler that cannot be started (not installed) is a logged warning. Returns false then.
  bool Open(std::string_view url);

  // Blocks until every handler started by this opener has ended. For tests; normal use never
  // waits.
  void WaitForHandlers();
  // The same for at most `seconds` of wall time (a quitting program must not wait for a browser
  // that keeps running). True when none is left; the ones still running are left to run, and
  // their reaper threads end with the process.
  bool WaitForHandlers(double seconds);

  const std::string& Handler() const { return handler_; }

 private:
  struct Children;
  std::string handler_;
  std::shared_ptr<Children> children_;  // shared with the reaper threads, which may outlive us
};

}  // namespace engine
