// The multiplier maintenance command (cmMultipliers): the list dialog from
// the menu, run without a record; every change is stored as it is made.
#pragma once

void ExecMultiplierMaintenance();
