#include "shell/stream_registration.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "common/cp_literal.h"
#include "common/keep_focus_list_box.h"
#include "common/stream_error.h"
#include "common/value_text.h"
#include "companies/company_line.h"
#include "companies/company_master.h"
#include "multipliers/list/multiplier_list.h"
#include "multipliers/list/multiplier_list_options.h"
#include "multipliers/multiplier_entry.h"
#include "platform/tv/button.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/string_list.h"
#include "printing/driver_def_dialog.h"
#include "printing/print_dialog.h"
#include "printing/print_jobs_dialog.h"
#include "printing/printer_driver.h"
#include "reports/report.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "shell/hint_status_line.h"
#include "shell/position_indicator.h"
#include "taxinput/tax_data_file.h"
#include "taxlaw/report/law2008_report.h"

namespace {

// Stored desktops and data files of earlier versions name the program's
// classes by these numbers: each must be stored under its own and read back
// as the same class.
TEST(StreamRegistrationTest, ProgramTypesKeepTheirStreamIds) {
  RegisterTarvoTypes();
  TStreamErrorsOff off;  // the hint line below has no HINT.RES to read
  struct Case {
    uint16_t id;
    std::unique_ptr<TObject> object;
  };
  std::vector<Case> cases;
  cases.push_back({31, std::make_unique<TDeskTop>(TRect(0, 1, 80, 24))});
  cases.push_back({992, std::make_unique<TPositionIndicator>(TRect(2, 5, 20, 6))});
  cases.push_back({3125, std::make_unique<TEarningsHolder>()});
  cases.push_back({3005, std::make_unique<TCompanyMaster>()});
  cases.push_back({3200, std::make_unique<TMultiplierEntry>()});
  cases.push_back({2099, std::make_unique<THintStatusLine>(TRect(0, 24, 80, 25), nullptr,
                                                          "/nonexistent-dir/HINT.RES")});
  cases.push_back({3015, std::make_unique<TCapitalHolder>()});
  cases.push_back({3111, std::make_unique<TCompanyLine>(TRect(0, 0, 80, 23))});
  cases.push_back({1600, std::make_unique<TValueText>(TRect(0, 0, 20, 1), "x", 20)});
  cases.push_back({1610, std::make_unique<TKeepFocusListBox>(TRect(0, 0, 20, 5), 1, nullptr)});
  cases.push_back({1503, std::make_unique<TPrinterDriver>()});
  cases.push_back({1310, std::make_unique<TReport>(rdScreen)});
  cases.push_back({3202, std::make_unique<TMultiplierListOptionsHolder>()});
  cases.push_back({3203, std::make_unique<TMultiplierList>(rdScreen)});
  cases.push_back({1300, std::make_unique<TReportView>(TRect(1, 1, 79, 22), nullptr, nullptr,
                                                       std::make_unique<TReport>(rdScreen))});
  cases.push_back({1301, std::make_unique<TReportWindow>(TRect(0, 0, 80, 23), 1,
                                                         std::make_unique<TReport>(rdScreen))});
  cases.push_back({4008, std::make_unique<TLaw2008Report>(rdScreen)});
  for (const Case& c : cases) {
    const TObject& obj = *c.object;
    EXPECT_EQ(RegisteredTypeId(obj), c.id) << typeid(obj).name();
    TMemoryStream s;
    s.Put(&obj);
    ASSERT_EQ(s.Status, stOk) << c.id;
    s.Seek(0);
    EXPECT_EQ(s.ReadU16(), c.id);
    s.Seek(0);
    std::unique_ptr<TObject> back = s.Get();
    ASSERT_NE(back, nullptr) << c.id;
    EXPECT_EQ(typeid(*back), typeid(obj)) << c.id;
    EXPECT_EQ(s.GetPos(), s.GetSize()) << c.id;
  }
}

// The definitions dialog is stored under its number and read back whole:
// the same controls in the same order, its guarded buttons as plain ones.
TEST(StreamRegistrationTest, DriverDefinitionsDialogStoresAndLoads) {
  RegisterTarvoTypes();
  TDriverRec rec;
  rec.SetName("Büro 2"_cp);
  rec.SetWidth("132");
  rec.SetCharSet(1);
  rec.SetSequence(dsInit, "27 64");
  rec.SetFontSequenceText(10, "27 77");
  rec.SetFontName(10, "Elite");
  TDriverDefDialog dialog(true);
  dialog.SetData(rec.Bytes().data());
  TMemoryStream s;
  s.Put(&dialog);
  ASSERT_EQ(s.Status, stOk);
  s.Seek(0);
  EXPECT_EQ(s.ReadU16(), TDriverDefDialog::kStreamType);
  s.Seek(0);
  std::unique_ptr<TDriverDefDialog> back = s.GetAs<TDriverDefDialog>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(s.GetPos(), s.GetSize());
  ASSERT_EQ(back->DataSize(), TDriverRec::kSize);
  TDriverRec read;
  back->GetData(read.Bytes().data());
  EXPECT_EQ(read, rec);
  int buttons = 0;
  back->ForEach([&](TView* v) { buttons += typeid(*v) == typeid(TButton); });
  EXPECT_EQ(buttons, 2);
}

// The print dialog holds the driver and font pickers and the jobs window
// its status lines, views without a stream type: storing either fails as
// a whole, so a desktop with one on it is not written (the jobs window
// closes before the desktop is stored).
TEST(StreamRegistrationTest, PrintDialogAndJobsWindowAreRefusedByTheStream) {
  RegisterTarvoTypes();
  TStreamErrorsOff off;
  std::vector<std::unique_ptr<TDialog>> dialogs;
  dialogs.push_back(MakePrintDialog());
  dialogs.push_back(std::make_unique<TPrintJobsDialog>());
  for (const auto& d : dialogs) {
    TMemoryStream s;
    s.Put(d.get());
    EXPECT_EQ(s.Status, stPutError) << RegisteredTypeId(*d);
  }
}

// The text table is a string list: type 52 must be readable.
TEST(StreamRegistrationTest, StringListsCanBeRead) {
  RegisterTarvoTypes();
  TMemoryStream s;
  {
    TStrListMaker maker;
    maker.Put(7, "sieben");
    s.Put(&maker);
  }
  s.Seek(0);
  std::unique_ptr<TStringList> list = s.GetAs<TStringList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Get(7), "sieben");
}

}  // namespace
