#pragma once
// Starts the bramblet program itself (the executable the build made) as a child process, for
// tests of what only a whole process shows: exit codes, stderr, being killed.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bramblet::test {

enum class Display {
  Dummy,  // SDL's dummy video and sound drivers, OpenAL's null one (as the checks run)
  None,   // no display at all and no video driver chosen, as on a machine without a desktop
};

struct ProgramRun {
  int exitCode = -1;      // -1 when it did not exit by itself
  int signal = 0;         // the signal that ended it, if one did
  bool timedOut = false;  // still running after the time given, then killed
  std::string err;        // what it wrote to stderr
};

// Starts an executable with these arguments; stderr (and stdout) go to errFile. Returns the pid
// (-1 when it could not be started).
pid_t StartProcess(const std::string& executable, const std::vector<std::string>& args, Display display,
                   const std::filesystem::path& errFile);
// The same for the bramblet program.
pid_t StartProgram(const std::vector<std::string>& args, Display display, const std::filesystem::path& errFile);
// Runs the program to its end, or kills it after timeoutSeconds of wall time (a guard against a
// program that hangs, not a measurement).
ProgramRun RunProgram(const std::vector<std::string>& args, Display display, double timeoutSeconds);

}  // namespace bramblet::test
