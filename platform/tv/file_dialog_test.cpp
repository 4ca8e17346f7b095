/*
 * Runs the file dialog on a headless 80 by 25 terminal against a temporary directory that is built
 * anew for each test. In the scripted tests the first Then step opens the dialog and stays inside
 * ExecuteDialog while the later steps press keys, so its closing lines, which store the result and
 * quit, run only once the dialog has ended. What a key did is checked in the step after the one
 * that pressed it. Results are read from the dialog's own fields, from the 80-byte record or from
 * the text on the screen.
 */
#include "platform/tv/file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/tv/framework_texts.h"
#include "platform/tv/list_box.h"
#include "platform/tv/scripted_app.h"

namespace fs = std::filesystem;

namespace {

struct FileDialogTest : ::testing::Test {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  std::string dir;  // ends without "/"
  fs::path savedCwd;

  void SetUp() override {
    app.Init();
    char pattern[] = "/tmp/tvfiledlgXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    // The ö is given in UTF-8, as the host stores it, and is expected back as the single code page
    // 437 byte 0x94. The hidden file must not be listed although it ends in ".txt".
    for (const char* name : {"alpha.txt", "beta.TXT", "gamma.dat", "k\xC3\xB6ln.txt", ".hidden.txt",
                             "sub/delta.txt"}) {
      // An ofstream creates no directories, so "sub" has to exist before delta.txt is written; for
      // the other names the parent is already there.
      fs::create_directories(fs::path(dir + "/" + name).parent_path());
      std::ofstream(dir + "/" + name) << "x";
    }
    savedCwd = fs::current_path();
  }
  void TearDown() override {
    // Leaves the temporary directory before deleting it, since one test makes it the current
    // directory.
    fs::current_path(savedCwd);
    fs::remove_all(dir);
  }

  std::vector<std::string> Listed(TFileDialog& d) {
    std::vector<std::string> names;
    for (int i = 0; i < d.fileList->range; ++i) names.push_back(d.fileList->GetText(i, 255));
    return names;
  }
  // The record starts with a length byte: 80 bytes are that byte and up to 79 characters.
  std::string Chosen(const uint8_t* rec) {
    return std::string(reinterpret_cast<const char*>(rec + 1), rec[0]);
  }
  // The cast keeps a character above 0x7F from turning negative where char is signed.
  void Type(const std::string& s) {
    for (char c : s) app.Key(static_cast<uint8_t>(c));
  }
};

TEST_F(FileDialogTest, ListsMatchingFilesThenDirectories) {
  TFileDialog d(dir + "/*.txt", "Open", "~N~ame", fdOpenButton, 1);
  EXPECT_EQ(Listed(d),
            (std::vector<std::string>{"alpha.txt", "beta.TXT", "k\x94ln.txt", "sub/", "../"}));
  EXPECT_EQ(d.directory, dir + "/");
  EXPECT_EQ(d.wildCard, "*.txt");
  EXPECT_EQ(d.DataSize(), 80u);
  // "*.*" has to accept a name without a dot, while "*.txt" must match up to the end of the name.
  EXPECT_TRUE(MatchWildCard("README", "*.*"));
  EXPECT_FALSE(MatchWildCard("a.txt.bak", "*.txt"));
  EXPECT_TRUE(MatchWildCard("A.TXT", "?.t*"));
}

TEST_F(FileDialogTest, EntersDirectoryAndChoosesFile) {
  uint8_t rec[80] = {};
  uint16_t result = 0;
  TFileDialog* d = nullptr;
  app.Then([&] {
       auto dlg = std::make_unique<TFileDialog>(dir + "/*.txt", "Open", "~N~ame", fdOpenButton, 1);
       // Ownership moves into ExecuteDialog, so later steps reach the dialog through this pointer,
       // and only while that call runs.
       d = dlg.get();
       result = app.ExecuteDialog(std::move(dlg), rec);
       app.Quit();
     })
      .Then([&] {
        Type("sub");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(TView::theTopView, d);
        // Entering a directory keeps the wildcard: "*.txt" still selects delta.txt here.
        EXPECT_EQ(Listed(*d), (std::vector<std::string>{"delta.txt", "../"}));
        EXPECT_EQ(d->fileName->data, "delta.txt");  // follows the list's focus
        app.Key(kbDown);                            // "..": back up
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(d->directory, dir + "/");
        app.Key(kbDown);  // beta.TXT
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(Chosen(rec), dir + "/beta.TXT");
}

TEST_F(FileDialogTest, TypedNameLiesInCurrentDirectory) {
  // The wildcard "*.dat" carries no directory, so the dialog starts from the current one.
  fs::current_path(dir);
  uint8_t rec[80] = {};
  uint16_t result = 0;
  app.Then([&] {
       result = app.ExecuteDialog(
           std::make_unique<TFileDialog>("*.dat", "Save", "~N~ame", fdOKButton, 2), rec);
       app.Quit();
     })
      .Then([&] {
        Type("new.dat");
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(result, cmFileOpen);
  // Compared with current_path() rather than dir, because the system may report the path with
  // symbolic links resolved. The file need not exist to be chosen.
  EXPECT_EQ(Chosen(rec), fs::current_path().string() + "/new.dat");
}

TEST_F(FileDialogTest, RefusesNamesItCannotHandOn) {
  // The first name lies in a directory that does not exist; the second has 94 characters, more
  // than the 79 that fit.
  struct Case {
    std::string typed;
    const char* error;
  } cases[] = {
      {"nowhere/x.txt", "Invalid file name."},
      {std::string(90, 'n') + ".txt", "File name too long."},  // would be cut in the record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    uint8_t rec[80] = {};
    uint16_t result = 0;
    TFileDialog* d = nullptr;
    app.Then([&] {
         auto dlg = std::make_unique<TFileDialog>(dir + "/*.*", "Open", "~N~ame", fdOpenButton, 1);
         d = dlg.get();
         result = app.ExecuteDialog(std::move(dlg), rec);
         app.Quit();
       })
        .Then([&] {
          Type(c.typed);
          app.Key(kbEnter);
        })
        .Then([&] {
          bool shown = false;
          for (int y = 0; y < 25; ++y)
            shown = shown || app.Row(y).find(c.error) != std::string::npos;
          EXPECT_TRUE(shown);
          // Closes the message box only; the dialog must then be on top again and still open.
          app.Key(kbEnter);
        })
        .Then([&] {
          EXPECT_EQ(TView::theTopView, d);
          app.Key(kbEsc);
        });
    app.Run();
    EXPECT_EQ(result, cmCancel);
    // A cancelled dialog leaves the record as it was, so the length byte is still 0.
    EXPECT_EQ(rec[0], 0);
  }
}

// A program that speaks another language sets the framework's table: the
// file dialog's words, its dates, its messages, the message box's title and
// button and an empty list's mark all come from there.
TEST_F(FileDialogTest, ItsTextsAndDatesComeFromTheFrameworksTable) {
  // Fields not set here keep their English defaults.
  TFrameworkTexts texts;
  texts.files = "~D~ateien";
  texts.cancel = "~A~bbruch";
  texts.error = "Fehler";
  texts.ok = "~O~K";
  texts.invalidName = "Ung\x81ltiger Dateiname.";
  texts.fileTimeFormat = "%d.%m.%Y %H:%M";
  texts.emptyList = "<leer>";
  SetFrameworkTexts(texts);
  std::tm tm{};
  tm.tm_year = 2027 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 1;
  tm.tm_hour = 0;
  tm.tm_min = 58;
  // With -1 mktime works out daylight saving itself, so 00:58 local time comes back as 00:58 in
  // whatever time zone the test runs.
  tm.tm_isdst = -1;
  const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  // alpha.txt is first in the list and so has the focus when the dialog opens; its date is the one
  // on the screen.
  ASSERT_EQ(utime((dir + "/alpha.txt").c_str(), &times), 0);
  const auto shown = [&](const std::string& text) {
    return app.ScreenText().find(text) != std::string::npos;
  };
  app.Then([&] {
       app.ExecuteDialog(std::make_unique<TFileDialog>(dir + "/*.txt", "Open", "~N~ame",
                                                       fdOpenButton, 1),
                         nullptr);
       app.Quit();
     })
      .Then([&] {
        EXPECT_TRUE(shown("Dateien"));
        EXPECT_TRUE(shown("Abbruch"));
        EXPECT_FALSE(shown("Files"));
        EXPECT_TRUE(shown("01.01.2027 00:58"));
        Type("nowhere/x.txt");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(shown("Fehler"));
        EXPECT_TRUE(shown("Ung\x81ltiger Dateiname."));
        app.Key(kbEnter);
      })
      .Then([&] { app.Key(kbEsc); });
  app.Run();
  auto window = std::make_unique<TWindow>(TRect(0, 0, 30, 8), "Liste", wnNoNumber);
  window->Insert(std::make_unique<TListBox>(TRect(1, 1, 29, 7), 1, nullptr));
  app.InsertWindow(std::move(window));
  // The event loop has ended, so the test itself brings the new window to the screen before
  // reading it.
  app.Redraw();
  app.Flush();
  EXPECT_TRUE(shown("<leer>"));
  // The table outlives the test; putting the defaults back keeps the German texts out of later
  // tests in the same process.
  SetFrameworkTexts({});
}

}  // namespace
