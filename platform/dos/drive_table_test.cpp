/*
 * Checks the drive table against real temporary directories: one plays the distribution medium on
 * A:, the other the disk on C:. The fixture builds both afresh for each test, and the host names
 * on C: are in small letters so that lookups ignoring case are exercised.
 */
#include "platform/dos/drive_table.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_error.h"
#include "platform/dos/temp_dir_for_test.h"

namespace dos {
namespace {

class DriveTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    medium.Write("INSTALL.INI");
    disk.MakeDir("tarvo/daten");
    table.Map('A', medium.Dir());
    // Mapped with a small letter on purpose; the tests then use it as C:.
    table.Map('c', disk.Dir());
  }
  TempDirForTest medium, disk;
  DriveTable table;
};

TEST_F(DriveTableTest, DosPathsMapToHostPaths) {
  // Sets the starting point for the relative cases below: "DATEN" resolves to tarvo/daten only
  // from here.
  ASSERT_EQ(table.ChDir("C:\\TARVO"), kOk);
  const struct {
    const char* dosPath;
    std::string host;
  } cases[] = {
      {"C:\\TARVO\\DATEN\\X.DAT", disk.Path("tarvo/daten/X.DAT")},
      {"c:/tarvo/neu", disk.Path("tarvo/NEU")},
      {"DATEN", disk.Path("tarvo/daten")},          // relative to C:'s current directory
      {"C:..\\..\\..\\ETC", disk.Path("ETC")},      // never above the root
      {"\\", disk.Dir()},
      {"A:install.ini", medium.Path("INSTALL.INI")},
      {"A:", medium.Dir()},
  };
  // The expected paths show both halves of the name rule: an existing component keeps its host
  // spelling, as in tarvo, while a missing one such as "neu" comes out as NEU.
  for (const auto& c : cases) {
    std::string host;
    ASSERT_EQ(table.ToHostPath(c.dosPath, host), kOk) << c.dosPath;
    EXPECT_EQ(host, c.host) << c.dosPath;
  }
}

TEST_F(DriveTableTest, EachDriveKeepsItsCurrentDirectory) {
  std::string dir;
  ASSERT_EQ(table.ChDir("C:\\tarvo\\daten"), kOk);
  ASSERT_EQ(table.ChDir("A:\\"), kOk);
  EXPECT_EQ(table.CurrentDrive(), 'A');
  ASSERT_EQ(table.GetDir('C', dir), kOk);
  EXPECT_EQ(dir, "C:\\TARVO\\DATEN");
  ASSERT_EQ(table.GetDir(0, dir), kOk);
  EXPECT_EQ(dir, "A:\\");
  // A failed change must not switch drives, so A: is still current afterwards.
  EXPECT_EQ(table.ChDir("C:\\NIRGENDS"), kPathNotFound);
  EXPECT_EQ(table.CurrentDrive(), 'A');
}

TEST_F(DriveTableTest, UnmappedDriveIsNotReady) {
  std::string host;
  EXPECT_EQ(table.ToHostPath("D:\\TARVO", host), kDriveNotReady);
  EXPECT_EQ(table.ChDir("D:\\"), kDriveNotReady);
  EXPECT_EQ(table.SetCurrentDrive('D'), kDriveNotReady);
  EXPECT_EQ(table.GetDir('D', host), kDriveNotReady);
  // Drive number 4 is D:, which is unmapped; 27 lies beyond Z:.
  EXPECT_EQ(table.DiskFree(4), -1);
  EXPECT_EQ(table.DiskSize(27), -1);
  table.Map('E', disk.Path("missing"));  // mapped to nothing that exists
  EXPECT_EQ(table.ToHostPath("E:\\", host), kDriveNotReady);
}

TEST_F(DriveTableTest, DiskSpaceOfMappedDrives) {
  EXPECT_GT(table.DiskSize(3), 0);
  EXPECT_GE(table.DiskFree(3), 0);
  // Drive 0 is the current one, C:. Its size, not its free space, is
  // compared: other programs may write to the same disk between the calls.
  EXPECT_EQ(table.DiskSize(0), table.DiskSize(3));
}

TEST_F(DriveTableTest, StandardTableReadsDrivesIni) {
  // Covers a comment, a CR LF ending, blanks around key and value, a line without "=" and a key of
  // two letters. Only D and E may be mapped.
  medium.Write("DRIVES.INI", "; extra drives\nD=" + disk.Path("tarvo") +
                                 "\r\n  e = " + disk.Dir() + "\nbogus line\nZZ=/x\n");
  DriveTable standard = DriveTable::Standard(medium.Dir());
  EXPECT_EQ(standard.Root('A'), medium.Dir());
  EXPECT_TRUE(standard.IsReady('C'));  // the home directory
  std::string host;
  ASSERT_EQ(standard.ToHostPath("D:\\DATEN", host), kOk);
  EXPECT_EQ(host, disk.Path("tarvo/daten"));
  EXPECT_TRUE(standard.IsReady('E'));
  EXPECT_FALSE(standard.IsReady('Z'));
}

}  // namespace
}  // namespace dos
