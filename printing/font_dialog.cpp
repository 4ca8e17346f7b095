/*
 * Builds an untitled, centred dialog and leaves its controls to InsertChooserParts.
 */
#include "printing/font_dialog.h"

#include "platform/tv/button.h"
#include "printing/chooser_parts.h"

TFontDialog::TFontDialog() : TDialog(TRect(0, 0, 29, 17), std::string()) {
  options |= ofCentered;
  helpCtx = hcFontDialog;
  InsertChooserParts(*this, 25, TRect(2, 2, 28, 3), "~S~chriftarten", bfDefault);
}
