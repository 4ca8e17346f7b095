/*
 * Drives the company commands through the running program by simulated keys. A test lays out
 * company directories on disk, starts a TestApp and queues steps with Then; a step feeds keys, and
 * the next one looks at the screen and the open dialog once they have been handled. The last step
 * posts cmQuit so that Run returns, and after Done the tests check files and globals.
 * CurrentCompany, CurrentMaster and the program directory are global, so a test that bends them in
 * mid-run has to put them back.
 */
#include "companies/company_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "companies/company_line.h"
#include "companies/company_master_dialog.h"
#include "companies/company_select_dialog.h"
#include "companies/company_store.h"
#include "companies/company_test_support.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/input_line.h"
#include "platform/tv/list_box.h"
#include "shell/shell_test_support.h"

namespace {

using company_test::Top;
using shell_test::TestApp;
using store_test::Hex;
using store_test::ReadAll;

// Searches the desktop's views by their dynamic type, so it needs a running program; the result is
// null when the desktop holds no such view.
TCompanyLine* FindCompanyLine() {
  return dynamic_cast<TCompanyLine*>(
      TProgram::deskTop->FirstThat([](TView* v) { return dynamic_cast<TCompanyLine*>(v); }));
}

class CompanyCommandsTest : public company_test::CompanyTest {
 protected:
  // A company as another program run left it: its directory and master file.
  void MakeCompany(const std::string& shortName, const std::string& line1,
                   const std::string& municipality = "") {
    // The record merely names the municipality. A test that checks the reference count sets it up
    // itself with AddMunicipality, to match the number of companies it made.
    TCompanyMasterRec rec;
    rec.SetShortName(shortName);
    rec.SetLine1(line1);
    rec.SetLine2("Hauptstr. 1");
    rec.SetMunicipality(municipality);
    WriteCompany(rec);
  }

  // Starts the program and closes its About box.
  void Start(TestApp& app) {
    // Init runs at once, but the Esc is queued: steps added after Start therefore find the About
    // box closed. Tests that switch company right after Init queue this Esc themselves.
    app.Init();
    app.Then([&] { app.Key(kbEsc); });
  }

  static void Type(TestApp& app, const std::string& text) {
    // The cast keeps a character above 127 positive: where char is signed, '\x94' would otherwise
    // widen to 0xFF94 in a 16-bit key code.
    for (char c : text) app.Key(static_cast<uint8_t>(c));
  }
};

TEST_F(CompanyCommandsTest, NewCompanyThroughAltF3IsWrittenAndOpened) {
  TestApp app(terminal_, Dir());
  Start(app);
  uint32_t before = 0;
  app.Then([&] {
        // Taken just before the dialog opens, as the lower bound for the change time read back
        // from the file at the end.
        before = PackedNow();
        app.Key(kbAltF3);
      })
      .Then([&] {
        auto* d = Top<TCompanyMasterDialog>();
        ASSERT_NE(d, nullptr);
        // A new company starts on its short name.
        EXPECT_EQ(d->current, d->ShortNameLine);
        EXPECT_NE(app.Screen().find("Firmenstammdaten"), std::string::npos);
        // The dashes stand where the date and time of the last change go: a new record has none
        // yet.
        EXPECT_NE(app.Screen().find("--.--.--  --:--"), std::string::npos);
        // Blanks, full stops and asterisks cannot be typed.
        Type(app, "Ac .*me");
        app.Key(kbTab);
        Type(app, "Acme GmbH");
        app.Key(kbTab);
        Type(app, "Hauptstr. 1");
        app.Key(kbAltE);  // the allowance class
        // Moves the choice one on from its default; the record compared below expects
        // kAllowancePartnership for it.
        app.Key(kbDown);
      })
      .Then([&] {
        // The blank, the full stop and the asterisk of "Ac .*me" were dropped one by one, and the
        // letters around them stayed.
        EXPECT_EQ(Top<TCompanyMasterDialog>()->ShortNameLine->data, "Acme");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(Top<TCompanyMasterDialog>(), nullptr);
        EXPECT_EQ(CurrentCompany, "Acme");
        // AnnounceCurrentCompany builds this line: short name, the code page 437 vertical bar,
        // then both address lines. The blank after \xB3 also ends the hex escape, which would
        // otherwise swallow the "A" as a further digit.
        EXPECT_EQ(FindCompanyLine()->text, "Acme \xB3 Acme GmbH Hauptstr. 1");
        EXPECT_NE(app.Screen().find(" Acme \xB3 Acme GmbH Hauptstr. 1"), std::string::npos);
        app.Key(kbF2);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();

  // The directory name is in capitals although the name was typed as "Acme"; the record inside
  // keeps the typed spelling.
  ASSERT_TRUE(std::filesystem::is_directory(Path("ACME.MAN")));
  const std::string file = ReadAll(Path("ACME.MAN/FISTAMM.GST"));
  ASSERT_EQ(file.size(), kMasterFileSize);
  EXPECT_EQ(file.substr(0, 16), Hex("BD 0B 04 41 63 6D 65 00 00 00 00 09 41 63 6D 65"));
  TCompanyMasterRec want;
  want.SetShortName("Acme");
  want.SetLine1("Acme GmbH");
  want.SetLine2("Hauptstr. 1");
  want.SetAllowanceClass(TCompanyMasterRec::kAllowancePartnership);
  // The record starts 2 bytes into the file. The comparison stops before the time of the last
  // change, which differs from run to run and so gets its own check below.
  EXPECT_EQ(file.substr(2, TCompanyMasterRec::kLastChangeOffset),
            std::string(want.Bytes().begin(), want.Bytes().begin() + want.kLastChangeOffset));
  TCompanyMasterRec got;
  got.Assign(std::span(reinterpret_cast<const uint8_t*>(file.data()) + 2, got.kSize));
  EXPECT_GE(got.LastChange(), before);
  // F2 and the shut-down wrote the tax data of the new company.
  EXPECT_EQ(std::filesystem::file_size(Path("ACME.MAN/TARVOPG.DAT")), 298u);
}

TEST_F(CompanyCommandsTest, TakenShortNameBringsTheDialogBackWithTheOtherFieldsKept) {
  // Made before the program starts, so that "ABC" is taken by the time the new company is entered.
  MakeCompany("ABC", "Alte Firma");
  TestApp app(terminal_, Dir());
  Start(app);
  app.Then([&] { app.Key(kbAltF3); })
      .Then([&] {
        // Another letter case names the same directory.
        Type(app, "abc");
        app.Key(kbTab);
        Type(app, "Neue Firma");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_NE(app.Screen().find("Der Suchname ist bereits vergeben!"), std::string::npos)
            << app.Screen();
        // Closes the message box. CmNewCompany then clears the short name alone and runs the
        // dialog again on the same record, which is why the firm's name survives.
        app.Key(kbEnter);
      })
      .Then([&] {
        auto* d = Top<TCompanyMasterDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ShortNameLine->data, "");
        EXPECT_EQ(d->current, d->ShortNameLine);
        EXPECT_NE(app.Screen().find("Neue Firma"), std::string::npos);
        // No Tab is needed first, as the reopened dialog starts on the emptied short name. Enter
        // then completes the command with the kept fields.
        Type(app, "NEU");
        app.Key(kbEnter);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();
  EXPECT_EQ(CurrentCompany, "NEU");
  // Both come from one pass through the command: the name from the second dialog, the line from
  // the first.
  EXPECT_EQ(CurrentMaster.Line1(), "Neue Firma");
  EXPECT_TRUE(std::filesystem::exists(Path("NEU.MAN/FISTAMM.GST")));
  // The company that had the name is untouched.
  EXPECT_EQ(ReadMasterRecord("ABC")->Line1(), "Alte Firma");
}

TEST_F(CompanyCommandsTest, DirectoryThatCannotBeMadeIsReportedAndAskedAgain) {
  TestApp app(terminal_, Dir());
  Start(app);
  // A program directory that has gone away: nothing can be made in it.
  const std::string programDir = store_hooks::ProgramDir;
  // Changed after Start, so the program itself starts up with its real directory. In a directory
  // that does not exist the name lookup finds nothing, so the name counts as free and the failure
  // comes from MkDir.
  store_hooks::ProgramDir = Dir() + "/weg/";
  app.Then([&] { app.Key(kbAltF3); })
      .Then([&] {
        // The "%s" is a legal part of a short name here and must reach the message as plain text,
        // not as a format directive.
        Type(app, "Neu%s");
        app.Key(kbTab);
        Type(app, "Neue Firma");
        app.Key(kbEnter);
      })
      .Then([&] {
        const std::string screen = app.Screen();
        EXPECT_NE(screen.find("Das Mandantenverzeichnis"), std::string::npos) << screen;
        // The name is shown as typed, "%" and all, in capitals.
        EXPECT_NE(screen.find("/weg/NEU%S.MAN"), std::string::npos) << screen;
        EXPECT_NE(screen.find("konnte nicht angelegt werden!"), std::string::npos);
        app.Key(kbEnter);
      })
      .Then([&] {
        // The failed MkDir leads back into the same loop as a taken name: the short name is
        // emptied and the other fields stay.
        auto* d = Top<TCompanyMasterDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ShortNameLine->data, "");
        EXPECT_NE(app.Screen().find("Neue Firma"), std::string::npos);
        app.Key(kbEsc);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  // Put back before Done, so that the shut-down works with the real directory again.
  store_hooks::ProgramDir = programDir;
  app.Done();
  EXPECT_TRUE(CurrentCompany.empty());
}

TEST_F(CompanyCommandsTest, EmptyShortNameIsRequired) {
  TestApp app(terminal_, Dir());
  Start(app);
  app.Then([&] { app.Key(kbAltF3); })
      .Then([&] { app.Key(kbEnter); })
      .Then([&] {
        // The refusal comes while the dialog is still open: Enter does not end it, so CmNewCompany
        // never gets to see the empty name.
        const std::string screen = app.Screen();
        EXPECT_NE(screen.find("Eingabe ist erforderlich!"), std::string::npos) << screen;
        EXPECT_NE(screen.find("Fehler"), std::string::npos);
        app.Key(kbEnter);
      })
      .Then([&] {
        auto* d = Top<TCompanyMasterDialog>();
        ASSERT_NE(d, nullptr);
        // The focus stays on the field that was refused, ready for input.
        EXPECT_EQ(d->current, d->ShortNameLine);
        app.Key(kbEsc);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();
  EXPECT_TRUE(CurrentCompany.empty());
  // Cancelling returns before MkDir, so no company directory may have appeared.
  for (const auto& e : std::filesystem::directory_iterator(Dir()))
    EXPECT_NE(e.path().extension(), ".MAN") << e.path();
}

TEST_F(CompanyCommandsTest, SelectionDialogHeightFollowsTheNumberOfCompanies) {
  // The dialog is 7 rows taller than its list: 3 companies give 10 rows and 5 give 12. For 20 it
  // would need 27, but the height stops at 21, which leaves 14 rows that have to scroll.
  const struct {
    int companies;
    int height;
  } cases[] = {{3, 10}, {5, 12}, {20, 21}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.companies);
    // Numbers from 100 up all have three digits, so the names sort in the order they are made, and
    // F100 is the first item.
    for (int i = 0; i < c.companies; ++i) MakeCompany("F" + std::to_string(100 + i), "Firma");
    TestApp app(terminal_, Dir());
    app.Init();
    // The open company is focused before the dialog has its height; the
    // grown list still starts at the top.
    ASSERT_TRUE(SwitchCompany("F" + std::to_string(100 + std::min(c.companies - 1, 4))));
    app.Then([&] { app.Key(kbEsc); });
    app.Then([&] { app.Key(kbF3); })
        .Then([&] {
          auto* d = Top<TCompanySelectDialog>();
          ASSERT_NE(d, nullptr);
          // With a width of 46 on an 80-column screen the left edge is (80 - 46) / 2 = 17; the top
          // edge comes out at 6, 5 and 1 for the three heights.
          EXPECT_EQ(d->size, (TPoint{46, c.height}));
          EXPECT_EQ(d->ListBox->size.y, c.height - 7);
          EXPECT_EQ(d->ListBox->range, c.companies);
          // Centred in the desktop of 23 rows.
          EXPECT_EQ(d->origin, (TPoint{17, (23 - c.height) / 2}));
          EXPECT_NE(app.Screen().find("Suchname  Firma"), std::string::npos);
          // With 20 companies F104 is the open one, yet the first row must still show F100.
          EXPECT_NE(app.Screen().find("F100      Firma Hauptstr. 1"), std::string::npos);
          // Ctrl+PgDn goes to the last item, which lies below the visible rows in the case of 20.
          app.Key(kbCtrlPgDn);
          app.Key(kbEnter);
        })
        .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
    app.Run();
    app.Done();
    // The last one was chosen: the list scrolled to it.
    EXPECT_EQ(CurrentCompany, "F" + std::to_string(100 + c.companies - 1));
    // The rounds share one directory and one CurrentCompany. Without this cleaning up the next
    // round would start with companies it did not make, or with an open company whose directory is
    // gone.
    for (int i = 0; i < c.companies; ++i)
      std::filesystem::remove_all(Path("F" + std::to_string(100 + i) + ".MAN"));
    CurrentCompany.clear();
  }
}

TEST_F(CompanyCommandsTest, DeletingTheOpenCompanyAndThenTheLastOne) {
  MakeCompany("ALPHA", "Alpha AG", "HAMBURG");
  // BETA names no municipality, so deleting it later must leave the counts alone.
  MakeCompany("BETA", "Beta KG");
  // Files the program makes in a company directory go with it.
  store_test::WriteAll(Path("ALPHA.MAN/TARVOPG.DAT"), std::string(298, '\0'));
  store_test::WriteAll(Path("ALPHA.MAN/GEWST08.DAT"), "GS08" + std::string(252, '\0'));
  store_test::WriteAll(Path("BETA.MAN/GEWST08.DAT"), "GS08" + std::string(252, '\0'));
  TestApp app(terminal_, Dir());
  app.Init();
  // One reference, for ALPHA: its deletion has to bring the count to exactly 0.
  AddMunicipality("HAMBURG", 1);
  // Opened in lower case on purpose. The list must still focus ALPHA, and CmDeleteCompany must
  // recognise the item as the open company, since DOS names do not differ by case.
  ASSERT_TRUE(SwitchCompany("alpha"));
  app.Then([&] { app.Key(kbEsc); })
      .Then([&] { app.Key(kbF3); })
      .Then([&] {
        // The open company is focused.
        auto* d = Top<TCompanySelectDialog>();
        ASSERT_NE(d, nullptr);
        // The short name fills the first 8 characters of an item, padded with blanks;
        // ShortNameOfItem cuts it out there again.
        EXPECT_EQ(d->FocusedItem().substr(0, 8), "ALPHA   ");
        app.Key(kbAltL);
      })
      .Then([&] {
        // \x94 is the "ö" of code page 437, the form in which the screen text is compared.
        EXPECT_NE(app.Screen().find("Mandant mit allen Daten l\x94schen?"), std::string::npos);
        app.Key(kbAltJ);
      })
      .Then([&] {
        EXPECT_FALSE(std::filesystem::exists(Path("ALPHA.MAN")));
        // The municipality was read from the master file before the directory was erased;
        // afterwards it could no longer be found out.
        EXPECT_EQ(RefCount("HAMBURG"), 0);
        EXPECT_TRUE(CurrentCompany.empty());
        // With CurrentCompany cleared, AnnounceCurrentCompany passes a null line, and the desktop
        // line goes blank while the selection dialog is still open.
        EXPECT_EQ(FindCompanyLine()->text, "");
        auto* d = Top<TCompanySelectDialog>();
        ASSERT_NE(d, nullptr);
        // The dialog stays open after a deletion and takes the rebuilt list, so the next Alt+L
        // acts on BETA.
        EXPECT_EQ(d->ItemCount(), 1);
        EXPECT_EQ(d->FocusedItem().substr(0, 8), "BETA    ");
        app.Key(kbAltL);
      })
      .Then([&] { app.Key(kbAltJ); })
      .Then([&] {
        // The last company gone: the dialog ended as cancelled.
        EXPECT_EQ(Top<TCompanySelectDialog>(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(Path("BETA.MAN")));
        app.PutEvent(TEvent::Command(cmQuit));
      });
  app.Run();
  app.Done();
  // CurrentCompany has to be empty before the shut-down, which saves the tax data of an open
  // company.
  EXPECT_TRUE(CurrentCompany.empty());
  // Nothing was written back for the deleted company.
  EXPECT_FALSE(std::filesystem::exists(Path("ALPHA.MAN")));
}

TEST_F(CompanyCommandsTest, DeletingAnotherCompanyKeepsTheOpenOne) {
  MakeCompany("ALPHA", "Alpha AG");
  MakeCompany("BETA", "Beta KG");
  TestApp app(terminal_, Dir());
  app.Init();
  ASSERT_TRUE(SwitchCompany("BETA"));
  app.Then([&] { app.Key(kbEsc); })
      .Then([&] { app.Key(kbF3); })
      .Then([&] {
        // The dialog opens with BETA, the open company, focused; Home moves to ALPHA, so the
        // deletion hits a company that is not open.
        app.Key(kbHome);
        app.Key(kbAltL);
      })
      .Then([&] { app.Key(kbAltN); })  // "Nein" keeps it
      .Then([&] {
        // "Nein" returns to the dialog with ALPHA still focused, so the second Alt+L needs no new
        // choice.
        EXPECT_TRUE(std::filesystem::exists(Path("ALPHA.MAN")));
        app.Key(kbAltL);
      })
      .Then([&] { app.Key(kbAltJ); })
      .Then([&] {
        EXPECT_FALSE(std::filesystem::exists(Path("ALPHA.MAN")));
        // SameCompany finds ALPHA and BETA different, so the open company is not cleared.
        EXPECT_EQ(CurrentCompany, "BETA");
        app.Key(kbEsc);
      })
      .Then([&] {
        // Opening a company and browsing the list have written no tax data. That makes the file
        // found after CmSaveCompany proof of the saving itself.
        EXPECT_FALSE(std::filesystem::exists(Path("BETA.MAN/TARVOPG.DAT")));
        CmSaveCompany();
        EXPECT_EQ(std::filesystem::file_size(Path("BETA.MAN/TARVOPG.DAT")), 298u);
        app.PutEvent(TEvent::Command(cmQuit));
      });
  app.Run();
  app.Done();
  EXPECT_EQ(CurrentCompany, "BETA");
}

TEST_F(CompanyCommandsTest, DirectoryThatCannotBeRemovedIsReported) {
  MakeCompany("ALPHA", "Alpha AG");
  MakeCompany("BETA", "Beta KG");
  // Erasing "*.*" takes files but no subdirectory, so RmDir fails on a directory that is not
  // empty. The master file is gone all the same, and that alone decides whether the company still
  // exists.
  dir_.MakeDir("ALPHA.MAN/EIGENES");
  TestApp app(terminal_, Dir());
  Start(app);
  app.Then([&] { app.Key(kbF3); })
      .Then([&] { app.Key(kbAltL); })
      .Then([&] { app.Key(kbAltJ); })
      .Then([&] {
        const std::string screen = app.Screen();
        // This box is run inside CmDeleteCompany before the list is read again; the shorter list
        // can be checked only once Enter has closed it.
        EXPECT_NE(screen.find("konnte nicht vollst\x84ndig gel\x94scht werden."), std::string::npos)
            << screen;
        app.Key(kbEnter);
      })
      .Then([&] {
        // What the program made is gone, so the list no longer shows it.
        auto* d = Top<TCompanySelectDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ItemCount(), 1);
        EXPECT_EQ(d->FocusedItem().substr(0, 4), "BETA");
        app.Key(kbEsc);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();
  // What the program did not make is left in place, together with the directory around it.
  EXPECT_TRUE(std::filesystem::is_directory(Path("ALPHA.MAN/EIGENES")));
  EXPECT_FALSE(std::filesystem::exists(Path("ALPHA.MAN/FISTAMM.GST")));
}

TEST_F(CompanyCommandsTest, DeletionShrinksTheDialogAndCentresItAgain) {
  for (const char* name : {"A1", "A2", "A3", "A4", "A5"}) MakeCompany(name, "Firma");
  TestApp app(terminal_, Dir());
  Start(app);
  app.Then([&] { app.Key(kbF3); })
      .Then([&] {
        auto* d = Top<TCompanySelectDialog>();
        ASSERT_NE(d, nullptr);
        // Five companies give 5 + 7 = 12 rows, centred at (23 - 12) / 2 = 5, so the bottom edge is
        // at 17.
        EXPECT_EQ(d->GetBounds(), TRect(17, 5, 63, 17));
        app.Key(kbAltL);
      })
      .Then([&] { app.Key(kbAltJ); })
      .Then([&] {
        auto* d = Top<TCompanySelectDialog>();
        ASSERT_NE(d, nullptr);
        // Four are left: 11 rows, centred at (23 - 11) / 2 = 6. The bottom edge stays at 17 on the
        // desktop, but inside the dialog it lies one row higher. The row looked up next is 1 for
        // the desktop's top, 6 for the dialog's and 8 within it.
        EXPECT_EQ(d->GetBounds(), TRect(17, 6, 63, 17));
        // The buttons moved up with the bottom edge.
        EXPECT_NE(app.Row(1 + 6 + 8).find("Ok"), std::string::npos) << app.Screen();
        app.Key(kbEsc);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();
}

// The list was read before the master file was damaged: the company still
// goes, only its municipality cannot be given back.
TEST_F(CompanyCommandsTest, CompanyWhoseMasterBecameUnreadableIsStillDeleted) {
  MakeCompany("ALPHA", "Alpha AG", "HAMBURG");
  MakeCompany("BETA", "Beta KG");
  TestApp app(terminal_, Dir());
  app.Init();
  AddMunicipality("HAMBURG", 1);
  app.Then([&] { app.Key(kbEsc); })
      .Then([&] { app.Key(kbF3); })
      .Then([&] {
        // Damaged only now, with the list already on screen, so that ALPHA can still be chosen
        // although its record can no longer be read.
        store_test::WriteAll(Path("ALPHA.MAN/FISTAMM.GST"), "kaputt");
        app.Key(kbAltL);
      })
      .Then([&] { app.Key(kbAltJ); })
      .Then([&] {
        EXPECT_FALSE(std::filesystem::exists(Path("ALPHA.MAN")));
        // Without a readable record CmDeleteCompany has no municipality to release, and the count
        // set above stays at 1.
        EXPECT_EQ(RefCount("HAMBURG"), 1);
        auto* d = Top<TCompanySelectDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ItemCount(), 1);
        app.Key(kbEsc);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();
}

// Every command that needs a company offers the selection first; cancelling
// it cancels the command.
TEST_F(CompanyCommandsTest, CommandsNeedingACompanyOfferTheSelectionFirst) {
  MakeCompany("ALPHA", "Alpha AG");
  const struct {
    const char* what;
    std::vector<uint16_t> keys;
  } triggers[] = {
      {"F5", {kbF5}},
      {"F6", {kbF6}},
      {"F4", {kbF4}},
      {"Firmenstamm", {kbAltS, 'f'}},
  };
  TestApp app(terminal_, Dir());
  Start(app);
  // The steps run in app.Run, after this loop has ended. Their capture of t stays valid because it
  // refers to an element of triggers, which lives until the test returns.
  for (const auto& t : triggers) {
    app.Then([&] {
          for (uint16_t k : t.keys) app.Key(k);
        })
        .Then([&] {
          EXPECT_NE(Top<TCompanySelectDialog>(), nullptr) << t.what << "\n" << app.Screen();
          app.Key(kbEsc);
        })
        .Then([&] {
          // No dialog of any kind is left: RequireCompany returned false after Esc, and the
          // command did not open its own.
          EXPECT_EQ(Top<TDialog>(), nullptr) << t.what;
          EXPECT_TRUE(CurrentCompany.empty());
        });
  }
  app.Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();
}

TEST_F(CompanyCommandsTest, RequireCompanyOffersTheSelection) {
  TestApp app(terminal_, Dir());
  Start(app);
  bool result = true;
  // No companies at all: text 11, and the command does not go on.
  app.Then([&] { app.PutEvent(TEvent::Command(cmCompanyMaster)); })
      .Then([&] {
        // With an empty list CmOpenCompany shows this message and returns without a selection
        // dialog, so RequireCompany comes back false.
        EXPECT_NE(app.Screen().find("Es sind keine Mandanten angelegt!"), std::string::npos)
            << app.Screen();
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(Top<TCompanyMasterDialog>(), nullptr);
        // Made while the program is running; CmOpenCompany reads the directories anew on each
        // call, so the company is offered the next time.
        MakeCompany("ALPHA", "Alpha AG");
        app.Key(kbAltS);
        app.Key('f');
      })
      .Then([&] { app.Key(kbEnter); })
      .Then([&] {
        // Chosen: the master data of the company, its short name read-only.
        auto* d = Top<TCompanyMasterDialog>();
        ASSERT_NE(d, nullptr) << app.Screen();
        EXPECT_EQ(CurrentCompany, "ALPHA");
        EXPECT_EQ(d->ShortNameLine->data, "ALPHA");
        // Without ofSelectable the framework passes over the field when it moves the focus,
        // whether by key or by mouse.
        EXPECT_FALSE(d->ShortNameLine->options & ofSelectable);
        // The focus starts on the control at row 4 instead; its bounds serve as the mark for
        // having gone once round.
        EXPECT_EQ(d->current->GetBounds(), TRect(15, 4, 47, 5));
      });
  // Tab goes once round the nine controls without ever reaching the short
  // name.
  for (int i = 0; i < 9; ++i) {
    app.Then([&] {
      auto* d = Top<TCompanyMasterDialog>();
      ASSERT_NE(d, nullptr);
      // Checked before each Tab, so the loop sees the starting control and the eight after it; the
      // ninth Tab must lead back to the start, which the next step verifies.
      EXPECT_NE(d->current, d->ShortNameLine);
      app.Key(kbTab);
    });
  }
  app.Then([&] {
        auto* d = Top<TCompanyMasterDialog>();
        EXPECT_EQ(d->current->GetBounds(), TRect(15, 4, 47, 5)) << "not once round";
        // Nor does a click on it, at row 3 of the screen.
        const TPoint at = d->ShortNameLine->MakeGlobal(TPoint{1, 0});
        EXPECT_EQ(at.y, 3);
        // Fed in as terminal input, press and release, so the click takes the same way through the
        // event handling as a real one.
        app.term.FeedMouse(term::InputKind::MouseDown, at.x, at.y, 1);
        app.term.FeedMouse(term::InputKind::MouseUp, at.x, at.y, 0);
      })
      .Then([&] {
        auto* d = Top<TCompanyMasterDialog>();
        EXPECT_NE(d->current, d->ShortNameLine);
        app.Key(kbEsc);
      })
      .Then([&] {
        // With a company open, RequireCompany asks nothing.
        result = RequireCompany();
        app.PutEvent(TEvent::Command(cmQuit));
      });
  app.Run();
  app.Done();
  EXPECT_TRUE(result);
}

}  // namespace
