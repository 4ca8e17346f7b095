// The controls both choosers of the print dialog consist of: a one-column
// list from (3,3) to (listRight,12) with its bar right of it, the label
// naming it, and "~O~k" and "~A~bbruch" on rows 14 and 15.
#pragma once

#include <cstdint>
#include <string>

class TDialog;
struct TRect;

void InsertChooserParts(TDialog& dialog, int listRight, const TRect& labelBounds,
                        std::string label, uint8_t okFlags);
