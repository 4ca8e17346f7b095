// For the tests of writers that must survive a kill: the change runs in a
// child process that is killed at its first file change point, then, from a
// fresh start, at its second, and so on, until a child gets through. After
// each kill the test looks at what the child left on the disk.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/dos/file_change_points.h"

namespace dos {

struct TKillRun {
  std::function<void()> Prepare;        // in the test, before each child: the files as they were
  std::function<void()> Open;           // in the child, before the kill is armed (may be empty)
  std::function<void()> Change;         // in the child, armed
  std::function<void(long)> AfterKill;  // in the test, after the child died at point n
};

// Runs one child; killAt 0 lets it finish. True when it was killed.
// False also when it ended any other way than killed or exit code 0:
// `failed` tells that apart.
inline bool RunChildKilledAt(const TKillRun& run, long killAt, bool& failed) {
  failed = false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (run.Open) run.Open();
    KillAtFileChangePoint(killAt);
    run.Change();
    ::_exit(0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
    failed = true;
    return false;
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  failed = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return false;
}

// Kills the change at every one of its points in turn. Returns the number
// of points it passes (the kills made), or -1 when a child crashed or
// could not be run.
inline long ForEachKillPoint(const TKillRun& run) {
  for (long n = 1;; ++n) {
    if (run.Prepare) run.Prepare();
    bool failed = false;
    if (!RunChildKilledAt(run, n, failed)) return failed ? -1 : n - 1;
    if (run.AfterKill) run.AfterKill(n);
  }
}

}  // namespace dos
