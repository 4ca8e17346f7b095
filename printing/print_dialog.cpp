#include "printing/print_dialog.h"

#include "common/cp_literal.h"

// Placeholder bodies; the dialog proper follows.
TPrintDialog::TPrintDialog() : TDialog(TRect(0, 0, 51, 18), "DRUCKEN") {}
TPrintDialog::TPrintDialog(TStream& s) : TDialog(s) {}
void TPrintDialog::Store(TStream& s) const { TDialog::Store(s); }
std::unique_ptr<TPrintDialog> MakePrintDialog() { return std::make_unique<TPrintDialog>(); }
void UpdatePortMask(TPrintDialog&) {}
bool ExecPrintDialog() { return false; }
void RegisterPrintDialog() {}
