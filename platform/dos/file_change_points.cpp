/*
 * Counts the points passed and kills the process at the armed one.
 */
#include "platform/dos/file_change_points.h"

#include <signal.h>
#include <unistd.h>

namespace dos {
namespace {

long passed = 0;
long killAt = 0;

}  // namespace

void PassFileChangePoint() {
  ++passed;
  // Compared after counting, so 1 fires at the next point.
  if (killAt != 0 && passed == killAt) {
    ::kill(::getpid(), SIGKILL);
    ::pause();
  }
}

void KillAtFileChangePoint(long n) {
  passed = 0;
  killAt = n;
}

long FileChangePointsPassed() { return passed; }

}  // namespace dos
