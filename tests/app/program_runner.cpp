/*
 * Spawns a child process with a controlled environment and its output sent to a file. StartProgram
 * only supplies the built program's path to StartProcess, and whoever calls either one must wait
 * for the child. RunProgram does that itself: it polls until the child ends or time runs out, then
 * gathers status and output.
 */
#include "tests/app/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace bramblet::test {

pid_t StartProgram(const std::vector<std::string>& args, Display display, const std::filesystem::path& errFile) {
  return StartProcess(BRAMBLET_PROGRAM, args, display, errFile);
}

pid_t StartProcess(const std::string& program, const std::vector<std::string>& args, Display display,
                   const std::filesystem::path& errFile) {
  // The environment is built here, before the spawn: nothing is changed in this process.
  std::vector<std::string> env;
  // The "=" makes the prefix test match whole names: "DISPLAY=:0" goes, "DISPLAY_X=1" would stay.
  const char* dropped[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "ALSOFT_DRIVERS="};
  for (char** e = environ; *e; ++e) {
    bool drop = false;
    for (const char* d : dropped) drop = drop || std::strncmp(*e, d, std::strlen(d)) == 0;
    if (!drop) env.emplace_back(*e);
  }
  env.emplace_back("ALSOFT_DRIVERS=null");
  if (display == Display::Dummy) {
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
  }
  // These pointers reach into the strings of env, so env must not grow or change from here until
  // the spawn. The list ends with a null, as argv's does.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order added, so stderr is already the file when stdout is made a copy
  // of it. Sharing one file offset keeps the two from overwriting each other.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid = -1;
  // No PATH search is made, and failure comes back as the return value, not in errno.
  int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

ProgramRun RunProgram(const std::vector<std::string>& args, Display display, double timeoutSeconds) {
  ProgramRun run;
  // Named by this process's id alone, so runs within one process must follow one another.
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() / ("bramblet-run-" + std::to_string(::getpid()) + ".err");
  pid_t pid = StartProgram(args, display, errFile);
  if (pid < 0) {
    run.err = "the program could not be started";
    return run;
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  // Zero means the child is still running; once it has ended, the same call reaps it and fills
  // status.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // An exit with code 2 gives exitCode 2 and signal 0; a kill on timeout leaves exitCode at -1 and
  // sets signal to SIGKILL.
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  run.err = text.str();
  // With an error code passed, a failed removal doesn't throw and lose the result.
  std::error_code ec;
  std::filesystem::remove(errFile, ec);
  return run;
}

}  // namespace bramblet::test
