// A fresh directory below the system's temporary directory, removed with
// everything in it when the test ends.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace dos {

class TempDirForTest {
 public:
  TempDirForTest() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarvo-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempDirForTest() {
    std::error_code ec;
    // Read-only entries left by a test must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDirForTest(const TempDirForTest&) = delete;
  TempDirForTest& operator=(const TempDirForTest&) = delete;

  // The directory, ending with "/".
  std::string Dir() const { return path_ + "/"; }
  std::string Path(const std::string& hostName) const { return path_ + "/" + hostName; }

  std::string Write(const std::string& hostName, const std::string& content = "x") const {
    std::ofstream(Path(hostName), std::ios::binary) << content;
    return Path(hostName);
  }
  std::string MakeDir(const std::string& hostName) const {
    std::filesystem::create_directories(Path(hostName));
    return Path(hostName);
  }

 private:
  std::string path_;
};

}  // namespace dos
