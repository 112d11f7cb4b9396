/*
 * Records a termination signal in one flag that QuitSignal reads; until ClearQuitSignal resets it,
 * a further signal gets the default action instead.
 */
#include "app/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace bramblet {

namespace {

volatile std::sig_atomic_t gSignal = 0;

extern "C" void OnQuitSignal(int sig) {
  if (gSignal != 0) {
    // Asked twice: do not wait for the loop any longer.
    std::signal(sig, SIG_DFL);
    // The signal stays blocked inside its own handler, so this raise takes effect once the handler
    // returns.
    std::raise(sig);
    return;
  }
  gSignal = sig;
}

}  // namespace

void InstallQuitSignals() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
    return true;
  }();
  (void)installed;
}

int QuitSignal() { return gSignal; }

void ClearQuitSignal() { gSignal = 0; }

}  // namespace bramblet
