/*
 * Plays whole installer runs on an 80 by 25 headless terminal and checks screen, exit code, beeps
 * and the files left on disk. Dist writes a distribution with its INSTALL.INI, ThenOn queues the
 * user's keys, and Run then starts the app, whose Idle feeds it those steps. Since the steps run
 * inside Run, everything they refer to must outlive that call. HOME points to a temporary
 * directory, which the installer shows as drive C:, while the distribution appears as drive A:.
 */
#include "install/install_app.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "common/store_test_support.h"
#include "common/value_text.h"
#include "install/install_script.h"
#include "install/install_state.h"
#include "platform/bios/bios_data_area.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/scripted_app.h"

namespace {

namespace fs = std::filesystem;
using store_test::ReadAll;

// The installer with a scripted user, whose steps wait for a text on the screen instead of for a
// number of idle rounds.
class TestApp : public Scripted<TInstallApp> {
 public:
  TestApp(term::HeadlessTerminal& t, std::string dir) : Scripted(t, std::move(dir)) {
    unwindQuitKey = kbEnter;
  }
  // Compares bytes as the screen holds them, so umlauts are written in the DOS code page: \x81 is
  // ü, \x84 ä, \x94 ö and \x9A Ü.
  bool Shows(const std::string& text) const {
    return ScreenText().find(text) != std::string::npos;
  }
  void Type(const std::string& text) {
    // The cast keeps a byte above 0x7F from becoming a negative key code.
    for (char c : text) Key(static_cast<uint8_t>(c));
  }
  // Replaces the target path with text.
  void SetPath(const std::string& text) {
    // More backspaces than any path in these tests has characters; the surplus ones meet an empty
    // field.
    for (int i = 0; i < 60; ++i) Key(kbBack);
    Type(text);
  }
  // The step runs once the text is on the screen: the copy pumps events
  // too, and a step must not be used up by the wrong loop.
  TestApp& ThenOn(std::string text, Step step) {
    // Queues two steps: the first sets the text to wait for, the second is the step itself, which
    // Idle holds back until that text shows. Setting waitText_ right here would let the last
    // ThenOn of a chain overwrite all the others before the run begins.
    Then([this, text] { waitText_ = text; });
    return static_cast<TestApp&>(Then(std::move(step)));
  }
  // While the text is missing, the installer's own Idle runs and no step is used up. After 200,000
  // rounds the failure is recorded and the script goes on, so that a wrong text fails the test
  // instead of hanging it.
  void Idle() override {
    if (!waitText_.empty() && !Shows(waitText_)) {
      TInstallApp::Idle();
      // PumpEvents flushes only every 20 ms; flushing here lets the next search see the current
      // screen.
      Flush();
      if (++waited_ < 200000) return;
      ADD_FAILURE() << "never shown: " << waitText_ << "\n" << ScreenText();
    }
    // Cleared before the step runs, because that step may be the one that sets the next text.
    waitText_.clear();
    waited_ = 0;
    Scripted::Idle();
  }

 private:
  std::string waitText_;
  int waited_ = 0;
};

class InstallAppTest : public ::testing::Test {
 protected:
  // Also called by a test itself for every pass of its loop. The first call makes dist1 and home1,
  // the next dist2 and home2.
  void SetUp() override {
    // Each run of a table gets fresh directories.
    ++runs_;
    // The app expects its directory with a final slash; home_ has none, so the tests add it.
    dist_ = tmp_.MakeDir("dist" + std::to_string(runs_)) + "/";
    home_ = tmp_.MakeDir("home" + std::to_string(runs_));
    savedHome_ = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home_.c_str(), 1);
    bios::SetBeepHook([this] { ++beeps_; });
  }
  void TearDown() override {
    setenv("HOME", savedHome_.c_str(), 1);
    // The hook holds a pointer to this fixture and must not outlive it.
    bios::SetBeepHook(nullptr);
  }
  // The distribution: its files and the script that lists them.
  void Dist(std::vector<std::pair<std::string, int>> files, bool withMissing = false) {
    TInstallData d;
    d.ProductName = "Tarvo";
    d.ProductSuffix = "Gewerbesteuer 2.03";
    d.DefaultTargetDir = "\\TARVO";
    d.RightsHolder = "(C) 1994 Tarvo Software.";
    d.Files = std::make_unique<TCollection>(10, 10);
    // "SUB/NAME" is NAME in the subdirectory SUB.
    for (const auto& [path, size] : files) {
      // Without a slash, find returns npos, and npos + 1 wraps round to 0, so the substr below
      // takes the whole path as the name. "BEISPIEL/TARVODR.DRV" has its slash at 8: the
      // subdirectory is the first 8 characters, the name starts at 9.
      const size_t slash = path.find('/');
      const std::string sub = slash == std::string::npos ? "" : path.substr(0, slash);
      fs::create_directories(dist_ + sub);
      store_test::WriteAll(dist_ + path, std::string(size, 'd'));
      d.AddFile(std::make_unique<TInstallFile>(path.substr(slash + 1), sub, size, true));
    }
    // Listed in the script but not created on disk, so the copy meets a source it can't find.
    if (withMissing) d.AddFile(std::make_unique<TInstallFile>("FEHLT", "", 1, true));
    // A failed ASSERT leaves Dist but not the calling test.
    ASSERT_TRUE(WriteInstallScript(d, dist_ + "INSTALL.INI"));
  }
  // Runs the installer with the steps; returns its exit code.
  int Run(TestApp& app) {
    // Init may already show a message and use up steps, so the whole script has to be queued
    // before this call.
    app.Init();
    app.Run();
    return app.ExitCode();
  }

  term::HeadlessTerminal terminal_{80, 25, true};
  dos::TempDirForTest tmp_;
  std::string dist_, home_, savedHome_;
  int beeps_ = 0;
  int runs_ = 0;
};

TEST_F(InstallAppTest, WelcomeTargetDialogAndCopyEndWithTheSuccessMessage) {
  Dist({{"tarvopg", 10240}, {"TARVOPG.RES", 2048}});
  TestApp app(terminal_, dist_);
  app.ThenOn("Willkommen", [&] {
       // The title is centred, so its column is left open; the rights line starts at column 0 with
       // the blank that Init puts before it.
       EXPECT_NE(app.Row(0).find("Tarvo Gewerbesteuer 2.03 - Installation"), std::string::npos);
       EXPECT_EQ(app.Row(24).find(" (C) 1994 Tarvo Software. Alle Rechte vorbehalten."), 0u);
       EXPECT_TRUE(app.Shows("zum Installationsprogramm f\x81r Tarvo."));
       app.Key(kbEnter);
     })
      .ThenOn("Zielverzeichnis:", [&] {
        EXPECT_TRUE(app.Shows("Tarvo wird in folgendes Verzeichnis kopiert:"));
        EXPECT_TRUE(app.Shows("C:\\TARVO"));
        EXPECT_TRUE(app.Shows("Verf\x81gbar auf C:"));
        // Every file counted once: 10,240 and 2,048 bytes are 12 KB.
        EXPECT_TRUE(app.Shows("Insgesamt ben\x94tigt:          12 KB"));
        // A name part of nine characters is refused; the text stays.
        app.SetPath("c:\\programme");
        app.Key(kbEnter);
      })
      .ThenOn("Verzeichnispfad ung\x81ltig!", [&] { app.Key(kbEnter); })
      .ThenOn("C:\\PROGRAMME", [&] {
        // The typed path comes back in capitals, which is what this step waited for; the message
        // box must be gone by then.
        EXPECT_FALSE(app.Shows("Verzeichnispfad"));
        app.SetPath("C:\\TARVO\\");
        app.Key(kbEnter);
      })
      .ThenOn("Die Installation konnte erfolgreich",
              [&] { app.Key(kbEnter); });
  EXPECT_EQ(Run(app), kInstallCompleted);
  // The host file keeps the lower-case name from the script.
  EXPECT_EQ(ReadAll(home_ + "/TARVO/tarvopg"), std::string(10240, 'd'));
  EXPECT_EQ(ReadAll(home_ + "/TARVO/TARVOPG.RES"), std::string(2048, 'd'));
  EXPECT_EQ(TargetDir, "C:\\TARVO\\");
  // The beep before the success message; the refused path made none.
  EXPECT_EQ(beeps_, 1);
}

// Each refused path must bring its own message and then lead back to the open target dialog, so
// one run can go through the whole table.
TEST_F(InstallAppTest, TargetChecksRefuseWhatCannotBeTheTarget) {
  Dist({{"tarvopg", 100}});
  fs::create_directories(home_ + "/VORHAND");
  store_test::WriteAll(home_ + "/DATEI", "x");
  // The fixture's first distribution is dist1, so this link on C: leads to the source directory.
  // The last two cases show that the source is recognised by where a path ends up and not by its
  // spelling.
  fs::create_directory_symlink(tmp_.Path("dist1"), home_ + "/QUELLE");
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"\\STEUER", "Verzeichnispfad ung\x81ltig!"},
      {"C:\\STE UER", "Verzeichnispfad ung\x81ltig!"},
      {"C:\\DATEI", "Eine Datei mit dem als Zielverzeichnis"},
      {"Q:\\TARVO", "Laufwerk nicht bereit"},
      {"a:\\", "Die Installation ins Quellverzeichnis ist"},
      {"A:", "Die Installation ins Quellverzeichnis ist"},
      {"C:\\QUELLE", "Die Installation ins Quellverzeichnis ist"},
      {"C:\\VORHAND\\..\\QUELLE", "Die Installation ins Quellverzeichnis ist"},
  };
  TestApp app(terminal_, dist_);
  app.ThenOn("Willkommen", [&] { app.Key(kbEnter); });
  // The steps run after this loop has ended. They capture c by reference, which holds because c
  // refers to an element of cases and is not a copy.
  for (const auto& c : cases) {
    app.ThenOn("Zielverzeichnis:", [&] {
         app.SetPath(c.path);
         app.Key(kbEnter);
       })
        .ThenOn(c.message, [&] { app.Key(kbEnter); });
  }
  // An existing directory is asked about: "Nein" keeps the dialog open.
  app.ThenOn("Zielverzeichnis:", [&] {
       // "Nein" is the default answer, so Enter declines. The path stays in the field, and the
       // second try needs just Enter and then "j".
       app.SetPath("C:\\VORHAND");
       app.Key(kbEnter);
     })
      .ThenOn("Das Zielverzeichnis \"C:\\VORHAND\"",
              [&] { app.Key(kbEnter); })  // Nein
      .ThenOn("Zielverzeichnis:", [&] { app.Key(kbEnter); })
      .ThenOn("existiert bereits!", [&] { app.Key('j'); })
      .ThenOn("erfolgreich", [&] { app.Key(kbEnter); });
  EXPECT_EQ(Run(app), kInstallCompleted);
  EXPECT_TRUE(fs::exists(home_ + "/VORHAND/tarvopg"));
  // No temporary file was left in the source directory by the refused attempts; for tarvopg it
  // would be named tarvopg.$$$.
  EXPECT_FALSE(fs::exists(tmp_.Path("dist1") + "/tarvopg.$$$"));
}

// Follows the drive line through edits of the path, then cancels from the target dialog, once
// declined and once confirmed.
TEST_F(InstallAppTest, DriveInfoFollowsTheFirstCharacter) {
  Dist({{"tarvopg", 100}});
  TestApp app(terminal_, dist_);
  app.ThenOn("Willkommen", [&] { app.Key(kbEnter); })
      .ThenOn("Zielverzeichnis:", [&] { app.SetPath("A:\\A B"); })
      .ThenOn("A:\\A B", [&] {
        EXPECT_TRUE(app.Shows("Verf\x81gbar auf A:"));
        // Another first character: blanks go, and a letter that names no
        // drive leaves what was shown.
        app.Key(kbHome);
        app.Key(kbDel);
        app.Type("q");
      })
      .ThenOn("Q:\\AB", [&] {
        EXPECT_TRUE(app.Shows("Verf\x81gbar auf A:"));
        app.Key(kbEsc);
      })
      .ThenOn("wirklich abbrechen?", [&] {
        // The target dialog is hidden behind the question.
        EXPECT_FALSE(app.Shows("Zielverzeichnis:"));
        app.Key(kbEnter);  // Nein
      })
      .ThenOn("Q:\\AB", [&] { app.Key(kbEsc); })
      .ThenOn("wirklich abbrechen?", [&] { app.Key('j'); })
      .ThenOn("Die Installation wurde abgebrochen,",
              [&] { app.Key(kbEnter); });
  EXPECT_EQ(Run(app), kInstallNotCompleted);
  // Run beeps before a completed installation's message, not before the one for a cancelled run.
  EXPECT_EQ(beeps_, 0);
}

TEST_F(InstallAppTest, CancelInTheWelcomeAsksFirst) {
  Dist({{"tarvopg", 100}});
  TestApp app(terminal_, dist_);
  // Declining returns to the welcome, so the same question can be asked and confirmed a second
  // time.
  app.ThenOn("Willkommen", [&] { app.Key(kbEsc); })
      .ThenOn("wirklich abbrechen?", [&] { app.Key(kbEnter); })  // Nein
      .ThenOn("Willkommen", [&] { app.Key(kbEsc); })
      .ThenOn("wirklich abbrechen?", [&] { app.Key('j'); })
      .ThenOn("Die Installation wurde abgebrochen,", [&] { app.Key(kbEnter); });
  EXPECT_EQ(Run(app), kInstallNotCompleted);
  // The target directory must not be made before the copy starts.
  EXPECT_FALSE(fs::exists(home_ + "/TARVO"));
}

TEST_F(InstallAppTest, CopyDialogCancelAndItsCloseIconStopTheCopy) {
  for (bool closeIcon : {false, true}) {
    // The framework has already called SetUp once, so the two passes work in dist2 and dist3 with
    // empty home directories of their own.
    SetUp();
    // 4 << 20 bytes are 64 blocks of 64 KB, with events pumped after every block, which leaves
    // time to cancel in the middle of GROSS. KLEIN is finished by then and DANACH not yet begun.
    Dist({{"KLEIN", 10}, {"GROSS", 4 << 20}, {"DANACH", 10}});
    TestApp app(terminal_, dist_);
    app.ThenOn("Willkommen", [&] { app.Key(kbEnter); })
        .ThenOn("Zielverzeichnis:", [&] { app.Key(kbEnter); })
        .ThenOn("A:\\GROSS", [&] {
          EXPECT_TRUE(app.Shows("Kopiert wird:"));
          EXPECT_TRUE(app.Shows("C:\\TARVO\\GROSS"));
          // Both ways must lead to the same question. The search finds the column of "[", and one
          // further right is the icon itself.
          if (closeIcon) {
            // The close icon sits at the left of the dialog's top row.
            for (int y = 0; y < 25; ++y)
              if (size_t x = app.Row(y).find("[\xFE]"); x != std::string::npos)
                app.Click(static_cast<int>(x) + 1, y);
          } else {
            app.Key(kbEnter);
          }
        })
        .ThenOn("wirklich abbrechen?", [&] { app.Key('j'); })
        .ThenOn("Die Installation wurde abgebrochen,", [&] { app.Key(kbEnter); });
    EXPECT_EQ(Run(app), kInstallNotCompleted);
    // A finished file stays after a cancel. The interrupted one leaves neither its own name nor
    // the temporary one, and the file after it is not started.
    EXPECT_TRUE(fs::exists(home_ + "/TARVO/KLEIN"));
    EXPECT_FALSE(fs::exists(home_ + "/TARVO/GROSS"));
    EXPECT_FALSE(fs::exists(home_ + "/TARVO/GROSS.$$$"));
    EXPECT_FALSE(fs::exists(home_ + "/TARVO/DANACH"));
  }
}

// A file the user skips doesn't make the installation fail: CopyAllFiles still returns true, and
// NotAllInstalled changes the message and the exit code.
TEST_F(InstallAppTest, SkippedRequiredFileEndsWithExitCodeTwo) {
  Dist({{"tarvopg", 100}}, true);
  TestApp app(terminal_, dist_);
  app.ThenOn("Willkommen", [&] { app.Key(kbEnter); })
      .ThenOn("Zielverzeichnis:", [&] { app.Key(kbEnter); })
      .ThenOn("Die Quelldatei \"FEHLT\"", [&] {
        // The literal is split because "b" and "e" are hex digits and would otherwise be read as
        // part of the \x9A escape.
        EXPECT_TRUE(app.Shows("\x9A" "berspringen"));
        app.Key('b');
      })
      .ThenOn("Es konnten nicht alle",
              [&] { app.Key(kbEnter); });
  EXPECT_EQ(Run(app), kInstallMissingFiles);
  // One beep before the error box, one before the final message.
  EXPECT_EQ(beeps_, 2);
}

TEST_F(InstallAppTest, LinkPlantedInTheTargetIsRefusedAndTheInstallationEndsIncomplete) {
  Dist({{"tarvopg", 100}, {"BEISPIEL/TARVODR.DRV", 100}});
  fs::create_directories(home_ + "/TARVO");
  fs::create_directories(home_ + "/ANDERS");
  // A subdirectory of the target that is really a link to elsewhere. The file meant for it must
  // neither pass through the link nor land one level higher.
  fs::create_directory_symlink(home_ + "/ANDERS", home_ + "/TARVO/BEISPIEL");
  TestApp app(terminal_, dist_);
  app.ThenOn("Willkommen", [&] { app.Key(kbEnter); })
      .ThenOn("Zielverzeichnis:", [&] { app.Key(kbEnter); })
      .ThenOn("Trotzdem installieren?", [&] { app.Key('j'); })
      .ThenOn("Die tempor\x84re Datei \"TARVODR.DRV\" kann nicht", [&] { app.Key(kbEsc); })
      .ThenOn("wirklich abbrechen?", [&] { app.Key('j'); })
      .ThenOn("Die Installation wurde abgebrochen,", [&] { app.Key(kbEnter); });
  EXPECT_EQ(Run(app), kInstallNotCompleted);
  // Copied before the refused file, and kept although the installation is cancelled.
  EXPECT_TRUE(fs::exists(home_ + "/TARVO/tarvopg"));
  EXPECT_TRUE(fs::is_empty(home_ + "/ANDERS"));
  EXPECT_FALSE(fs::exists(home_ + "/TARVO/TARVODR.DRV"));
}

TEST_F(InstallAppTest, MissingScriptIsReportedAndNothingElseHappens) {
  // Dist isn't called, so the directory has no script. The message comes from Init, and the single
  // step shows that no welcome follows.
  TestApp app(terminal_, dist_);
  app.ThenOn("Die Datei \"INSTALL.INI\" fehlt", [&] { app.Key(kbEnter); });
  EXPECT_EQ(Run(app), kInstallNotCompleted);
  EXPECT_FALSE(app.Ready());
}

// The installer shares the program's input controls and knows their stream
// types, though it shows none of them.
TEST_F(InstallAppTest, TheSharedInputControlsAreKnownToTheStreams) {
  // Called without an app: registering needs no terminal and no Init.
  RegisterInstallerTypes();
  TMemoryStream s;
  const TValueText text(TRect(0, 0, 10, 1), "400", 5);
  // A round trip through memory: the object is written, the stream rewound and the object built
  // again from its registered type, which is what fails for a type the streams don't know.
  s.Put(&text);
  s.Seek(0);
  EXPECT_NE(s.GetAs<TValueText>(), nullptr);
  EXPECT_EQ(s.Status, stOk);
}

}  // namespace
