// The printer assignment: nine printers, each bound by name to a driver
// definition, kept as the 373-byte printer block of TARVOPG.CFG. The block
// lives with the settings file, which reads and writes it; this is the
// printing code's view of it.
#pragma once

#include "settings/settings_file.h"

using TPrinterAssignRec = TPrinterAssignBlock;

// The program-wide instance; the assignment dialog changes it only on "~O~k".
inline TPrinterAssignRec& PrinterAssign = PrinterAssignBlock;

// Menu command cmPrinterAssign: the assignment dialog on PrinterAssign.
void ExecPrinterAssign();
