// Every write, sync, truncation, rename and erase the programs make to a file
// passes one of these points first. They cost a counter in normal use; a test
// arms a number to have the process killed (SIGKILL, nothing cleaned up) at
// exactly that point, so that it can end a writer at each point in turn and
// look at what it left on the disk.
#pragma once

namespace dos {

// Called just before the change is made.
void PassFileChangePoint();

// Kills the process when the n-th point from now is reached (1: the next
// one); 0 disarms. The count of points passed starts again from 0.
void KillAtFileChangePoint(long n);
// Points passed since the last KillAtFileChangePoint.
long FileChangePointsPassed();

}  // namespace dos
