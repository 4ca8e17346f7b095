/*
 * Builds the printer assignment dialog and runs it modally on a copy of the block. Each row ties a
 * text field to the pick button and the label beside it, both of which take the field's pointer.
 * The copy's bytes go into the dialog and are written back to the block on OK.
 */
#include "printing/printer_assign_dialog.h"

#include <memory>
#include <string>

#include "common/change_stamp.h"
#include "common/guarded_button.h"
#include "common/value_text.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "printing/driver_pick_button.h"
#include "printing/printer_assign.h"

TPrinterAssignDialog::TPrinterAssignDialog() : TDialog(TRect(0, 0, 63, 16), "Drucker-Zuordnung") {
  options |= ofCentered;
  helpCtx = hcPrinterAssignDialog;
  // Insertion order has to follow the record: nine 41-byte strings, then the 4-byte stamp at 369.
  for (int n = 1; n <= TPrinterAssignRec::kPrinters; ++n) {
    const int y = n + 1;
    auto* field = Insert(std::make_unique<TValueText>(
        TRect(15, y, 57, y + 1), std::string(),
        static_cast<int16_t>(TPrinterAssignRec::kDriverKeyMax)));
    Insert(std::make_unique<TDriverPickButton>(TRect(57, y, 60, y + 1), field));
    Insert(std::make_unique<TLabel>(TRect(2, y, 15, y + 1),
                                    "~" + std::to_string(n) + "~. Drucker", field));
  }
  InsertChangeStamp(63, 16, *this);
  Insert(std::make_unique<TGuardedButton>(TRect(3, 13, 13, 15), "~O~k", cmOK, bfNormal));
  Insert(std::make_unique<TGuardedButton>(TRect(14, 13, 25, 15), "~A~bbruch", cmCancel, bfNormal));
  SelectNext(false);
}

void ExecPrinterAssign() {
  // Without an application no dialog can run, and the block stays as it is.
  if (!TProgram::application) return;
  TPrinterAssignRec data = PrinterAssign;
  if (TProgram::application->ExecuteDialog(std::make_unique<TPrinterAssignDialog>(),
                                           data.Bytes().data()) == cmOK)
    PrinterAssign = data;
}
