// For the fuzz targets of the file readers: one scratch program directory
// per process, emptied before each input, into which the input is written
// under the name the program reads.
#pragma once

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace dos {

class FuzzProgramDir {
 public:
  FuzzProgramDir() {
    // In memory where the system has it: the stores sync what they write,
    // and a disk would make that the whole cost of an input. A runner that
    // gives a directory (TARVO_FUZZ_DIR) removes it afterwards, since the
    // fuzzer may end without running destructors.
    std::error_code ec;
    const char* given = std::getenv("TARVO_FUZZ_DIR");
    const std::filesystem::path base =
        given && *given                              ? std::filesystem::path(given)
        : std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "tarvo-fuzz-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl + "/";
  }
  ~FuzzProgramDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  FuzzProgramDir(const FuzzProgramDir&) = delete;
  FuzzProgramDir& operator=(const FuzzProgramDir&) = delete;

  // The directory, ending with "/"; empty when it could not be made.
  const std::string& Dir() const { return path_; }

  // Removes whatever the previous input left behind.
  void Clear() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::remove_all(e.path(), ec);
  }

  // Writes bytes as relPath below the directory (making its parent) and
  // returns the host path.
  std::string Write(const std::string& relPath, std::string_view bytes) const {
    const std::filesystem::path p = path_ + relPath;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }

 private:
  std::string path_;
};

}  // namespace dos
