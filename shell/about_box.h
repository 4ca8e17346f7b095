// The About box: the emblem, the program's name and version.
#pragma once

#include <memory>

#include "platform/tv/view.h"

// protectedMode chooses the mode word of the version line ("Real" or
// "Protected"); the program always shows "Real".
std::unique_ptr<TView> MakeAboutBox(bool protectedMode);
