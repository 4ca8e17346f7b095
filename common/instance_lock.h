// Only one program may work on a program directory at a time: a second one
// would write the settings, the company data and the multiplier file beside
// the first. The lock is an exclusive advisory lock on the directory itself,
// so that nothing is left behind in it; the kernel drops the lock when the
// program ends, however it ends.
#pragma once

#include <string>

class TInstanceLock {
 public:
  TInstanceLock() = default;
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  // False when another program holds the directory (or it cannot be opened).
  bool Acquire(const std::string& directory);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
