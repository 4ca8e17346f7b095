/*
 * Tests the drive set-up, CreatePath and the existence checks against real directories. Each test
 * gets its own dist and home directories and calls SetUpInstallDrives itself, because the table is
 * shared by the process and would otherwise still hold the drives of an earlier test.
 */
#include "install/install_drives.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"

namespace {

namespace fs = std::filesystem;

class InstallDrivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dist_ = tmp_.MakeDir("dist");
    home_ = tmp_.MakeDir("home");
    savedHome_ = getenv("HOME") ? getenv("HOME") : "";
    // Drive C: is taken from HOME, so it must point to home_ before a test sets up the drives.
    setenv("HOME", home_.c_str(), 1);
  }
  void TearDown() override { setenv("HOME", savedHome_.c_str(), 1); }

  dos::TempDirForTest tmp_;
  std::string dist_, home_, savedHome_;
};

TEST_F(InstallDrivesTest, SourceIsTheDriveThatStandsForTheInstallerDirectory) {
  EXPECT_EQ(SetUpInstallDrives(dist_), "A:\\");
  EXPECT_TRUE(DriveReady('a'));
  EXPECT_TRUE(DriveReady('C'));
  EXPECT_FALSE(DriveReady('D'));
  // DRIVES.INI may move A: away; the installer's directory keeps a letter.
  store_test::WriteAll(dist_ + "/DRIVES.INI", "A=" + home_ + "\nD=" + dist_ + "\n");
  EXPECT_EQ(SetUpInstallDrives(dist_), "D:\\");
  store_test::WriteAll(dist_ + "/DRIVES.INI", "A=" + home_ + "\n");
  // No letter stands for dist now, so the fallback takes A: back from home.
  EXPECT_EQ(SetUpInstallDrives(dist_), "A:\\");
  EXPECT_EQ(fs::canonical(HostPathOf("A:\\")), fs::canonical(dist_));
}

TEST_F(InstallDrivesTest, CreatePathMakesEachLevelAndRestoresTheCurrentDirectories) {
  SetUpInstallDrives(dist_);
  dos::DriveTable& t = InstallDrives();
  // With A: current, the walk on C: has two things to restore, checked separately below: the
  // current drive and C:'s own current directory.
  ASSERT_EQ(t.ChDir("A:\\"), 0);
  EXPECT_TRUE(CreatePath("C:\\TARVO\\BEISPIEL\\DRUCKER"));
  EXPECT_TRUE(fs::is_directory(home_ + "/TARVO/BEISPIEL/DRUCKER"));
  EXPECT_EQ(t.CurrentDrive(), 'A');
  std::string dir;
  ASSERT_EQ(t.GetDir('C', dir), 0);
  EXPECT_EQ(dir, "C:\\");
  // Existing levels are found whatever their letter case.
  fs::create_directories(home_ + "/Daten");
  // DATEN is entered as the existing Daten; only NEU is made.
  EXPECT_TRUE(CreatePath("C:\\DATEN\\NEU"));
  EXPECT_TRUE(fs::is_directory(home_ + "/Daten/NEU"));
  // A file where a level belongs stops the walk; the levels before stay.
  store_test::WriteAll(home_ + "/TARVO/DATEI", "x");
  EXPECT_FALSE(CreatePath("C:\\TARVO\\DATEI\\UNTER"));
  EXPECT_FALSE(CreatePath("Q:\\TARVO"));
  EXPECT_EQ(t.CurrentDrive(), 'A');
}

TEST_F(InstallDrivesTest, ExistenceChecksAndTheSameDirectoryUnderAnotherName) {
  SetUpInstallDrives(dist_);
  store_test::WriteAll(home_ + "/DATEI", "x");
  fs::create_directories(home_ + "/VERZ");
  fs::create_directory_symlink(dist_, home_ + "/LINK");
  EXPECT_TRUE(FileExistsAt("C:\\DATEI"));
  // The trailing backslash is cut off before the lookup, which ignores letter case.
  EXPECT_TRUE(FileExistsAt("C:\\datei\\"));
  EXPECT_FALSE(FileExistsAt("C:\\VERZ"));
  EXPECT_TRUE(DirExists("C:\\VERZ\\"));
  EXPECT_TRUE(DirExists("C:"));
  EXPECT_FALSE(DirExists("C:\\DATEI"));
  EXPECT_FALSE(DirExists("Q:\\"));
  EXPECT_TRUE(SameHostDir("A:\\", dist_));
  // Both sides are resolved before they are compared, so neither the link nor the trailing slash
  // makes a difference.
  EXPECT_TRUE(SameHostDir("C:\\LINK", dist_ + "/"));
  EXPECT_TRUE(SameHostDir("C:\\VERZ\\..\\LINK", dist_));
  EXPECT_FALSE(SameHostDir("C:\\VERZ", dist_));
  // A missing directory resolves to nothing and so equals no directory.
  EXPECT_FALSE(SameHostDir("C:\\FEHLT", dist_));
}

}  // namespace
