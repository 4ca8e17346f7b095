// For tests: a disk of a few hundred kilobytes that can be filled to the
// last block, as a user's nearly full disk is. A tmpfs mounted in a mount
// namespace of the test's own (a user namespace too where the test is not
// privileged), so nothing outside the test sees it; where neither may be
// made, Unavailable() says why and the test skips.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace store_test {

class SmallDiskForTest {
 public:
  // Mounts the disk on the existing, empty directory mountPoint.
  SmallDiskForTest(const std::string& mountPoint, int kilobytes) : mountPoint_(mountPoint) {
    if (!EnterOwnMountNamespace()) return;
    // Mounts made from here on stay in this namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why_ = Failed("making the mounts private");
      return;
    }
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tarvo-test", mountPoint.c_str(), "tmpfs", 0, size.c_str()) != 0) {
      why_ = Failed("mounting a tmpfs");
      return;
    }
    mounted_ = true;
  }
  ~SmallDiskForTest() {
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  SmallDiskForTest(const SmallDiskForTest&) = delete;
  SmallDiskForTest& operator=(const SmallDiskForTest&) = delete;

  // Empty when the disk is there; else why it is not.
  const std::string& Unavailable() const { return why_; }

  // Takes every free block with a file of its own; Free gives them back.
  void Fill() {
    const int fd = ::open(FillerPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'x');
    // Down to single bytes, so that not even the slack of a page is left.
    for (std::size_t size = block.size(); size > 0; size /= 2)
      while (::write(fd, block.data(), size) > 0) {
      }
    ::close(fd);
  }
  void Free() { ::unlink(FillerPath().c_str()); }

 private:
  std::string FillerPath() const { return mountPoint_ + "/FILLER.BIN"; }
  static std::string Failed(const char* what) {
    return std::string(what) + " is not allowed here: " + std::strerror(errno);
  }

  bool EnterOwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      why_ = Failed("a mount namespace of the test's own");
      return false;
    }
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    return true;
  }

  std::string mountPoint_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace store_test
