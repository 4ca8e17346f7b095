#include "platform/dos/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/dos/temp_dir_for_test.h"

namespace dos {
namespace {

// The codes the program's callers test for: a missing entry is "file not
// found" only where its directory exists, a full disk is the run-time's
// write error, and anything the host refuses is "access denied".
TEST(DosError, HostErrorsBecomeTheCodesADosProgramSees) {
  TempDirForTest tmp;
  tmp.MakeDir("DATEN");
  const struct {
    int err;
    std::string path;
    int code;
  } cases[] = {
      {0, "", kOk},
      {ENOENT, "", kFileNotFound},
      {ENOENT, tmp.Path("DATEN/FISTAMM.GST"), kFileNotFound},
      {ENOENT, tmp.Path("FEHLT/FISTAMM.GST"), kPathNotFound},
      {ENOENT, "FISTAMM.GST", kFileNotFound},  // relative to the current directory
      {ENOTDIR, "", kPathNotFound},
      {ENAMETOOLONG, "", kPathNotFound},
      {ENOSPC, "", kDiskWriteError},
      {EDQUOT, "", kDiskWriteError},
      {EFBIG, "", kDiskWriteError},
      {EXDEV, "", kNotSameDevice},
      {ENXIO, "", kDriveNotReady},
      {ENOMEDIUM, "", kDriveNotReady},
      {EACCES, "", kAccessDenied},
      {EPERM, "", kAccessDenied},
      {EROFS, "", kAccessDenied},
      {EEXIST, "", kAccessDenied},
      {EISDIR, "", kAccessDenied},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorFromErrno(c.err, c.path), c.code) << c.err << ' ' << c.path;
}

}  // namespace
}  // namespace dos
