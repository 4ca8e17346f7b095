// Test support for the data files: byte fixtures as hex, whole-file reads
// and writes, and running a writer in a child process whose files may not
// grow beyond a limit (a full disk, or a writer killed half-way).
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/tv/test_bytes.h"

namespace store_test {

// "BD 0B 04 41" -> the bytes; blanks are ignored.
using ::Hex;

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

enum class OnLimit { Killed, WriteFails };

// Runs fn in a child whose files cannot grow beyond `limit` bytes. With
// Killed the kernel ends the child at the first write beyond it, as a crash
// in the middle of a write would; with WriteFails the write returns an error,
// as on a full disk. Returns the child's exit code (fn's result: 0 for
// true), or 128 + signal when it was killed.
inline int RunWithFileSizeLimit(rlim_t limit, OnLimit mode, const std::function<bool()>& fn) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct rlimit r {limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &r);
    ::signal(SIGXFSZ, mode == OnLimit::Killed ? SIG_DFL : SIG_IGN);
    ::_exit(fn() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace store_test
