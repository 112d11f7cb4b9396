// bramblet: a collection of small games for young children.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/program.h"

// Parses the arguments, then answers the version or help request without building a Program;
// otherwise Program::Run decides the exit code. A bad option exits with 2, and the version wins
// when both texts are requested.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = bramblet::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "bramblet: %s\n", error.c_str());
    return 2;
  }
  if (options->version) {
    std::fputs(bramblet::VersionText().c_str(), stdout);
    return 0;
  }
  if (options->help) {
    std::fputs(bramblet::UsageText().c_str(), stdout);
    return 0;
  }
  bramblet::Program program(std::move(*options));
  return program.Run();
}
