/*
 * Runs the printer and font choosers inside a small print dialog built for the tests and checks
 * fields, messages and the command that closed it. RunChoice presets the two fields, opens the
 * dialog and plays the steps, while the fixture keeps a pointer to the dialog and its closing
 * command. Lists and error messages appear on top of that dialog, so a step presses keys and a
 * following one checks what has come up.
 */
#include "printing/printer_choice_buttons.h"

#include <filesystem>
#include <memory>

#include "common/cp_literal.h"
#include "common/guarded_button.h"
#include "common/value_text.h"
#include "platform/tv/dialog.h"
#include "printing/driver_test_support.h"
#include "printing/printer_assign.h"

namespace {

using driver_test::DriverDialogTest;

// The driver and font rows of the print dialog, and its OK.
class ChoiceDialog : public TDialog {
 public:
  // The fields go in before the buttons that take their pointers, and the font button gets both,
  // since it needs the driver to list fonts.
  ChoiceDialog() : TDialog(TRect(0, 0, 51, 10), "DRUCKEN") {
    options |= ofCentered;
    driver = Insert(std::make_unique<TValueText>(TRect(3, 2, 45, 3), std::string(), 40));
    driverButton = Insert(std::make_unique<TPrinterChoiceButton>(TRect(45, 2, 48, 3), driver));
    font = Insert(std::make_unique<TValueText>(TRect(17, 4, 45, 5), std::string(), 20));
    Insert(std::make_unique<TFontChoiceButton>(TRect(45, 4, 48, 5), font, driver));
    Insert(std::make_unique<TGuardedButton>(TRect(3, 7, 14, 9), "~O~k", cmOK, bfDefault));
    SelectNext(false);
  }
  // These views belong to the dialog; the pointers are valid as long as it exists.
  TValueText* driver;
  TValueText* font;
  TPrinterChoiceButton* driverButton;
};

class ChoiceButtonsTest : public DriverDialogTest {
 protected:
  void SetUp() override {
    DriverDialogTest::SetUp();
    PrinterAssign.SetDefaults();
  }
  // Runs the dialog with the fields preset; leaves it open for the steps.
  void RunChoice(const std::string& driverText, const std::string& fontText,
                 const std::vector<std::function<void()>>& steps) {
    Run(
        [&, driverText, fontText] {
          auto d = std::make_unique<ChoiceDialog>();
          dialog = d.get();
          d->driver->SetText(driverText);
          d->font->SetText(fontText);
          // Ownership passes to ExecuteDialog, so the steps read the dialog while it is open and
          // the tests use result afterwards.
          result = app.ExecuteDialog(std::move(d), nullptr);
        },
        steps);
  }
  void FocusFont() { dialog->font->Focus(); }

  ChoiceDialog* dialog = nullptr;
  uint16_t result = 0;
};

TEST_F(ChoiceButtonsTest, PrinterChooserListsEachAssignedDriverOnceInByteOrder) {
  MakeDriverFile({{"Laser", "", {}}, {"Nadel", "", {}}});
  // NADEL is bound twice but listed once, and LASER comes first although printer 2 holds it.
  PrinterAssign.SetPrinter(1, "NADEL");
  PrinterAssign.SetPrinter(2, "LASER");
  PrinterAssign.SetPrinter(3, "NADEL");
  RunChoice("NADEL", "Pica",
            {[&] { app.Key(kbDown); },
             [&] {
               EXPECT_EQ(ShownNames(), Names({"LASER", "NADEL"}));
               app.Key(kbAltO);  // NADEL was focused: nothing changes
             },
             [&] {
               EXPECT_EQ(dialog->driver->text, "NADEL");
               EXPECT_EQ(dialog->font->text, "Pica");
               app.Key(kbDown);
             },
             [&] {
               app.Key(kbUp);
               app.Key(kbAltO);
             },
             [&] {
               // Another driver: the font is gone with it.
               EXPECT_EQ(dialog->driver->text, "LASER");
               EXPECT_EQ(dialog->font->text, "");
               app.Key(kbEsc);
             }});
}

TEST_F(ChoiceButtonsTest, ChoosersExplainWhyTheyCannotOpen) {
  MakeDriverFile({{"Laser", "", {}}});
  // The first case opens the printer chooser, the others the font chooser, whose field has to be
  // focused first.
  const struct {
    const char* driver;
    bool fromFont;
    std::string message;
  } cases[] = {
      {"", false, "Es wurden noch keine Drucker zugeordnet!"},
      {"", true, "Bitte erst Drucker-Treiber auswählen!"_cp},
      {"WEG", true, "Drucker-Treiber nicht gefunden!"},
  };
  for (const auto& c : cases) {
    // Stays false when the step that looks for the message is not reached.
    bool shown = false;
    RunChoice(c.driver, "",
              {[&] {
                 if (c.fromFont) FocusFont();
                 app.Key(kbDown);
               },
               [&] {
                 shown = Shows(c.message);
                 app.Key(kbEnter);
               },
               [&] { app.Key(kbEsc); }});
    EXPECT_TRUE(shown) << c.message;
  }
}

TEST_F(ChoiceButtonsTest, OkNeedsADriverThatIsInTheFileButCancelAlwaysLeaves) {
  MakeDriverFile({{"Laser", "", {}}});
  const struct {
    const char* driver;
    const char* message;  // nullptr: the dialog closes with OK
  } cases[] = {
      {"", "Die Auswahl eines Drucker-Treibers ist"},  // "... erforderlich!" wraps
      {"WEG", "Drucker-Treiber nicht gefunden!"},
      {"LASER", nullptr},
  };
  for (const auto& c : cases) {
    bool shown = false;
    RunChoice(c.driver, "",
              {[&] {
                 EXPECT_TRUE(dialog->driverButton->Valid(cmCancel));
                 EXPECT_TRUE(dialog->driverButton->Valid(cmValid));
                 app.Key(kbAltO);
               },
               [&] {
                 // LASER has already closed the dialog with OK, so nothing is left to check here.
                 if (!c.message) return;
                 shown = Shows(c.message);
                 app.Key(kbEnter);
               },
               [&] {
                 if (!c.message) return;
                 // The driver field has the focus for the correction.
                 EXPECT_TRUE(dialog->driver->GetState(sfFocused));
                 app.Key(kbEsc);
               }});
    // The refused cases end through the Esc of the last step, hence cmCancel.
    EXPECT_EQ(result, c.message ? cmCancel : cmOK) << c.driver;
    if (c.message) {
      EXPECT_TRUE(shown) << c.message;
    }
  }
}

TEST_F(ChoiceButtonsTest, FontChooserOffersDraftAndTheNamedSlots) {
  // With no named slot, letter quality is offered if its sequence is set. In the third case slot 1
  // repeats the draft name, slot 2 is empty and Pica comes twice, which leaves three names in byte
  // order and no Schönschrift despite "27 120 1".
  const struct {
    driver_test::Definition def;
    std::vector<std::string> offered;
  } cases[] = {
      {{"Nadel", "27 120 1", {}}, {"Schnellschrift/Draft", "Schönschrift"_cp}},
      {{"Nadel", "", {}}, {"Schnellschrift/Draft"}},
      {{"Nadel", "27 120 1", {"Schnellschrift/Draft", "", "Pica", "Elite", "Pica"}},
       {"Elite", "Pica", "Schnellschrift/Draft"}},
  };
  for (const auto& c : cases) {
    MakeDriverFile({c.def});
    std::vector<std::string> offered;
    RunChoice("NADEL", "",
              {[&] {
                 FocusFont();
                 app.Key(kbDown);
               },
               [&] {
                 offered = ShownNames();
                 app.Key(kbDown);
                 app.Key(kbEnter);  // OK is the default here
               },
               [&] { app.Key(kbEsc); }});
    EXPECT_EQ(offered, c.offered);
    // The next case writes its own definition of the driver, so the file has to be closed and
    // removed first.
    CloseDriverFile();
    std::filesystem::remove(dir.Path("TARVODR.DRV"));
  }
}

TEST_F(ChoiceButtonsTest, ChosenFontIsPutIntoTheField) {
  // Elite sorts before Pica and the draft font, so it is entry 0 and Enter takes it although it
  // stands in slot 2.
  MakeDriverFile({{"Nadel", "", {"Pica", "Elite"}}});
  std::string font;
  RunChoice("NADEL", "",
            {[&] {
               FocusFont();
               app.Key(kbDown);
             },
             [&] { app.Key(kbEnter); },
             [&] {
               // Copied out while the dialog still exists.
               font = dialog->font->text;
               app.Key(kbEsc);
             }});
  EXPECT_EQ(font, "Elite");
}

}  // namespace
