// The app tests' main: GoogleTest, or, started by the kill test with "--program-child", the
// program itself on a scene of the test's own (see kill_test.cpp).
#include <gtest/gtest.h>

#include <string>

namespace bramblet::test {
int ProgramChildMain(int argc, char** argv);
}

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--program-child") return bramblet::test::ProgramChildMain(argc - 2, argv + 2);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
