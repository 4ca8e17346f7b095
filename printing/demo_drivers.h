// The driver definitions a new installation starts with, one per printer
// language the offices have: 9-pin and 24-pin dot matrix, a laser printer,
// and plain text without any control bytes.
#pragma once

#include <vector>

#include "printing/printer_driver.h"

// The definitions, each with its Name set.
std::vector<TDriverRec> DemoDrivers();
// The definition printer 1 is bound to.
inline constexpr const char* kDemoPlainTextDriver = "Nur Text";

// Creates TARVODR.DRV in the program directory with the demo definitions and
// binds printer 1 in PrinterAssign to the plain-text one. False (and nothing
// written) when the file exists already or cannot be made.
bool WriteDemoDriverFile();
