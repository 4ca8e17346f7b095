/*
 * Runs the file services against real entries in a scratch directory and compares the DOS codes
 * and attributes they give back. The order within a test matters, because what one call made or
 * changed is what the next one meets. Steps that later ones build on are asserted, so a failed
 * preparation ends the test.
 */
#include "platform/dos/file_ops.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/dos_error.h"
#include "platform/dos/find_file.h"
#include "platform/dos/temp_dir_for_test.h"

namespace dos {
namespace {

// Tests may run as root, where permission bits do not stop writes: they check
// the attribute, not the kernel's refusal.
TEST(FileOps, ReadOnlyAttributeIsTheOwnersWritePermission) {
  TempDirForTest tmp;
  const std::string file = tmp.Write("TARVODR.DRV");
  uint8_t attr = 0;
  ASSERT_EQ(GetFAttr(file, attr), kOk);
  EXPECT_EQ(attr, faArchive);

  ASSERT_EQ(SetFAttr(file, attr | faReadOnly), kOk);
  ASSERT_EQ(GetFAttr(file, attr), kOk);
  EXPECT_EQ(attr, faArchive | faReadOnly);
  // On the host, unlinking depends on the directory's permissions and not on the file's, so this
  // refusal has to come from Erase looking at the attribute.
  EXPECT_EQ(Erase(file), kAccessDenied);

  ASSERT_EQ(SetFAttr(file, attr & ~faReadOnly), kOk);
  ASSERT_EQ(GetFAttr(file, attr), kOk);
  EXPECT_EQ(attr, faArchive);
  EXPECT_EQ(Erase(file), kOk);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(FileOps, DirectoriesAndRenames) {
  TempDirForTest tmp;
  const std::string dir = tmp.Path("NEU.MAN");
  ASSERT_EQ(MkDir(dir), kOk);
  EXPECT_EQ(MkDir(dir), kAccessDenied);
  uint8_t attr = 0;
  ASSERT_EQ(GetFAttr(dir, attr), kOk);
  EXPECT_EQ(attr, faDirectory);
  EXPECT_EQ(Erase(dir), kAccessDenied);

  const std::string tmpFile = tmp.Write("HEBESATZ.$$$", "new");
  const std::string datFile = tmp.Write("HEBESATZ.DAT", "old");
  EXPECT_EQ(Rename(tmpFile, datFile), kAccessDenied);  // DOS never replaces
  // A plain POSIX rename would replace the target silently; here the old file must go before the
  // new one can take its name.
  ASSERT_EQ(Erase(datFile), kOk);
  ASSERT_EQ(Rename(tmpFile, datFile), kOk);
  ASSERT_EQ(Rename(datFile, tmp.Path("hebesatz.dat")), kOk);  // only the case changes

  tmp.Write("NEU.MAN/FISTAMM.GST");
  EXPECT_EQ(RmDir(dir), kAccessDenied);
  ASSERT_EQ(Erase(dir + "/FISTAMM.GST"), kOk);
  EXPECT_EQ(RmDir(dir), kOk);
}

TEST(FileOps, MissingEntriesGiveFileOrPathNotFound) {
  TempDirForTest tmp;
  uint8_t attr = 0;
  // The host reports ENOENT for both of these calls; what tells them apart is whether the parent
  // directory exists.
  EXPECT_EQ(GetFAttr(tmp.Path("NONE"), attr), kFileNotFound);
  EXPECT_EQ(GetFAttr(tmp.Path("NODIR/NONE"), attr), kPathNotFound);
  EXPECT_EQ(Erase(tmp.Path("NONE")), kFileNotFound);
  EXPECT_EQ(Rename(tmp.Path("NONE"), tmp.Path("OTHER")), kFileNotFound);
  EXPECT_EQ(MkDir(tmp.Path("NODIR/SUB")), kPathNotFound);
  // For RmDir and ChDir a missing last component already counts as a missing path.
  EXPECT_EQ(RmDir(tmp.Path("NONE")), kPathNotFound);
  EXPECT_EQ(ChDir(tmp.Path("NONE")), kPathNotFound);
}

TEST(FileOps, DiskSpaceOfExistingAndMissingPaths) {
  TempDirForTest tmp;
  EXPECT_GT(DiskSize(tmp.Dir()), 0);
  EXPECT_GE(DiskFree(tmp.Dir()), 0);
  EXPECT_LE(DiskFree(tmp.Dir()), DiskSize(tmp.Dir()));
  EXPECT_EQ(DiskFree(tmp.Path("NONE")), -1);
}

}  // namespace
}  // namespace dos
