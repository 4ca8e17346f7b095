// The menu commands of the tax inputs: each runs its entry dialog on the
// program-wide record of the open company, offering the company selection
// first when none is open.
#pragma once

// cmTradeEarnings (F6).
void CmTradeEarnings();
// cmTradeCapital (F5).
void CmTradeCapital();
