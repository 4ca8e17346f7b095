/*
 * Drives the driver list with scripted keys on a headless screen. RunList opens the dialog on the
 * current DriverNames, and the steps then run inside its modal loop, sending keys and looking at
 * the screen, the names and the command states. What a key does is looked at in a later step,
 * after the program has handled it. Once the dialog has closed, the tests check what reached the
 * driver file and whether DriverFileChanged was set.
 */
#include "printing/driver_list_dialog.h"

#include <filesystem>
#include <memory>

#include "common/cp_literal.h"
#include "common/store_test_support.h"
#include "platform/tv/test_bytes.h"
#include "printing/driver_def_dialog.h"
#include "printing/driver_test_support.h"

namespace {

using driver_test::DriverDialogTest;

class DriverListDialogTest : public DriverDialogTest {
 protected:
  // The steps must close the dialog themselves, by Esc or Ok: Run quits the application only after
  // ExecuteDialog has returned. The record lives on the stack of the outer function, which lasts
  // as long as the dialog does.
  uint16_t RunList(const std::vector<std::function<void()>>& steps) {
    uint16_t result = 0;
    Run(
        [&] {
          uint8_t rec[TListBoxRec::kSize];
          TListBoxRec::Set(rec, DriverNames.List.get(), 0);
          result = app.ExecuteDialog(std::make_unique<TDriverListDialog>(), rec);
        },
        steps);
    return result;
  }
  static bool EntryCommandsEnabled() {
    return Enabled(cmOK) && Enabled(cmDefault) && Enabled(cmDriverEdit) && Enabled(cmDriverDelete);
  }
  // Not the opposite of EntryCommandsEnabled: each of the two wants all four commands alike, so a
  // set that is only partly switched fails both.
  static bool EntryCommandsDisabled() {
    return !Enabled(cmOK) && !Enabled(cmDefault) && !Enabled(cmDriverEdit) &&
           !Enabled(cmDriverDelete);
  }
};

TEST_F(DriverListDialogTest, FirstDefinitionIsCreatedFromAnEmptyFile) {
  MakeDriverFile({});
  RunList({[&] {
             EXPECT_TRUE(EntryCommandsDisabled());
             EXPECT_TRUE(Enabled(cmDriverNew));
             // Enter, Change and Delete do nothing on the empty list.
             app.Key(kbEnter);
             app.Key(kbAltD);
             app.Key(kbAltL);
           },
           [&] {
             EXPECT_FALSE(Shows("Drucker-Definitionen"));
             EXPECT_FALSE(Shows("wirklich"));
             // Alt+N is "~N~eu", which stays enabled without entries.
             app.Key(kbAltN);
           },
           [&] {
             ASSERT_TRUE(Shows("Drucker-Definitionen"));
             // Its OK is the same command as the list's, and must work.
             EXPECT_TRUE(Enabled(cmOK));
             Type("Büro 2"_cp);
             app.Key(kbAltO);
           },
           [&] {
             EXPECT_FALSE(Shows("Drucker-Definitionen"));
             // The typed "Büro 2" comes back as its key, in capitals with the umlaut converted
             // too.
             EXPECT_EQ(ShownNames(), Names({"BÜRO 2"_cp}));
             EXPECT_TRUE(EntryCommandsEnabled());
             app.Key(kbEsc);
           }});
  EXPECT_TRUE(DriverFileChanged);
  EXPECT_NE(GetDriver("BÜRO 2"_cp), nullptr);
  EXPECT_EQ(*DriverNames.List->At(0), "BÜRO 2"_cp);
}

// The empty list makes the dialog switch off its entry commands, cmOK among them, and the
// destructor has to undo that after Esc.
TEST_F(DriverListDialogTest, CommandStatesFoundOnEntryAreGivenBack) {
  MakeDriverFile({});
  TCommandSet before;
  TView::GetCommands(before);
  before.DisableCmd(cmDriverEdit);  // whatever the states were, they come back
  TView::SetCommands(before);
  RunList({[&] { app.Key(kbEsc); }});
  TCommandSet after;
  TView::GetCommands(after);
  EXPECT_EQ(after, before);
}

TEST_F(DriverListDialogTest, DeletingTheLastDefinitionLeavesOnlyNewAndCancel) {
  MakeDriverFile({{"Laser", "", {}}});
  RunList({[&] {
             EXPECT_TRUE(EntryCommandsEnabled());
             app.Key(kbAltL);
           },
           [&] {
             EXPECT_TRUE(Shows("wirklich"));
             // The message box is modal, so Alt+N answers its No button here; in the list behind
             // it the same key would mean "~N~eu".
             app.Key(kbAltN);  // No keeps it
           },
           [&] {
             EXPECT_EQ(ShownNames(), Names({"LASER"}));
             app.Key(kbAltL);
           },
           [&] { app.Key(kbAltJ); },
           [&] {
             EXPECT_TRUE(ShownNames().empty());
             EXPECT_TRUE(EntryCommandsDisabled());
             app.Key(kbEnter);
           },
           [&] {
             EXPECT_TRUE(Shows("Drucker-Treiber"));  // Enter did not end it
             app.Key(kbEsc);
           }});
  EXPECT_EQ(DriverFile->Count(), 0);
  // The list object is still there with no entries; it is not replaced by null.
  EXPECT_EQ(DriverNames.List->Count(), 0);
  EXPECT_TRUE(DriverFileChanged);
}

TEST_F(DriverListDialogTest, ChangeKeepsTheNameAndStoresTheFields) {
  MakeDriverFile({{"Nadel", "27 120 1", {}}});
  RunList({[&] { app.Key(kbAltD); },
           [&] {
             ASSERT_TRUE(Shows("Drucker-Definitionen"));
             EXPECT_TRUE(Shows("NADEL"));
             EXPECT_TRUE(Shows("27 120 1"));
             // The name cannot be reached: the focus starts on the width.
             Type("136");
             // Alt+O closes the definitions dialog; the one in the next step closes the list.
             app.Key(kbAltO);
           },
           [&] {
             EXPECT_EQ(ShownNames(), Names({"NADEL"}));
             app.Key(kbAltO);
           }});
  auto d = GetDriver("NADEL");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Rec.Width(), "136");
  // The field that was not touched survives because the dialog starts from the stored record and
  // the whole record is written back.
  EXPECT_EQ(d->Rec.NlqOn(), "27 120 1");
  // Putting a driver under an existing key replaces the entry, so the count stays 1.
  EXPECT_EQ(DriverFile->Count(), 1);
  EXPECT_TRUE(DriverFileChanged);
}

TEST_F(DriverListDialogTest, EntryThatCannotBeReadIsReportedOnChange) {
  // "A" is an object of an unknown type.
  store_test::WriteAll(dir.Path("TARVODR.DRV"),
                       Hex("46425052 19000000 10000000  9999 0000"
                           "0100 0800 0800  0C000000 04000000 0141  00  4642424C 21000000"));
  // Opening succeeds and "A" is listed, since the names do not depend on reading the objects. The
  // failure shows only when Change asks for the driver itself.
  OpenDriverFile();
  ASSERT_NE(DriverFile, nullptr);
  RunList({[&] { app.Key(kbAltD); },
           [&] {
             EXPECT_TRUE(Shows("Drucker-Treiber nicht gefunden!"));
             EXPECT_FALSE(Shows("Drucker-Definitionen"));
             // Enter closes the error box; the list stays open behind it.
             app.Key(kbEnter);
           },
           [&] {
             EXPECT_EQ(ShownNames(), Names({"A"}));
             app.Key(kbEsc);
           }});
  // A failed read must not mark the file as changed.
  EXPECT_FALSE(DriverFileChanged);
}

// Here DriverNames holds no list at all, so the dialog starts from a null pointer in its record
// and must treat that as empty.
TEST_F(DriverListDialogTest, NewWithoutDriverFileCreatesIt) {
  ASSERT_EQ(DriverFile, nullptr);
  RunList({[&] { app.Key(kbAltN); },
           [&] {
             Type("Nur Text");
             app.Key(kbAltO);
           },
           [&] {
             EXPECT_EQ(ShownNames(), Names({"NUR TEXT"}));
             app.Key(kbEsc);
           }});
  ASSERT_NE(DriverFile, nullptr);
  EXPECT_TRUE(std::filesystem::exists(dir.Path("TARVODR.DRV")));
  // Closing and opening again shows that the driver went to disk and was not just held in memory.
  CloseDriverFile();
  OpenDriverFile();
  ASSERT_NE(DriverFile, nullptr);
  EXPECT_NE(GetDriver("NUR TEXT"), nullptr);
}

// Uses two dialogs: one is run so that the places of the texts can be seen, the other is never
// shown and only takes the record in and gives it out.
TEST_F(DriverListDialogTest, DefinitionDialogExchangesTheWholeRecordInFieldOrder) {
  TDriverDefDialog dialog(true);
  EXPECT_EQ(dialog.DataSize(), TDriverRec::kSize);
  TDriverRec rec;
  rec.SetName("Name");
  rec.SetWidth("80");
  rec.SetCharSet(1);
  // Every text carries its own number, so two fields that change places show up as a difference.
  for (int i = 0; i < kDriverSequenceCount; ++i)
    rec.SetSequence(static_cast<TDriverSequence>(i), "S" + std::to_string(i));
  for (int slot = 1; slot <= TDriverRec::kFontSlots; ++slot) {
    rec.SetFontSequenceText(slot, "Q" + std::to_string(slot));
    rec.SetFontName(slot, "F" + std::to_string(slot));
  }
  Run(
      [&] {
        app.ExecuteDialog(std::make_unique<TDriverDefDialog>(true), rec.Bytes().data());
      },
      {[&] {
         // Each text stands on the row of its label, on the side of its column.
         const struct {
           const char* label;
           const char* left;
           // Null for a row where only the left text is checked. The blanks in "Font1 " and "Q1 "
           // keep them from matching "Font10" and "Q10".
           const char* right;
         } rows[] = {{"Bezeichnung", "Name", nullptr}, {"Init:", "S0", "S1"},
                     {"Fettschrift", "S2", "S3"},       {"NLQ", "S12", "S13"},
                     {"Pica", "S14", "S15"},            {"Font1 ", "Q1 ", "Q2 "},
                     {"Font9", "Q9", "Q10"}};
         for (const auto& r : rows) {
           std::string row;
           for (int y = 0; y < 25 && row.empty(); ++y)
             if (app.Row(y).find(r.label) != std::string::npos) row = app.Row(y);
           ASSERT_FALSE(row.empty()) << r.label;
           // Column 40 parts the two sides. A text that is not found gives npos, which is not
           // below 40, so this check fails for it as well.
           EXPECT_LT(row.find(r.left), 40u) << r.label << ": " << row;
           if (r.right) {
             EXPECT_NE(row.find(r.right, 40), std::string::npos) << r.label;
           }
         }
         app.Key(kbAltO);
       }});
  TDriverRec back;
  dialog.SetData(rec.Bytes().data());
  dialog.GetData(back.Bytes().data());
  EXPECT_EQ(back, rec);
}

}  // namespace
