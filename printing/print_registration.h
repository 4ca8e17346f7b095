// The stream types of the print settings, the job header, the print dialog
// and the running-jobs window, registered together in their order.
#pragma once

// 1005, 1006, 3000, 3001; repeated calls do nothing.
void RegisterPrintJobTypes();
