#pragma once
// The signals that end a desktop program from outside: SIGTERM (the session ending, a kill
// without -9), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal or the session going
// away). Each only raises a flag; the frame loop sees it and ends the program the normal way,
// so the games' quit hooks run and the settings store is saved exactly as on a normal quit.
// A second signal while the first is being handled ends at once (the default action).

namespace bramblet {

// Installs the handlers (once per process).
void InstallQuitSignals();
// The signal that asked the program to end, or 0.
int QuitSignal();
// Forgets a handled signal (tests run several programs in one process).
void ClearQuitSignal();

}  // namespace bramblet
