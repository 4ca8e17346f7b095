/*
 * Builds the print dialog, checks its entries and runs it on the global PrintSettings record. The
 * order in which the constructor inserts the input views is also the order of their data in that
 * record and, for the number fields, of TPrintField. On "~O~k" Valid reads the views into a local
 * record and lets PrintSettingsProblem judge it, so the global settings change only after the
 * dialog has accepted them. Both constructors compute the port mask, so the equipment and the
 * mouse must be known before a dialog is made.
 */
#include "printing/print_dialog.h"

#include "common/cp_literal.h"
#include "common/german_message_box.h"
#include "common/guarded_button.h"
#include "common/hardware_helpers.h"
#include "common/value_text.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/validator.h"
#include "printing/driver_file.h"
#include "printing/print_port.h"
#include "printing/print_settings.h"
#include "printing/printer_choice_buttons.h"

namespace {

// Three digits and no sign: a field holds nothing or a number from 0 to 999.
void InsertNumberField(TDialog& d, int y, const char* label) {
  auto* line = d.Insert(std::make_unique<TInputLine>(
      TRect(18, y, 23, y + 1), 3, std::make_unique<TFilterValidator>("0123456789")));
  d.Insert(std::make_unique<TLabel>(TRect(2, y, 18, y + 1), label, line));
}

// The number fields in insertion order.
std::vector<TInputLine*> NumberFields(TDialog& d) {
  // The position in the result equals the TPrintField value, which Valid uses as an index.
  std::vector<TInputLine*> fields;
  d.ForEach([&](TView* v) {  // front to back: the last inserted first
    if (auto* line = dynamic_cast<TInputLine*>(v)) fields.insert(fields.begin(), line);
  });
  return fields;
}

}  // namespace

// Returns the first problem found, so a second one shows up only at the next "~O~k". With 5 to 0
// the last page is reported, not the range.
std::optional<TPrintSettingsProblem> PrintSettingsProblem(const TPrintSettingsRec& rec) {
  // An empty field sets no limit on its side, so only two numbers compare.
  // Pages are counted from 1: a last page of 0 prints none either.
  if (!rec.ToPage().empty() && PrintToPage(rec) < 1)
    return TPrintSettingsProblem{"Die Seite \"Bis\" muss mindestens 1 sein:\n"
                                 "so würde keine Seite gedruckt."_cp,
                                 TPrintField::ToPage, true};
  // 5 to 2 is refused; 5 to 5 passes and means one page.
  if (!rec.FromPage().empty() && !rec.ToPage().empty() && PrintFromPage(rec) > PrintToPage(rec))
    return TPrintSettingsProblem{"Die Seite \"Von\" liegt hinter der Seite \"Bis\":\n"
                                 "so würde keine Seite gedruckt."_cp,
                                 TPrintField::FromPage, true};
  // The limit is 255 - 72 = 183: a margin of 183 passes, 184 is refused.
  if (PrintLeftMargin(rec) > kMaxLeftMargin)
    return TPrintSettingsProblem{"Der linke Rand darf höchstens "_cp +
                                     std::to_string(kMaxLeftMargin) +
                                     " Zeichen breit sein, sonst fehlt der Text der Zeilen."_cp,
                                 TPrintField::LeftMargin, true};
  // An empty field counts as one copy, so this needs a typed 0. Coming last, the question is asked
  // only about settings that are otherwise accepted.
  if (PrintCopies(rec) == 0)
    return TPrintSettingsProblem{"Bei 0 Kopien wird nichts gedruckt.\nTrotzdem übernehmen?"_cp,
                                 TPrintField::Copies, false};
  return std::nullopt;
}

bool TPrintDialog::Valid(uint16_t command) {
  if (command != cmOK) return TDialog::Valid(command);
  const std::vector<TInputLine*> fields = NumberFields(*this);
  // The problem's field indexes this list below, so the check runs only with all four fields
  // present.
  if (fields.size() == 4) {
    // The settings as the fields hold them now, the rest of the record as it is.
    TPrintSettingsRec rec;
    GetData(rec.Bytes().data());
    if (const auto problem = PrintSettingsProblem(rec)) {
      // Stays false for a refused setting; a confirmation counts only when answered with cmYes.
      bool taken = false;
      if (problem->refused)
        GermanMessageBox(problem->text, gmError | gmOKButton);
      else
        taken = GermanMessageBox(problem->text, gmConfirmation | gmNoButton | gmYesButton) == cmYes;
      if (!taken) {
        fields[static_cast<std::size_t>(problem->field)]->Select();
        return false;
      }
    }
  }
  return TDialog::Valid(command);
}

TPrintDialog::TPrintDialog() : TDialog(TRect(0, 0, 51, 18), "DRUCKEN") {
  options |= ofCentered;
  InsertNumberField(*this, 2, "~V~on Seite........");
  InsertNumberField(*this, 3, "~B~is Seite........");
  InsertNumberField(*this, 4, "~K~opien...........");
  InsertNumberField(*this, 5, "Linker ~R~and......");

  // The item number is both the stored port and the bit in enableMask that UpdatePortMask sets.
  PortButtons = Insert(std::make_unique<TRadioButtons>(
      TRect(28, 3, 48, 6),
      std::vector<std::string>{"~L~PT1", "L~P~T2", "LP~T~3", "COM~1~", "COM~2~"}));
  Insert(std::make_unique<TLabel>(TRect(27, 2, 48, 3), "Druckkanal", PortButtons));

  auto* feed = Insert(std::make_unique<TRadioButtons>(
      TRect(18, 7, 48, 8), std::vector<std::string>{"~m~anuell", "a~u~tomatisch"}));
  Insert(std::make_unique<TLabel>(TRect(2, 7, 16, 8), "Papiereinzug", feed));

  auto* driver = Insert(std::make_unique<TValueText>(TRect(3, 10, 45, 11), "", 40));
  Insert(std::make_unique<TPrinterChoiceButton>(TRect(45, 10, 48, 11), driver));
  Insert(std::make_unique<TLabel>(TRect(2, 9, 20, 10), "~D~rucker-Treiber", driver));

  auto* font = Insert(std::make_unique<TValueText>(TRect(17, 12, 45, 13), "", 20));
  // The font button also gets the driver field, since the fonts to choose from belong to a driver.
  Insert(std::make_unique<TFontChoiceButton>(TRect(45, 12, 48, 13), font, driver));
  Insert(std::make_unique<TLabel>(TRect(2, 12, 16, 13), "~S~chriftart", font));

  Insert(std::make_unique<TGuardedButton>(TRect(3, 15, 14, 17), "~O~k", cmOK, bfDefault));
  Insert(std::make_unique<TGuardedButton>(TRect(16, 15, 27, 17), "~A~bbruch", cmCancel, bfNormal));
  SelectNext(false);
  UpdatePortMask(*this);
}

TPrintDialog::TPrintDialog(TStream& s) : TDialog(s) {
  // The base class has to load the subviews first, because the pointer refers to one of them;
  // Store writes in the same order.
  GetSubViewPtr(s, PortButtons);
  UpdatePortMask(*this);
}

void TPrintDialog::Store(TStream& s) const {
  TDialog::Store(s);
  PutSubViewPtr(s, PortButtons);
}

std::unique_ptr<TPrintDialog> MakePrintDialog() { return std::make_unique<TPrintDialog>(); }

// LPT1 to LPT3 are bits 0 to 2, COM1 and COM2 bits 3 and 4. With one parallel port, two serial
// ports and the mouse on COM1 (0) the mask is 1 + 16 = 0b10001. The chosen port is left alone,
// even if its bit is now off.
void UpdatePortMask(TPrintDialog& dialog) {
  if (!dialog.PortButtons) return;
  const uint8_t mouse = MousePort();
  uint32_t mask = 0;
  for (int i = 0; i < 3; ++i)
    if (ParallelPortCount > i) mask |= 1u << i;
  if (SerialPortCount >= 1 && mouse != 0) mask |= 1u << 3;
  if (SerialPortCount >= 2 && mouse != 1) mask |= 1u << 4;
  dialog.PortButtons->enableMask = mask;
  dialog.PortButtons->DrawView();
}

bool ExecPrintDialog() {
  if (!DriverFile || !TProgram::application) return false;
  return TProgram::application->ExecuteDialog(MakePrintDialog(), PrintSettings.Bytes().data()) ==
         cmOK;
}

void RegisterPrintDialog() {
  // The static is initialised on the first call only, which keeps the type from being registered
  // twice.
  static const bool done = RegisterType(MakeStreamRec<TPrintDialog>(TPrintDialog::kStreamType));
  (void)done;
}
