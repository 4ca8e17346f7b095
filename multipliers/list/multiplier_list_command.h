// The menu command "~H~ebesatz-Liste": the list options, then the list on
// the screen, the printer or in a text file.
#pragma once

// Needs at least one multiplier; more than 30000 bytes of free memory. The
// confirmed options stay even when the output is then abandoned.
void MultiplierListCommand();

// Registers 3202 and 3203; repeated calls do nothing.
void RegisterMultiplierList();
