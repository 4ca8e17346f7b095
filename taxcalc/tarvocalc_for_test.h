// For the listing tests: the tarvocalc program of the build tree, run as a
// script would run it.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarvocalc_test {

// The program in bin/ of the build tree, beside the test's folder; empty
// when it is not built.
inline std::string Program() {
  const char* binaryDir = std::getenv("TARVO_BINARY_DIR");
  const std::filesystem::path buildDir =
      binaryDir ? std::filesystem::path(binaryDir)
                : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string program = (buildDir / "bin" / "tarvocalc").string();
  return std::filesystem::exists(program) ? program : std::string();
}

// Runs `program 'programDir' args` with err thrown away; output gets what
// it wrote. Returns the exit code, -1 when it did not exit.
inline int Run(const std::string& program, const std::string& programDir,
               const std::string& args, std::string& output) {
  output.clear();
  FILE* pipe = ::popen((program + " '" + programDir + "' " + args + " 2>/dev/null").c_str(), "r");
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tarvocalc_test
