/*
 * Runs the copy engine on real directories mapped as drives A: and C:, with a scripted user in
 * place of the dialogs. A test lays out source files with matching script entries, prepares the
 * target, queues answers, and calls Run, which builds a new engine for each run. Afterwards it
 * compares the files, their dates and the log of dialogs. Answers have to be queued before Run,
 * and a test that starts over calls SetUp again and replaces the fake user itself, since SetUp
 * leaves that alone.
 */
#include "install/copy_engine.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/store_test_support.h"
#include "install/install_drives.h"
#include "install/install_script.h"
#include "platform/dos/host_names.h"
#include "platform/dos/kill_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/commands.h"

namespace {

namespace fs = std::filesystem;
using store_test::ReadAll;

// Answers the dialogs from queues and writes down what was shown.
class FakeUi : public TCopyUi {
 public:
  // Answers are button commands, taken from the front. For the engine cmOK means retry in an error
  // or skip box and "install all" in the older-file box, where cmYes covers just the one file;
  // cmNo skips. Other commands lead to the cancel question.
  std::deque<uint16_t> errorAnswers, skipAnswers, olderAnswers;
  std::deque<bool> cancelAnswers;
  std::vector<std::string> shown;  // "E:" / "S:" / "O:" / "C?" and the text
  // Called from PumpEvents, the one place where a test can act while a copy is running, for
  // example to set the engine's Cancelled.
  std::function<void()> onPump;
  int pumps = 0;
  // Both start at -1, so that a dialog never shown differs from one shown with a total of 0.
  int64_t progress = -1, total = -1;
  bool visible = false;

  uint16_t ErrorBox(const std::string& text) override { return Take(errorAnswers, "E:" + text); }
  uint16_t SkipErrorBox(const std::string& text) override { return Take(skipAnswers, "S:" + text); }
  uint16_t OlderFileBox(const std::string& text) override { return Take(olderAnswers, "O:" + text); }
  bool ConfirmCancel() override {
    shown.push_back("C?");
    // With no answer queued the cancellation is confirmed. Together with the cmCancel of Take, an
    // unplanned dialog therefore stops the run after two log entries, the dialog and "C?".
    if (cancelAnswers.empty()) return true;
    const bool a = cancelAnswers.front();
    cancelAnswers.pop_front();
    return a;
  }
  void PumpEvents() override {
    // Counted before the callback runs, so a callback that compares pumps sees the number of its
    // own call, starting at 1.
    ++pumps;
    if (onPump) onPump();
  }
  void ShowCopyDialog(int64_t t) override {
    total = t;
    visible = true;
  }
  void HideCopyDialog() override { visible = false; }
  void ShowPaths(const std::string&, const std::string&) override {}
  void SetProgress(int64_t done) override { progress = done; }

 private:
  // Logs the dialog before looking for an answer, so that unanswered ones also appear in shown and
  // a test can compare the exact sequence.
  uint16_t Take(std::deque<uint16_t>& q, std::string what) {
    shown.push_back(std::move(what));
    // A dialog nobody expected ends the run instead of looping.
    if (q.empty()) return cmCancel;
    const uint16_t a = q.front();
    q.pop_front();
    return a;
  }
};

// Holds one source tree, one target tree, the script and the fake user. The script outlives a Run,
// so the same installation can be repeated over what an earlier run left behind.
class CopyEngineTest : public ::testing::Test {
 protected:
  // The framework calls this once before the test body, and table tests call it again for each
  // row, so their first row already works in dist2 and home2. It does not touch ui_: answers, log,
  // pump count and callback stay until the test assigns a new FakeUi.
  void SetUp() override {
    // Each run of a table gets fresh directories.
    ++runs_;
    src_ = tmp_.MakeDir("dist" + std::to_string(runs_));
    home_ = tmp_.MakeDir("home" + std::to_string(runs_));
    // Starts from an empty drive table, so no mapping of an earlier row or test remains.
    InstallDrives() = dos::DriveTable();
    InstallDrives().Map('A', src_);
    InstallDrives().Map('C', home_);
    // The collection and its count are separate members and must be reset together, because the
    // engine loops up to FileCount.
    script_.Files = std::make_unique<TCollection>(10, 10);
    script_.FileCount = 0;
  }

  // A file of the distribution and its script entry.
  void Source(const std::string& subDir, const std::string& name, const std::string& content,
              bool required = true, fs::perms perms = fs::perms(0644)) {
    // The script keeps the DOS form with backslashes, while the host directory needs slashes:
    // "BEISPIEL\DRUCKER" is created as BEISPIEL/DRUCKER.
    std::string rel = subDir;
    for (char& c : rel)
      if (c == '\\') c = '/';
    const std::string dir = rel.empty() ? src_ : src_ + "/" + rel;
    fs::create_directories(dir);
    store_test::WriteAll(dir + "/" + name, content);
    fs::permissions(dir + "/" + name, perms);
    // Has to follow the write, which would otherwise leave the current time on the file and upset
    // every date comparison with the target.
    fs::last_write_time(dir + "/" + name, kSourceTime);
    script_.AddFile(std::make_unique<TInstallFile>(name, subDir,
                                                   static_cast<int32_t>(content.size()), required));
  }
  // An installed file in the target C:\TARVO, older or newer than the source.
  std::string Installed(const std::string& name, const std::string& content,
                        fs::file_time_type::duration age) {
    // The age is subtracted from the source's date, so a negative one makes the target newer:
    // kNewer gives a file dated 29 days ago against the source's 30, kOlder one dated 31 days ago.
    // Zero gives equal dates.
    fs::create_directories(home_ + "/TARVO");
    const std::string path = home_ + "/TARVO/" + name;
    store_test::WriteAll(path, content);
    fs::last_write_time(path, kSourceTime - age);
    return path;
  }

  bool Run(const std::string& targetDir = "C:\\TARVO") {
    TCopyEngine engine(script_, ui_);
    engine.SourceDir = "A:\\";
    engine.TargetDir = targetDir;
    // The engine does not add up the sizes itself; it only hands TotalSize on to the copy dialog.
    for (int i = 0; i < script_.FileCount; ++i) engine.TotalSize += script_.File(i).FileSize;
    // Lets a pump callback reach the running engine. The engine is a local of this method, so the
    // pointer is cleared before returning and callbacks test it before use.
    engine_ = &engine;
    const bool ok = engine.CopyAllFiles();
    // Saved here because the engine and its flag are gone once Run returns.
    notAll_ = engine.NotAllInstalled;
    engine_ = nullptr;
    return ok;
  }
  std::string Target(const std::string& rel) const { return home_ + "/TARVO/" + rel; }
  // Searches the whole home directory, not just TARVO, for "$$$" anywhere in a path. A temporary
  // file named with "$$1" would not be noticed.
  bool NoTempFiles() const {
    for (const auto& e : fs::recursive_directory_iterator(home_))
      if (e.path().string().find("$$$") != std::string::npos) return false;
    return true;
  }

  // One fixed moment, 30 days back, shared by the sources of all tests. Being well in the past, it
  // also exposes a copy that kept the time of its writing instead of taking over the source's
  // date.
  static inline const fs::file_time_type kSourceTime =
      fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  static constexpr auto kNewer = -std::chrono::hours(24);
  static constexpr auto kOlder = std::chrono::hours(24);

  dos::TempDirForTest tmp_;
  int runs_ = 0;
  std::string src_, home_;
  TInstallData script_;
  FakeUi ui_;
  TCopyEngine* engine_ = nullptr;
  bool notAll_ = false;
};

TEST_F(CopyEngineTest, CopiesEachFileWithItsDateAndModeMakingSubdirectoriesLevelByLevel) {
  Source("", "tarvopg", std::string(5000, 'x'), true, fs::perms(0755));
  // Lies in BEISPIEL\DRUCKER, not directly in BEISPIEL, so the engine does not take it for the
  // sample definitions and makes no second copy in the root. Such a copy would add to the pump
  // count below.
  Source("BEISPIEL\\DRUCKER", "TARVODR.DRV", "drv", false, fs::perms(0444));
  Source("", "LEER", "");
  ASSERT_TRUE(Run());
  EXPECT_FALSE(notAll_);
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_EQ(ReadAll(Target("tarvopg")), std::string(5000, 'x'));
  EXPECT_EQ(ReadAll(Target("BEISPIEL/DRUCKER/TARVODR.DRV")), "drv");
  EXPECT_TRUE(fs::exists(Target("LEER")));
  // The program keeps its executable bits; the owner may always write.
  EXPECT_EQ(fs::status(Target("tarvopg")).permissions(), fs::perms(0755));
  EXPECT_EQ(fs::status(Target("BEISPIEL/DRUCKER/TARVODR.DRV")).permissions(), fs::perms(0644));
  for (const char* f : {"tarvopg", "BEISPIEL/DRUCKER/TARVODR.DRV", "LEER"})
    EXPECT_EQ(fs::last_write_time(Target(f)), kSourceTime) << f;
  // 5000 + 3 + 0 bytes; the empty file adds nothing to the total and, having no block, no pump
  // either.
  EXPECT_EQ(ui_.total, 5003);
  EXPECT_EQ(ui_.progress, 5003);
  EXPECT_FALSE(ui_.visible);
  // Once before each file and once after each block (one each here).
  EXPECT_EQ(ui_.pumps, 3 + 1 + 1);
  EXPECT_TRUE(NoTempFiles());
}

TEST_F(CopyEngineTest, NewerTargetIsAskedAboutAndOlderOrEqualOnesAreReplaced) {
  // In the third row cmCancel brings up the question, the answer false leaves the run going, and
  // the engine tries the file again with OverwriteNewer still unset. The same box therefore
  // returns and takes cmYes: three log entries. In the last row the run is cancelled, which alone
  // does not set NotAllInstalled; only skipping a required file does.
  const struct {
    std::vector<uint16_t> older;
    std::vector<bool> cancel;
    bool replaced;
    bool result;
    size_t dialogs;
  } cases[] = {
      {{cmNo}, {}, false, true, 1},                       // Nicht installieren
      {{cmYes}, {}, true, true, 1},                       // Installieren
      {{cmCancel, cmYes}, {false}, true, true, 3},         // Abbrechen, Nein: asked again
      {{cmCancel}, {true}, false, false, 2},               // Abbrechen, Ja
  };
  for (const auto& c : cases) {
    SetUp();
    Source("", "NEU.DAT", "new");
    Source("", "GLEICH.DAT", "new");
    const std::string newer = Installed("NEU.DAT", "mine", kNewer);
    Installed("GLEICH.DAT", "old", std::chrono::seconds(0));
    ui_ = FakeUi();
    ui_.olderAnswers.assign(c.older.begin(), c.older.end());
    ui_.cancelAnswers.assign(c.cancel.begin(), c.cancel.end());
    EXPECT_EQ(Run(), c.result);
    EXPECT_EQ(ReadAll(newer), c.replaced ? "new" : "mine");
    EXPECT_EQ(ui_.shown.size(), c.dialogs);
    EXPECT_EQ(ui_.shown.front(), "O:" + TargetNewerText("NEU.DAT"));
    // The file of the same date follows unless the run was cancelled.
    EXPECT_EQ(ReadAll(Target("GLEICH.DAT")), c.result ? "new" : "old");
    // A skipped file counts as missing when it is required.
    EXPECT_EQ(notAll_, c.result && !c.replaced);
  }
}

TEST_F(CopyEngineTest, InstallAllReplacesEveryLaterNewerTargetWithoutAsking) {
  for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) {
    Source("", name, "new");
    Installed(name, "mine", kNewer);
  }
  // A single answer for three newer targets. OverwriteNewer is cleared for each file, so B.DAT and
  // C.DAT are reported as newer too, but InstallAllOlder then settles them without a box. A second
  // box would find the queue empty and cancel the run.
  ui_.olderAnswers = {cmOK};
  ASSERT_TRUE(Run());
  EXPECT_EQ(ui_.shown.size(), 1u);
  for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) EXPECT_EQ(ReadAll(Target(name)), "new");
}

TEST_F(CopyEngineTest, ReadOnlyTargetIsReplacedWithoutAMessage) {
  Source("", "TARVOPG.RES", "new");
  const std::string old = Installed("TARVOPG.RES", "old", kOlder);
  // The engine reacts to a read-only target by giving the owner write permission and copying
  // again. The file is also older than the source, so the date question cannot interfere.
  fs::permissions(old, fs::perms(0444));
  ASSERT_TRUE(Run());
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_EQ(ReadAll(old), "new");
}

TEST_F(CopyEngineTest, UnreadableSourceCanBeRetriedAndSkipped) {
  Source("", "EINS", "1");
  Source("", "FEHLT", "gone", true);
  Source("", "ZWEI", "2");
  // Deleted after Source has entered it in the script, so the engine still tries to copy it.
  fs::remove(src_ + "/FEHLT");
  ui_.skipAnswers = {cmOK, cmNo};  // Wiederholen, then Überspringen
  ASSERT_TRUE(Run());
  EXPECT_EQ(ui_.shown, std::vector<std::string>(2, "S:" + SourceUnreadableText("FEHLT")));
  EXPECT_TRUE(notAll_);
  EXPECT_EQ(ReadAll(Target("ZWEI")), "2");
  EXPECT_FALSE(fs::exists(Target("FEHLT")));
  // A skipped file that is not required leaves no trace.
  SetUp();
  // SetUp has not cleared the log or the queues of the first half.
  ui_ = FakeUi();
  Source("", "KANN", "x", false);
  fs::remove(src_ + "/KANN");
  ui_.skipAnswers = {cmNo};
  ASSERT_TRUE(Run());
  EXPECT_FALSE(notAll_);
}

TEST_F(CopyEngineTest, CancelInTheMiddleOfALargeFileKeepsEarlierFilesAndTheOldTarget) {
  Source("", "VORHER", "before");
  Source("", "GROSS", std::string(1 << 20, 'n'));
  Source("", "NACHHER", "after");
  const std::string old = Installed("GROSS", "old", kOlder);
  // VORHER uses pumps 1 and 2, one before the file and one after its block. GROSS has pump 3
  // before it and pumps 4 to 19 after its blocks of 64 KB, so pump 10 comes after the seventh
  // block. The progress callback then returns false. Since Cancelled is already set, the engine
  // asks nothing, which is why shown stays empty.
  ui_.onPump = [this] {
    // Within the large file's 16 blocks.
    if (ui_.pumps == 10 && engine_) engine_->Cancelled = true;
  };
  EXPECT_FALSE(Run());
  EXPECT_EQ(ReadAll(Target("VORHER")), "before");
  EXPECT_EQ(ReadAll(old), "old");
  EXPECT_FALSE(fs::exists(Target("NACHHER")));
  EXPECT_TRUE(NoTempFiles());
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_FALSE(ui_.visible);
}

TEST_F(CopyEngineTest, FullDiskLeavesTheOldTargetIntact) {
  Source("", "GROSS", std::string(64 * 1024, 'n'));
  const std::string old = Installed("GROSS", "old", kOlder);
  // The child's files cannot grow beyond 16 KB: its writes fail as on a full disk.
  const int rc = store_test::RunWithFileSizeLimit(16 * 1024, store_test::OnLimit::WriteFails, [&] {
    // These changes to ui_ happen in the child and are lost to the parent, so the log is checked
    // inside the lambda and only the verdict comes back. The files are shared, and the parent
    // examines them afterwards.
    ui_.errorAnswers = {cmOK, cmCancel};  // Wiederholen, then Abbrechen
    ui_.cancelAnswers = {true};
    // Three entries: the box answered with a retry, the same box answered with cancel, and the
    // confirmation.
    return !Run() && ui_.shown.size() == 3 && ui_.shown[0] == "E:" + DiskFullText("GROSS") &&
           ui_.shown[1] == ui_.shown[0];
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ReadAll(old), "old");
  EXPECT_TRUE(NoTempFiles());
  // A file new to the target leaves nothing under any name.
  SetUp();
  ui_ = FakeUi();
  Source("", "NEU", std::string(64 * 1024, 'n'));
  // Made beforehand so that the directory exists for the emptiness check below, whatever the
  // failed copy did.
  fs::create_directories(Target(""));
  EXPECT_EQ(store_test::RunWithFileSizeLimit(16 * 1024, store_test::OnLimit::WriteFails, [&] {
              ui_.errorAnswers = {cmCancel};
              return !Run() && ui_.shown.size() == 2 && ui_.shown[0] == "E:" + DiskFullText("NEU");
            }),
            0);
  EXPECT_TRUE(fs::is_empty(Target("")));
}

TEST_F(CopyEngineTest, FullSmallFileSystemLeavesTheOldTargetIntact) {
  // A 64 KB file system of its own, in a mount namespace of a child, so that
  // nothing is left mounted whatever happens; skipped where mounting is not
  // allowed.
  const std::string small = tmp_.MakeDir("small");
  // The child reports through its exit status alone: 0 for success, 1 for a failed check, 77 when
  // mounting is refused. It leaves by _exit, so it runs no destructors and cannot delete the
  // temporary directory the parent still uses.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The new namespace alone is not enough: where the root mount is shared, a mount made here
    // would still spread to the host. Making everything private first prevents that.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    // Only the child's copy of home_ changes. Drive C: has to be mapped again as well, since SetUp
    // tied it to the earlier directory.
    home_ = small;
    InstallDrives().Map('C', small);
    // Four times the size of the file system, so the copy cannot fit even before the old target's
    // few bytes are counted.
    Source("", "GROSS", std::string(256 * 1024, 'n'));
    const std::string old = Installed("GROSS", "old", kOlder);
    ui_.errorAnswers = {cmCancel};
    ui_.cancelAnswers = {true};
    const bool ok = !Run() && ui_.shown.size() == 2 && ui_.shown[0] == "E:" + DiskFullText("GROSS") &&
                    ReadAll(old) == "old" && NoTempFiles();
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Has to come before the check for 0, or a machine that forbids mounting would count as a
  // failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no file system can be mounted here";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(CopyEngineTest, TargetThatCannotBeMadeIsReported) {
  Source("SUB", "X", "x");
  fs::create_directories(home_ + "/TARVO");
  store_test::WriteAll(home_ + "/TARVO/SUB", "a file where the directory belongs");
  ui_.errorAnswers = {cmCancel, cmCancel};
  // The first refusal to cancel makes the engine try again and meet the same error; the second
  // answer ends the run.
  ui_.cancelAnswers = {false, true};
  EXPECT_FALSE(Run());
  EXPECT_EQ(ui_.shown, (std::vector<std::string>{"E:" + CannotWriteText("X"), "C?",
                                                 "E:" + CannotWriteText("X"), "C?"}));
  // A path too long for the host is the same failure, never an overflow.
  ui_ = FakeUi();
  ui_.errorAnswers = {cmCancel};
  // A single name of 300 letters is beyond the 255 bytes that Linux file systems usually allow. No
  // cancel answer is queued, so the question is taken as confirmed after one box.
  EXPECT_FALSE(Run("C:\\" + std::string(300, 'L')));
  EXPECT_EQ(ui_.shown.front(), "E:" + CannotWriteText("X"));
}

TEST_F(CopyEngineTest, LinkedDirectoryBelowTheTargetIsRefusedAsATargetThatCannotBeMade) {
  // A link where a directory of the installation belongs, at either level,
  // is never followed; the target directory itself is reached as typed.
  const struct {
    const char* link;  // below home, pointing to ANDERS
    bool refused;
  } cases[] = {
      {"TARVO/BEISPIEL", true},
      {"TARVO/BEISPIEL/DRUCKER", true},
      {"TARVO", false},
  };
  for (const auto& c : cases) {
    SetUp();
    ui_ = FakeUi();
    Source("BEISPIEL\\DRUCKER", "TARVODR.DRV", "drv");
    const std::string elsewhere = home_ + "/ANDERS";
    fs::create_directories(elsewhere);
    const fs::path link = home_ + "/" + c.link;
    // Creates the real directories above the link. For the second row BEISPIEL is an ordinary
    // directory and only DRUCKER below it is the link.
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(elsewhere, link);
    ui_.errorAnswers = {cmCancel};
    ui_.cancelAnswers = {true};
    EXPECT_EQ(Run(), !c.refused) << c.link;
    if (c.refused) {
      EXPECT_EQ(ui_.shown, (std::vector<std::string>{"E:" + CannotWriteText("TARVODR.DRV"), "C?"}));
      // The error message alone would not show that nothing was written through the link before
      // the refusal.
      EXPECT_TRUE(fs::is_empty(elsewhere)) << c.link;
    } else {
      EXPECT_EQ(ReadAll(elsewhere + "/BEISPIEL/DRUCKER/TARVODR.DRV"), "drv");
    }
  }
}

TEST_F(CopyEngineTest, TemporaryFilesOfAKilledRunGoAtTheStartOnlyForTheScriptsFiles) {
  Source("", "tarvopg", "new");
  Source("BEISPIEL", "MUSTER.TXT", "m");
  Source("", "FEHLT", "gone", false);
  // With its source gone this file is never copied, so its old temporary file cannot simply be
  // used up by a new copy.
  fs::remove(src_ + "/FEHLT");
  // Must exist before the run, as the sweep at the start creates no directories. The lower-case
  // muster.$$$ also shows that temporary names are matched without regard to case: the script's
  // MUSTER.TXT gives MUSTER.$$$.
  fs::create_directories(Target("BEISPIEL"));
  for (const char* stale : {"tarvopg.$$$", "BEISPIEL/muster.$$$", "FEHLT.$$$", "FREMD.$$$"})
    store_test::WriteAll(Target(stale), "half");
  ui_.skipAnswers = {cmNo};
  ASSERT_TRUE(Run());
  EXPECT_FALSE(fs::exists(Target("tarvopg.$$$")));
  EXPECT_FALSE(fs::exists(Target("BEISPIEL/muster.$$$")));
  // Also where the file itself was skipped; another program's stays.
  EXPECT_FALSE(fs::exists(Target("FEHLT.$$$")));
  EXPECT_EQ(ReadAll(Target("FREMD.$$$")), "half");
  EXPECT_EQ(ReadAll(Target("tarvopg")), "new");
}

TEST_F(CopyEngineTest, ExistingFilesAreFoundIgnoringCaseAndReplacedUnderTheirOwnName) {
  Source("", "README", "new");
  Source("BEISPIEL", "TARVODR.DRV", "drv");
  Installed("Readme", "old", kOlder);
  fs::create_directories(Target("beispiel"));
  ASSERT_TRUE(Run());
  EXPECT_EQ(ReadAll(Target("Readme")), "new");
  EXPECT_EQ(ReadAll(Target("beispiel/TARVODR.DRV")), "drv");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(Target(""))) names.push_back(e.path().filename());
  // Directory order is unspecified. Sorting by byte puts capitals first, hence "beispiel" at the
  // end. The complete list also proves that no README appeared beside Readme; TARVODR.DRV in the
  // root is the engine's extra copy of the samples.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Readme", "TARVODR.DRV", "beispiel"}));
}

TEST_F(CopyEngineTest, TargetWithoutPrinterDefinitionsGetsTheSamples) {
  const struct {
    const char* installed;  // printer definitions already in the target
    const char* sampleDir;  // where the script has the samples
    bool cancel;
    const char* expected;  // the target's TARVODR.DRV afterwards, "" for none
  } cases[] = {
      {nullptr, "BEISPIEL", false, "samples"},
      {nullptr, "beispiel", false, "samples"},
      {"TARVODR.DRV", "BEISPIEL", false, "mine"},  // never touched, though older
      {"tarvodr.drv", "BEISPIEL", false, "mine"},
      {nullptr, "MUSTER", false, ""},  // not the samples
      {nullptr, "BEISPIEL", true, ""},
  };
  for (const auto& c : cases) {
    SetUp();
    ui_ = FakeUi();
    Source("", "tarvopg", "p");
    Source(c.sampleDir, "TARVODR.DRV", "samples", false);
    if (c.installed) Installed(c.installed, "mine", kOlder);
    if (c.cancel) {
      // Cancels at the first pump, before the first file is copied. The engine then leaves its
      // loop and skips the samples step.
      ui_.onPump = [this] {
        if (engine_) engine_->Cancelled = true;
      };
    }
    // A run cancelled that early makes no directory, and the directory_iterator below throws when
    // its path does not exist.
    fs::create_directories(Target(""));
    EXPECT_EQ(Run(), !c.cancel);
    EXPECT_TRUE(ui_.shown.empty());
    const std::string own = Target(c.installed ? c.installed : "TARVODR.DRV");
    EXPECT_EQ(fs::exists(own) ? ReadAll(own) : "", c.expected) << c.sampleDir;
    if (*c.expected) {
      // An existing file keeps its own date, one day before the source's. Going by date alone the
      // engine would have replaced it, so this shows that its mere presence protects it.
      EXPECT_EQ(fs::last_write_time(own), c.installed ? kSourceTime - kOlder : kSourceTime);
    }
    // Counts the name in any case, so a second TARVODR.DRV placed beside an existing tarvodr.drv
    // is caught.
    size_t drivers = 0;
    for (const auto& e : fs::directory_iterator(Target("")))
      drivers += dos::SameName(e.path().filename().string(), "TARVODR.DRV");
    EXPECT_EQ(drivers, *c.expected ? 1u : 0u) << c.sampleDir;
  }
}

TEST_F(CopyEngineTest, UpdateKilledAtEveryChangeLeavesEachFileWholeAndTheNextRunFinishesClean) {
  const std::string program(200 * 1024, 'p');  // several blocks
  const std::string data(70 * 1024, 'd');
  Source("", "tarvopg", program);
  Source("NEU", "NEU.DAT", data);
  Source("BEISPIEL", "TARVODR.DRV", "samples", false);
  // The files absent before the run, for which a kill may leave nothing or the whole content. A
  // nullptr stands for the samples' text, expected both in BEISPIEL and in the root.
  const std::pair<const char*, const std::string*> fresh[] = {
      {"NEU/NEU.DAT", &data}, {"BEISPIEL/TARVODR.DRV", nullptr}, {"TARVODR.DRV", nullptr}};
  const std::string samples = "samples";
  dos::TKillRun run;
  run.Prepare = [&] {
    // Clears the whole tree, so that files finished in an earlier pass cannot hide a missing one,
    // then puts back the old program.
    fs::remove_all(home_ + "/TARVO");
    Installed("tarvopg", "old", kOlder);
  };
  run.Change = [&] { Run(); };
  run.AfterKill = [&](long n) {
    // The installed program is the old one or the new one, never a part.
    const std::string p = ReadAll(Target("tarvopg"));
    EXPECT_TRUE(p == "old" || p == program) << "killed at " << n;
    for (const auto& [rel, content] : fresh) {
      if (fs::exists(Target(rel))) {
        EXPECT_EQ(ReadAll(Target(rel)), content ? *content : samples) << rel << " killed at " << n;
      }
    }
    // The second run gets no answers, so any dialog would cancel it. That also covers dates: a
    // program put in place before it had received the source's date would look newer than the
    // source, and this run would ask about it.
    ui_ = FakeUi();
    EXPECT_TRUE(Run()) << "killed at " << n;
    EXPECT_TRUE(ui_.shown.empty()) << "killed at " << n;
    EXPECT_EQ(ReadAll(Target("tarvopg")), program);
    for (const auto& [rel, content] : fresh)
      EXPECT_EQ(ReadAll(Target(rel)), content ? *content : samples) << rel << " killed at " << n;
    EXPECT_TRUE(NoTempFiles()) << "killed at " << n;
  };
  EXPECT_GT(dos::ForEachKillPoint(run), 8);
}

TEST(TempNameForTest, StaysBesideTheTargetUnderAnotherName) {
  // The extension is replaced, not appended, so two files that differ only in extension share one
  // temporary name. This works because the engine finishes one file before it starts the next.
  EXPECT_EQ(TempNameFor("TARVOPG.RES"), "TARVOPG.$$$");
  EXPECT_EQ(TempNameFor("tarvopg"), "tarvopg.$$$");
  // A file already ending in $$$ would otherwise be its own temporary file, and an unfinished copy
  // would destroy the target.
  EXPECT_EQ(TempNameFor("ALT.$$$"), "ALT.$$1");
}

}  // namespace
