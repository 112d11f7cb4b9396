/*
 * Starts an external handler program for a web address and collects its exit status in the
 * background. Open checks the address, spawns the process with a controlled signal setup, raises a
 * running count and hands the process id to a detached thread. That thread waits for the process
 * and lowers the count, which both WaitForHandlers forms watch. The count, its mutex and its
 * condition variable live in one shared block, so a thread can still finish its work after the
 * opener is destroyed.
 */
#include "engine/host/url_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/host/store_address.h"
#include "engine/log/log.h"

extern char** environ;

namespace engine {

struct UrlOpener::Children {
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
};

namespace {

// A signal can interrupt waitpid with EINTR, so the call repeats; any other failure ends the wait.
void Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

UrlOpener::UrlOpener(std::string handler)
    : handler_(std::move(handler)), children_(std::make_shared<Children>()) {}

UrlOpener::~UrlOpener() = default;

bool UrlOpener::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warning("host: refused to open a non-web address");
    return false;
  }
  // The view need not end in a null byte and argv needs writable char pointers, so the address is
  // copied.
  std::string target(url);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // The handler reads nothing from us; signals we block or ignore must not leak into it.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  sigset_t empty, defaults;
  sigemptyset(&empty);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char* argv[] = {handler_.data(), target.data(), nullptr};
  pid_t pid = -1;
  // The error code is the return value; errno is not used.
  int err = ::posix_spawnp(&pid, handler_.c_str(), &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);

  if (err != 0) {
    if (err == ENOENT)
      Log::Warning("host: cannot open ", target, ": the URL handler \"", handler_, "\" is not installed");
    else
      Log::Warning("host: cannot open ", target, ": starting \"", handler_, "\" failed: ",
                   std::error_code(err, std::generic_category()).message());
    return false;
  }

  {
    // Counted before the thread exists, so a wait that follows Open cannot miss this handler and
    // the decrease cannot come first.
    std::lock_guard lock(children_->mutex);
    ++children_->running;
  }
  auto finished = [children = children_] {
    std::lock_guard lock(children->mutex);
    --children->running;
    children->done.notify_all();
  };
  try {
    std::thread([pid, finished] {
      Reap(pid);
      finished();
    }).detach();
  } catch (const std::system_error& e) {
    // No thread to spare: wait here rather than leave a zombie behind.
    Log::Warning("host: no reaper thread for the URL handler (", e.what(), "); waiting for it");
    Reap(pid);
    finished();
  }
  return true;
}

void UrlOpener::WaitForHandlers() {
  std::unique_lock lock(children_->mutex);
  children_->done.wait(lock, [&] { return children_->running == 0; });
}

bool UrlOpener::WaitForHandlers(double seconds) {
  std::unique_lock lock(children_->mutex);
  return children_->done.wait_for(lock, std::chrono::duration<double>(seconds),
                                  [&] { return children_->running == 0; });
}

}  // namespace engine
