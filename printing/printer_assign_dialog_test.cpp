/*
 * Drives the assignment dialog and its driver picker by keystrokes, then checks the rows on screen
 * and the record left in PrinterAssign. Each dialog test writes a driver file, presets rows where
 * it needs them and hands Assign a list of steps; keys pressed in one step bring up the dialog or
 * list that the next step looks at. The last test does without a dialog and checks the record's
 * bytes directly.
 */
#include "printing/printer_assign_dialog.h"

#include "common/cp_literal.h"
#include "platform/tv/test_bytes.h"
#include "printing/driver_list_dialog.h"
#include "printing/driver_test_support.h"
#include "printing/printer_assign.h"

namespace {

using driver_test::DriverDialogTest;

class PrinterAssignDialogTest : public DriverDialogTest {
 protected:
  // PrinterAssign is program-wide, so bindings from an earlier test would carry over without this
  // reset.
  void SetUp() override {
    DriverDialogTest::SetUp();
    PrinterAssign.SetDefaults();
  }
  // The text of printer row n as the dialog shows it.
  std::string RowText(int n) const {
    // Searches the 25 screen rows for the label, so the test need not know where the centred
    // dialog sits; "?" means the label was not found.
    for (int y = 0; y < 25; ++y) {
      const std::string row = app.Row(y);
      const std::string label = std::to_string(n) + ". Drucker";
      if (const auto at = row.find(label); at != std::string::npos) {
        std::string text = row.substr(at + label.size(), 42);
        text.erase(0, text.find_first_not_of(' '));
        // On a blank row the erase above leaves nothing; find_last_not_of then gives npos, and
        // npos + 1 wraps to 0, a valid position even in an empty string.
        text.erase(text.find_last_not_of(" \xDE\x19\xDD") + 1);
        return text;
      }
    }
    return "?";
  }
  void Assign(const std::vector<std::function<void()>>& steps) { Run(ExecPrinterAssign, steps); }
};

TEST_F(PrinterAssignDialogTest, NineRowsShowTheBoundDriversAndConfirmStamps) {
  MakeDriverFile({{"Laser", "", {}}, {"Nadel", "", {}}});
  PrinterAssign.SetPrinter(3, "LASER");
  PrinterAssign.SetPrinter(9, "GELÖSCHT"_cp);
  Assign({[&] {
            for (int n = 1; n <= 9; ++n) EXPECT_NE(RowText(n), "?") << n;
            EXPECT_EQ(RowText(1), "");
            EXPECT_EQ(RowText(3), "LASER");
            EXPECT_EQ(RowText(9), "GELÖSCHT"_cp);
            EXPECT_TRUE(Shows("Letzte Änderung"_cp));
            // Row 1 has the focus; Down opens its driver list.
            app.Key(kbDown);
          },
          [&] {
            EXPECT_EQ(ShownNames(), Names({"LASER", "NADEL"}));
            app.Key(kbDown);
            app.Key(kbAltO);
          },
          [&] {
            EXPECT_EQ(RowText(1), "NADEL");
            app.Key(kbAltO);
          }});
  EXPECT_EQ(PrinterAssign.Printer(1), "NADEL");
  EXPECT_EQ(PrinterAssign.Printer(3), "LASER");
  // A row naming a definition that is gone keeps its name.
  EXPECT_EQ(PrinterAssign.Printer(9), "GELÖSCHT"_cp);
  EXPECT_NE(PrinterAssign.Stamp(), 0u);
  // The picker's last position, counted from 0 in byte order: LASER 0, NADEL 1.
  EXPECT_EQ(DriverNames.Selection, 1);
}

TEST_F(PrinterAssignDialogTest, CancelLeavesTheBlockAsItWas) {
  MakeDriverFile({{"Laser", "", {}}});
  Assign({[&] { app.Key(kbDown); }, [&] { app.Key(kbAltO); },
          [&] {
            EXPECT_EQ(RowText(1), "LASER");
            app.Key(kbEsc);
          }});
  // SetUp put the defaults in place, so a fresh record is what Cancel has to leave.
  EXPECT_EQ(PrinterAssign, TPrinterAssignRec());
}

// The list is replaced while the picker shows it; under the sanitizer a
// pointer kept to an old list would show here.
TEST_F(PrinterAssignDialogTest, ChangesInsideThePickerOutliveItsCancel) {
  MakeDriverFile({{"Laser", "", {}}, {"Nadel", "", {}}});
  PrinterAssign.SetPrinter(1, "NADEL");
  Assign({[&] { app.Key(kbDown); },
          [&] {
            EXPECT_EQ(ShownNames(), Names({"LASER", "NADEL"}));
            app.Key(kbAltN);
          },
          [&] {
            Type("Tinte");
            app.Key(kbAltO);
          },
          [&] {
            EXPECT_EQ(ShownNames(), Names({"LASER", "NADEL", "TINTE"}));
            app.Key(kbAltL);  // the first entry
          },
          [&] { app.Key(kbAltJ); },
          [&] {
            EXPECT_EQ(ShownNames(), Names({"NADEL", "TINTE"}));
            // Esc ends the picker alone: the row keeps NADEL, while TINTE stays added and LASER
            // stays deleted.
            app.Key(kbEsc);
          },
          [&] {
            EXPECT_EQ(RowText(1), "NADEL");
            app.Key(kbDown);
          },
          [&] {
            EXPECT_EQ(ShownNames(), Names({"NADEL", "TINTE"}));
            // The list opens on the row's NADEL, now entry 0, so one Down reaches TINTE.
            app.Key(kbDown);
            app.Key(kbAltO);
          },
          [&] {
            EXPECT_EQ(RowText(1), "TINTE");
            app.Key(kbAltO);
          }});
  EXPECT_EQ(PrinterAssign.Printer(1), "TINTE");
  ASSERT_NE(DriverNames.List, nullptr);
  EXPECT_EQ(DriverNames.List->Count(), 2);
  EXPECT_TRUE(DriverFileChanged);
}

TEST_F(PrinterAssignDialogTest, PickerFocusesTheRowsDriver) {
  MakeDriverFile({{"A", "", {}}, {"B", "", {}}, {"C", "", {}}});
  PrinterAssign.SetPrinter(1, "C");
  PrinterAssign.SetPrinter(2, "X");
  Assign({[&] { app.Key(kbDown); },
          [&] { app.Key(kbAltO); },  // C stays C
          [&] {
            EXPECT_EQ(RowText(1), "C");
            app.Key(kbTab);
            app.Key(kbDown);
          },
          [&] { app.Key(kbAltO); },  // X is not there: the first entry
          [&] {
            EXPECT_EQ(RowText(2), "A");
            app.Key(kbEsc);
          }});
}

TEST(PrinterAssignRecTest, PrintersAndStampStandAtTheirOffsets) {
  TPrinterAssignRec rec;
  rec.SetPrinter(2, "AB");
  // Printer n starts at (n - 1) * 41 with a length byte: printer 2 at 41, printer 9 at 328. The 45
  // characters are cut to 40, which is 28 in hex.
  rec.SetPrinter(9, std::string(45, 'Z'));
  rec.SetPrinter(0, "X");
  // Printer 10 would begin at 9 * 41 = 369, where the stamp stands; numbers outside 1 to 9 are
  // ignored.
  rec.SetPrinter(10, "X");
  rec.SetStamp(0x01020304);
  std::string bytes(rec.Bytes().begin(), rec.Bytes().end());
  EXPECT_EQ(ToHex(bytes.substr(41, 4)), "02 41 42 00");
  EXPECT_EQ(bytes.substr(328, 41), "\x28" + std::string(40, 'Z'));
  // The stamp is stored low byte first.
  EXPECT_EQ(ToHex(bytes.substr(369)), "04 03 02 01");
  EXPECT_EQ(bytes.substr(0, 41), std::string(41, '\0'));
  EXPECT_EQ(rec.Printer(2), "AB");
  EXPECT_EQ(rec.Printer(10), "");
}

}  // namespace
