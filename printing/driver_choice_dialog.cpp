/*
 * Centres the dialog and leaves its controls to InsertChooserParts: a 42-column list and a
 * non-default OK button.
 */
#include "printing/driver_choice_dialog.h"

#include "platform/tv/button.h"
#include "printing/chooser_parts.h"

TDriverChoiceDialog::TDriverChoiceDialog() : TDialog(TRect(0, 0, 49, 17), "Drucker-Treiber") {
  options |= ofCentered;
  helpCtx = hcDriverChoiceDialog;
  InsertChooserParts(*this, 45, TRect(2, 2, 48, 3), "~D~ruckerbezeichnung", bfNormal);
}
