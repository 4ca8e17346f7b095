// The driver definitions a new installation starts with, one per printer
// language the offices have: 9-pin and 24-pin dot matrix, a laser printer,
// plain text without any control bytes, and the same plain text for a port
// that makes PDF files.
#pragma once

#include <vector>

#include "printing/printer_driver.h"

// The definitions, each with its Name set.
std::vector<TDriverRec> DemoDrivers();
// The definitions printers 1 and 2 are bound to.
inline constexpr const char* kDemoPlainTextDriver = "Nur Text";
inline constexpr const char* kDemoPdfDriver = "PDF";

// Creates TARVODR.DRV in the program directory with the demo definitions and
// binds printer 1 in PrinterAssign to the plain-text one, printer 2 to the
// PDF one. False (and nothing written) when the file exists already or
// cannot be made.
bool WriteDemoDriverFile();
