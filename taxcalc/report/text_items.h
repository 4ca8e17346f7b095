// The items of a cluster from consecutive keys of the text table, first to
// last, as both report options dialogs build their buttons.
//
//   TRadioButtons(bounds, TextItems(906, 908));
#pragma once

#include <string>
#include <vector>

std::vector<std::string> TextItems(int first, int last);
