// The print dialog "DRUCKEN": pages, copies, left margin, port, paper feed,
// driver and font for the next printed report. Its data record is the
// program's print settings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/tv/dialog.h"
#include "printing/print_settings.h"

class TRadioButtons;

// A printed line is cut after this many characters, left margin included.
inline constexpr int kPrintedLineMax = 255;
// The width of the printed reports' lines; a wider margin cuts them.
inline constexpr int kReportLineWidth = 72;
inline constexpr int kMaxLeftMargin = kPrintedLineMax - kReportLineWidth;

// The number fields of the dialog, in insertion order.
enum class TPrintField { FromPage, ToPage, Copies, LeftMargin };
// Settings that the dialog does not take as they are: a last page of 0, a
// page range whose start lies after its end and a margin that cuts the
// report's lines are refused; no copies at all ask for a confirmation.
struct TPrintSettingsProblem {
  std::string text;
  TPrintField field;
  bool refused;  // false: only the user's confirmation is asked for
};
std::optional<TPrintSettingsProblem> PrintSettingsProblem(const TPrintSettingsRec& rec);

class TPrintDialog : public TDialog {
 public:
  static constexpr uint16_t kStreamType = 3000;

  TPrintDialog();
  explicit TPrintDialog(TStream& s);
  void Store(TStream& s) const;

  // "~O~k" with settings that would print nothing or a cut report says why
  // and focuses the field.
  bool Valid(uint16_t command) override;

  // The port choices, which only ports that exist may take.
  TRadioButtons* PortButtons = nullptr;
};

std::unique_ptr<TPrintDialog> MakePrintDialog();
// Enables exactly the ports the BIOS reports, less the serial mouse's port.
void UpdatePortMask(TPrintDialog& dialog);

// False at once without a driver file; otherwise the dialog on the print
// settings, true for "~O~k" (the settings then hold the new choices).
bool ExecPrintDialog();

// Registers 3000; repeated calls do nothing.
void RegisterPrintDialog();
