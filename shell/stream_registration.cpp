#include "shell/stream_registration.h"

#include "common/guarded_button.h"
#include "common/keep_focus_list_box.h"
#include "common/value_text.h"
#include "companies/company_line.h"
#include "companies/company_master.h"
#include "multipliers/list/multiplier_list_command.h"
#include "multipliers/multiplier_entry.h"
#include "platform/tv/collection.h"
#include "platform/tv/stream_registration.h"
#include "platform/tv/string_list.h"
#include "printing/driver_def_dialog.h"
#include "printing/print_registration.h"
#include "reports/report.h"
#include "shell/hint_status_line.h"
#include "shell/position_indicator.h"
#include "taxcalc/report/tax_report.h"
#include "taxinput/tax_data_file.h"
#include "taxlaw/report/law2008_report.h"

// The order is that of the program's table; a group whose classes are not
// built yet keeps its place and is registered there when they come.
void RegisterTarvoTypes() {
  //  1: 30, 31    background, desktop
  RegisterApp();
  //  2: 992       TPositionIndicator
  RegisterPositionIndicator();
  //  3: 10-20, 27 dialog controls
  RegisterDialogs();
  //  4: 70-74     editor views (the framework has no editor)
  //  5: 40-43     menu views
  RegisterMenus();
  //  6: 50, 51, 69 collections
  RegisterCollections();
  //  7: 80-83     validators
  RegisterValidators();
  //  8: 1-7       basic views
  RegisterViews();
  //  9: 3025, 3479 tax report options, tax report document
  RegisterTaxReport();
  // 10: 3125      trade earnings record
  RegisterType(MakeStreamRec<TEarningsHolder>(TEarningsHolder::kStreamType));
  // 11: 3005      TCompanyMaster
  RegisterCompanyMaster();
  // 12: 3200, 3202, 3203 multiplier entry, list options, list document
  RegisterMultiplierEntry();
  RegisterMultiplierList();
  // 13: 2099      THintStatusLine
  RegisterHintStatusLine();
  // 14: 3015      trade capital record
  RegisterType(MakeStreamRec<TCapitalHolder>(TCapitalHolder::kStreamType));
  // 15: 1310, 1300, 1301 report document, view, window
  RegisterReports();
  // 16: 3111      TCompanyLine
  RegisterCompanyLine();
  // 17: 1600, 1610 TValueText, TKeepFocusListBox
  RegisterValueText();
  RegisterKeepFocusListBox();
  // (no number) TGuardedButton, written as the button it is
  RegisterGuardedButton();
  // 18: 1503, 1501 TPrinterDriver, TDriverDefDialog
  RegisterDriverTypes();
  // 19: 1005, 1006, 3000, 3001 print options, job header, print dialog, jobs window
  RegisterPrintJobTypes();
  // 20: 52        TStringList
  RegisterStringLists();
  // After the table: 4008, the report under the law from 2008
  RegisterLaw2008Report();
}
