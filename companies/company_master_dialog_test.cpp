/*
 * Checks the short name rules, the dialog's record and texts, and, in a running application, how
 * picking a municipality changes the stored company and the reference counts. The last test is a
 * script of Then steps that queue keys or commands, or look at what the earlier ones left. The
 * steps therefore depend on their order, and a new dialog or key press in between shifts the ones
 * that follow.
 */
#include "companies/company_master_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "common/program_commands.h"
#include "common/store_test_support.h"
#include "common/value_text.h"
#include "companies/company_commands.h"
#include "companies/company_store.h"
#include "companies/company_test_support.h"
#include "companies/short_name_validator.h"
#include "multipliers/multiplier_list_dialog.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/input_line.h"
#include "platform/tv/radio_buttons.h"
#include "shell/shell_test_support.h"

namespace {

using company_test::Top;
using shell_test::TestApp;

// Finds the field by type, as the dialog keeps no pointer to it. The first TValueText met is
// returned, or null when there is none.
TValueText* MunicipalityField(TGroup& d) {
  return dynamic_cast<TValueText*>(d.FirstThat([](TView* v) { return dynamic_cast<TValueText*>(v); }));
}

TEST(ShortNameValidatorTest, AdmitsOnlyWhatADirectoryNameMayHold) {
  TShortNameValidator v;
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"ACME", true},       {"a-1_@{}", true},   {"M\x81LLER", true},  {"\"#$%&'", true},
      {"", false},          {"A B", false},      {"A.B", false},       {"A/B", false},
      {"A\\B", false},      {"A*", false},       {"A?", false},        {"A:", false},
      {"~A", false},        {"!", false},        {"[x]", false},       {std::string("\x7f"), true},
  };
  for (const auto& c : cases) {
    // A copy, since the input check works on a string it may change.
    std::string typed = c.text;
    EXPECT_EQ(v.IsValid(c.text), c.valid) << c.text;
    // Empty text is refused as a finished name, but the check made during typing is not tried with
    // it.
    if (!c.text.empty()) {
      EXPECT_EQ(v.IsValidInput(typed, false), c.valid) << c.text;
    }
  }
}

class CompanyMasterDialogTest : public company_test::CompanyTest {
 protected:
  void MakeOpenCompany(const std::string& municipality) {
    TCompanyMasterRec rec;
    rec.SetShortName("ALPHA");
    rec.SetLine1("Alpha AG");
    // Holds the town from which the picker finds its starting entry when no municipality is set.
    rec.SetLine4("20095 Hamburg");
    rec.SetMunicipality(municipality);
    rec.SetAllowanceClass(TCompanyMasterRec::kAllowanceCorporation);
    WriteCompany(rec);
  }
};

TEST_F(CompanyMasterDialogTest, ConstructionGivesTheRecordLayoutAndTexts) {
  TestApp app(terminal_, Dir());
  app.Init();
  TCompanyMasterDialog d;
  // The controls' sizes must add up to the record: 9 for the short name, 4 * 31 for the lines, 31
  // for the municipality, 2 + 2 for the two button groups and 4 for the stamp make 172.
  EXPECT_EQ(d.DataSize(), TCompanyMasterRec::kSize);
  EXPECT_EQ(d.size, (TPoint{50, 22}));
  EXPECT_EQ(d.title, "Firmenstammdaten");
  TCompanyMasterRec rec;
  rec.SetShortName("X");
  rec.SetMunicipality("HAMBURG");
  rec.SetAllowanceClass(2);
  d.SetData(rec.Bytes().data());
  TCompanyMasterRec back;
  d.GetData(back.Bytes().data());
  EXPECT_EQ(back.ShortName(), "X");
  EXPECT_EQ(back.Municipality(), "HAMBURG");
  EXPECT_EQ(back.AllowanceClass(), 2);
  // The record passed in had no stamp set, so a value here comes from GetData.
  EXPECT_NE(back.LastChange(), 0u);  // stamped when taken
  // The first allowance item carries the section sign of the display code.
  auto* radio = dynamic_cast<TRadioButtons*>(
      d.FirstThat([](TView* v) { return dynamic_cast<TRadioButtons*>(v); }));
  ASSERT_NE(radio, nullptr);
  // The literal is split after \x15 because the digits 11 would otherwise be read as part of the
  // hex escape.
  EXPECT_EQ(radio->strings[0], "f\x81r Unternehmen i.S.d. \x15" "11,1,2 (7.500)");
  app.Done();
}

TEST_F(CompanyMasterDialogTest, PickerStartsAtTheTownAndCountsFollowTheMunicipality) {
  MakeOpenCompany("");
  TestApp app(terminal_, Dir());
  app.Init();
  AddMunicipality("BREMEN", 0);
  AddMunicipality("HAMBURG", 0);
  AddMunicipality("MUENCHEN", 0);
  ASSERT_TRUE(SwitchCompany("ALPHA"));
  auto openMaster = [&] { app.PutEvent(TEvent::Command(cmCompanyMaster)); };
  auto openPicker = [&] {
    auto* d = Top<TCompanyMasterDialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ShortNameLine->data, "ALPHA");
    app.Key(kbAltG);  // the municipality's label
    // With the field reached, Down opens the picker that the next step expects on top.
    app.Key(kbDown);
  };
  app.Then([&] { app.Key(kbEsc); })
      .Then(openMaster)
      .Then(openPicker)
      .Then([&] {
        auto* picker = Top<TMultiplierListDialog>();
        ASSERT_NE(picker, nullptr) << app.Screen();
        EXPECT_EQ(picker->FocusedName(), "HAMBURG");
        app.Key(kbEsc);  // cancelled: the field stays empty
      })
      .Then([&] {
        auto* d = Top<TCompanyMasterDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(MunicipalityField(*d)->text, "");
        // Alt+G is not needed again, because the focus is still on the municipality after the
        // cancelled pick.
        app.Key(kbDown);
      })
      .Then([&] { app.Key(kbEnter); })
      .Then([&] {
        auto* d = Top<TCompanyMasterDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(MunicipalityField(*d)->text, "HAMBURG");
        EXPECT_NE(app.Screen().find(" HAMBURG"), std::string::npos);
        // The Enter before this one took the entry in the picker; this one confirms the dialog
        // through its default button.
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(CurrentMaster.Municipality(), "HAMBURG");
        EXPECT_EQ(RefCount("HAMBURG"), 1);
        // Read back from the file, to show that OK stored the choice and did not just change
        // CurrentMaster.
        EXPECT_EQ(ReadMasterRecord("ALPHA")->Municipality(), "HAMBURG");
      })
      .Then(openMaster)
      .Then(openPicker)
      .Then([&] { app.Key(kbHome); })  // BREMEN
      .Then([&] { app.Key(kbEnter); })
      .Then([&] { app.Key(kbEnter); })
      .Then([&] {
        // The change moves one reference: HAMBURG goes from 1 to 0 and BREMEN from 0 to 1.
        EXPECT_EQ(RefCount("HAMBURG"), 0);
        EXPECT_EQ(RefCount("BREMEN"), 1);
        // OK without a change of municipality moves no count.
        app.PutEvent(TEvent::Command(cmCompanyMaster));
      })
      .Then([&] { app.Key(kbEnter); })
      .Then([&] {
        EXPECT_EQ(RefCount("BREMEN"), 1);
        EXPECT_EQ(RefCount("HAMBURG"), 0);
        // Ends the loop in Run below, so the test can finish.
        app.PutEvent(TEvent::Command(cmQuit));
      });
  app.Run();
  app.Done();
}

}  // namespace
