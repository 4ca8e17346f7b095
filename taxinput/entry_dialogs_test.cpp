// The trade earnings and trade capital dialogs, driven headless through the
// real dialogs on the program-wide records, with the built text table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/amount_input_line.h"
#include "common/file_helpers.h"
#include "common/store_hooks.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/scripted_app.h"
#include "platform/tv/string_list.h"
#include "platform/tv/string_list_file_for_test.h"
#include "taxinput/amount_group_dialog.h"
#include "taxinput/capital_dialog.h"
#include "taxinput/earnings_dialog.h"
#include "taxinput/group_sum_text.h"
#include "taxinput/tax_data_file.h"

namespace {

// The environment variable wins over the path compiled in, so the tests can run against another
// build directory.
std::string BinaryDir() {
  const char* dir = std::getenv("TARVO_BINARY_DIR");
  return dir ? dir : TARVO_BINARY_DIR;
}

class EntryDialogsTest : public ::testing::Test {
 protected:
  // Loads the text table once for the whole suite. The hook captures nothing and reads the static
  // list_, which is why the table lives in static members and not in the fixture object.
  static void SetUpTestSuite() {
    texts_ = new TStringListFileForTest(BinaryDir() + "/res/TARVOPG.RES", "STRINGS");
    list_ = texts_->list.get();
    store_hooks::Text = [](int key) {
      return list_ ? list_->Get(static_cast<uint16_t>(key)) : std::string();
    };
  }
  static void TearDownTestSuite() {
    // The hook goes before the table: texts_ owns the list that the hook reads.
    store_hooks::Text = nullptr;
    list_ = nullptr;
    delete texts_;
    texts_ = nullptr;
  }

  void SetUp() override {
    // Stops a test before it starts when there is no text table; the labels would be empty and the
    // Alt keys would have nothing to match.
    ASSERT_NE(list_, nullptr);
    app.Init();
    // Both records are program-wide, so whatever an earlier test confirmed would otherwise still
    // be in them.
    CurrentEarnings.SetDefaults();
    CurrentCapital.SetDefaults();
  }

  // Where a centred dialog of w x h columns stands on the screen.
  TPoint Origin(int w, int h) const {
    // Integer division puts the odd column on the right: on a desk 80 columns wide, a dialog of 51
    // starts 14 columns in.
    TDeskTop* desk = TProgram::deskTop;
    return {desk->origin.x + (desk->size.x - w) / 2, desk->origin.y + (desk->size.y - h) / 2};
  }
  // w cells of row y from column x, in the coordinates of a w x h dialog.
  std::string Cells(TPoint dialogSize, int x, int y, int w) const {
    const TPoint o = Origin(dialogSize.x, dialogSize.y);
    return app.Row(o.y + y).substr(o.x + x, w);
  }
  void Type(const std::string& s) {
    for (char c : s) app.Key(static_cast<uint8_t>(c));
  }
  // Empties the focused amount field and types s.
  void Replace(const std::string& s) {
    // The backspaces delete only to the left, so the cursor goes to the end first. Twelve are
    // enough for any amount, as a field holds at most ten characters.
    app.Key(kbEnd);
    for (int i = 0; i < 12; ++i) app.Key(kbBack);
    Type(s);
  }

  // Only queues the dialog; nothing happens before app.Run(). The steps a test adds afterwards run
  // while ExecuteDialog is still waiting, and the application quits once the dialog closes. The
  // result pointer is written at that moment, so its target must outlive Run().
  void RunEarnings(uint16_t* result = nullptr) {
    app.Then([this, result] {
      const uint16_t c =
          app.ExecuteDialog(std::make_unique<TEarningsDialog>(), CurrentEarnings.Bytes().data());
      if (result) *result = c;
      app.Quit();
    });
  }
  void RunCapital(uint16_t* result = nullptr) {
    app.Then([this, result] {
      const uint16_t c =
          app.ExecuteDialog(std::make_unique<TCapitalDialog>(), CurrentCapital.Bytes().data());
      if (result) *result = c;
      app.Quit();
    });
  }

  // Width and height of the dialogs under test. Origin derives the top left corner from them, so a
  // dialog that changes its size needs its constant changed too, or Cells reads the wrong place.
  static constexpr TPoint kEarnings{51, 16};
  static constexpr TPoint kCapital{51, 12};
  static constexpr TPoint kWideDetail{66, 22};
  static constexpr TPoint kReductions{70, 22};
  static constexpr TPoint kCapitalAdditions{66, 14};

  // Declared before app, which is built on it and must be destroyed first.
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};

  static TStringListFileForTest* texts_;
  static TStringList* list_;
};

TStringListFileForTest* EntryDialogsTest::texts_ = nullptr;
TStringList* EntryDialogsTest::list_ = nullptr;

TEST_F(EntryDialogsTest, NewCompanyThenReductionsConfirmedUnchangedAndMainCancelled) {
  // A full copy, so that the comparison at the end covers every byte, the sum texts and the stamp
  // included.
  const TEarningsRecord before = CurrentEarnings;
  uint16_t result = 0;
  RunEarnings(&result);
  app.Then([&] {
       // The focused first amount shows its raw text, the second the layout.
       EXPECT_EQ(Cells(kEarnings, 31, 2, 14), " 0            ");
       EXPECT_EQ(Cells(kEarnings, 31, 4, 14), "           0  ");
       // A new record has empty sum texts, and they show as blanks, not as 0, until a detail
       // dialog is confirmed.
       for (int row : {6, 8, 10}) EXPECT_EQ(Cells(kEarnings, 31, row, 14), std::string(14, ' '));
       EXPECT_EQ(Cells(kEarnings, 33, 13, 15), "--.--.--  --:--");
       app.Key(kbAltR);  // the label of the reductions sum
       // Down on the sum's line opens the detail dialog. The next step finds it open, because keys
       // take effect only after the step that sends them.
       app.Key(kbDown);
     })
      .Then([&] {
        EXPECT_EQ(Cells(kReductions, 53, 3, 14), "         140  ");
        EXPECT_EQ(Cells(kReductions, 53, 4, 14), "           0  ");
        app.Key(kbEnter);
      })
      .Then([&] {
        // The percentage of item 2 is not part of the sum.
        EXPECT_EQ(Cells(kEarnings, 31, 10, 14), "           0  ");
        // The confirmed detail block lives only in the button so far; Esc in the main dialog drops
        // it.
        app.Key(kbEsc);
      });
  app.Run();
  EXPECT_EQ(result, cmCancel);
  EXPECT_TRUE(CurrentEarnings == before);
}

// Beside the button stand the reductions as the computation takes them:
// 1.2 per cent of the unit value at 140 per cent, and the donation of 8.000
// only up to a tenth of the profit typed into the dialog before, once in
// each of its two groups.
TEST_F(EntryDialogsTest, ReductionsSumIsWhatTheComputationTakesAndOkStoresAll) {
  uint16_t result = 0;
  RunEarnings(&result);
  app.Then([&] {
       // This profit stands only in the input field while the detail dialog is used;
       // CurrentEarnings still holds 0. The limit can come out right only if the reductions button
       // reads the field itself.
       Replace("25000");
       app.Key(kbAltR);
       app.Key(kbDown);
     })
      .Then([&] {
        Replace("1000");
        app.Key(kbTab);
        Type("140");  // tabbed into: the whole text is selected and replaced
        // Eight tabs lead from item 2 to item 10.
        for (int i = 0; i < 8; ++i) app.Key(kbTab);
        Type("8000");  // item 10, a donation
        app.Key(kbEnter);
      })
      .Then([&] {
        // 1000 at 140 per cent is 1400, and 1.2 per cent of that is 16.80, taken as 16. A tenth of
        // 25000 is 2500, counted twice: 5000 + 16 = 5016.
        EXPECT_EQ(Cells(kEarnings, 31, 10, 14), "       5.016  ");
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(CurrentEarnings.Profit(), 25000);
  EXPECT_EQ(CurrentEarnings.Reductions(1), 1000);
  EXPECT_EQ(CurrentEarnings.Reductions(2), 140);
  EXPECT_EQ(CurrentEarnings.Reductions(10), 8000);
  // The stored text has 12 characters; on the screen a blank column is added on either side.
  EXPECT_EQ(CurrentEarnings.ReductionsText(), "      5.016 ");
  // A group whose detail dialog was never confirmed keeps its empty text.
  EXPECT_EQ(CurrentEarnings.ProfitAdjustmentsText(), "");
  EXPECT_NE(CurrentEarnings.Stamp(), 0u);
  // The high half of a packed DOS stamp is the date. The time half is left out, as the clock may
  // have moved on since OK.
  EXPECT_EQ(CurrentEarnings.Stamp() >> 16, PackedNow() >> 16);
}

TEST_F(EntryDialogsTest, NegativeSumShowsMinusInLastColumn) {
  RunEarnings();
  app.Then([&] {
       app.Key(kbAltK);
       app.Key(kbDown);
     })
      .Then([&] {
        Replace("300");
        app.Key(kbTab);
        Type("800");
        app.Key('-');  // the sign goes in front, wherever the cursor is
      })
      .Then([&] {
        // The focused field shows its raw text with the sign in front; the formatted sum, 300 -
        // 800, carries it behind the figure.
        EXPECT_EQ(Cells(kWideDetail, 49, 3, 14), " -800         ");
        EXPECT_EQ(Cells(kWideDetail, 49, 2, 14), "         300  ");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(Cells(kEarnings, 31, 6, 14), "         500- ");
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(CurrentEarnings.ProfitAdjustments(2), -800);
  EXPECT_EQ(CurrentEarnings.ProfitAdjustmentsText(), "        500-");
}

TEST_F(EntryDialogsTest, CapitalAdditionsSumAndClickOnButton) {
  uint16_t result = 0;
  RunCapital(&result);
  app.Then([&] {
       EXPECT_EQ(Cells(kCapital, 33, 9, 15), "--.--.--  --:--");
       const TPoint o = Origin(kCapital.x, kCapital.y);
       // The button covers columns 45 to 47 of its line, so column 46 is its middle.
       app.Click(o.x + 46, o.y + 4);  // the arrow of the additions button
     })
      .Then([&] {
        Replace("1500");
        for (const char* v : {"200", "0", "5"}) {
          app.Key(kbTab);
          Type(v);
        }
        // Back to item 2 to give it its sign.
        app.Key(kbShiftTab);
        // The loop ended on item 4, so two steps back reach item 2.
        app.Key(kbShiftTab);
        app.Key('-');
      })
      .Then([&] {
        EXPECT_EQ(Cells(kCapitalAdditions, 49, 4, 14), " -200         ");
        app.Key(kbEnter);
      })
      .Then([&] {
        // 1500 - 200 + 0 + 5 = 1305.
        EXPECT_EQ(Cells(kCapital, 31, 4, 14), "       1.305  ");
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(result, cmOK);
  const int32_t expected[] = {1500, -200, 0, 5};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(CurrentCapital.CapitalAdditions(n), expected[n - 1]);
  EXPECT_EQ(CurrentCapital.CapitalAdditionsText(), "      1.305 ");
  EXPECT_EQ(CurrentCapital.CapitalReductionsText(), "");
  EXPECT_NE(CurrentCapital.Stamp(), 0u);
}

TEST_F(EntryDialogsTest, CapitalDetailConfirmedThenMainCancelledChangesNothing) {
  CurrentCapital.SetCapitalValue(750000);
  // The text says 12 while the reductions themselves are all 0, so a sum recomputed on opening
  // would be noticed.
  CurrentCapital.SetCapitalReductionsText("         12 ");
  const TCapitalRecord before = CurrentCapital;
  uint16_t result = 0;
  RunCapital(&result);
  app.Then([&] {
       EXPECT_EQ(Cells(kCapital, 31, 2, 14), " 750000       ");
       // Stored sum texts are shown as they are, not recomputed.
       EXPECT_EQ(Cells(kCapital, 31, 6, 14), "          12  ");
       app.Key(kbAltR);
       app.Key(kbDown);
     })
      .Then([&] {
        Replace("999");
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_EQ(Cells(kCapital, 31, 6, 14), "         999  ");
        app.Key(kbEsc);
      });
  app.Run();
  EXPECT_EQ(result, cmCancel);
  EXPECT_TRUE(CurrentCapital == before);
}

TEST_F(EntryDialogsTest, CancelledDetailKeepsBlockAndSum) {
  CurrentEarnings.SetAdditions(1, 40);
  CurrentEarnings.SetAdditionsText("         40 ");
  RunEarnings();
  app.Then([&] {
       app.Key(kbAltH);
       app.Key(kbDown);
     })
      .Then([&] {
        Replace("7");
        // Esc makes OpenDetail return before it touches block or text, so the main dialog's OK
        // stores the old 40 again.
        app.Key(kbEsc);
      })
      .Then([&] {
        EXPECT_EQ(Cells(kEarnings, 31, 8, 14), "          40  ");
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(CurrentEarnings.Additions(1), 40);
  EXPECT_EQ(CurrentEarnings.AdditionsText(), "         40 ");
}

TEST_F(EntryDialogsTest, SumBeyondTheTextFieldShowsStars) {
  // Fifteen times 999999999 is 14999999985, too large for 32 bits and too long for the text field.
  for (int n = 1; n <= TEarningsRecord::kProfitAdjustmentCount; ++n)
    CurrentEarnings.SetProfitAdjustments(n, 999999999);
  RunEarnings();
  app.Then([&] {
       app.Key(kbAltK);
       app.Key(kbDown);
     })
      .Then([&] { app.Key(kbEnter); })
      .Then([&] {
        EXPECT_EQ(Cells(kEarnings, 31, 6, 14), " *************");
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(CurrentEarnings.ProfitAdjustmentsText(), std::string(13, '*'));
  // The stars replace only the display text; the amounts are stored in full.
  EXPECT_EQ(CurrentEarnings.ProfitAdjustments(15), 999999999);
}

// The detail dialogs as built, without running them: which items take a
// sign, and where the fields stand.
TEST(AmountGroupDialog, OnlySignedItemsTakeTheMinus) {
  // nonNegative lists the items that must ignore the minus key. lastRow follows from the layout:
  // 15 items from row 2 in steps of 1 end on row 16, 4 items in steps of 2 on row 8.
  struct Case {
    const char* name;
    const TAmountGroupLayout& layout;
    std::vector<int> nonNegative;
    int lastRow;
  } cases[] = {
      {"profit adjustments", ProfitAdjustmentsLayout(), {}, 16},
      {"additions", AdditionsLayout(), {6}, 12},
      {"reductions", ReductionsLayout(), {2, 3, 4, 7}, 16},
      {"capital additions", CapitalAdditionsLayout(), {}, 8},
      {"capital reductions", CapitalReductionsLayout(), {}, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAmountGroupDialog dialog(c.layout);
    EXPECT_EQ(dialog.DataSize(), 4u * c.layout.ItemCount());
    int item = 0;
    TAmountInputLine* last = nullptr;
    // Counts only the amount fields, skipping labels and buttons. The item numbers hold because At
    // gives the views in the order they were inserted, item 1 first.
    for (int i = 0; i < dialog.Count(); ++i) {
      auto* line = dynamic_cast<TAmountInputLine*>(dialog.At(i));
      if (!line) continue;
      ++item;
      last = line;
      dialog.SetCurrent(line, selectMode::normalSelect);
      line->data = "12";
      // With the cursor behind the digits, a minus merely inserted there would give "12-" and
      // fail.
      line->curPos = 2;
      TEvent e = TEvent::Key('-');
      line->HandleEvent(e);
      const bool nonNegative =
          std::find(c.nonNegative.begin(), c.nonNegative.end(), item) != c.nonNegative.end();
      EXPECT_EQ(line->data, nonNegative ? "12" : "-12") << "item " << item;
    }
    EXPECT_EQ(item, c.layout.ItemCount());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->origin.y, c.lastRow);
  }
}

TEST(GroupSumText, FormatsOrShowsStars) {
  // The cases sit on both sides of the limit: nine digits with two dots and the sign column make
  // 12 characters, while ten digits would need 14 and the record has room for 13.
  struct Case {
    int64_t sum;
    const char* text;
  } cases[] = {
      {0, "          0 "},
      {1305, "      1.305 "},
      {-500, "        500-"},
      {999999999, "999.999.999 "},
      {-999999999, "999.999.999-"},
      {1000000000, "*************"},
      {-15LL * 999999999, "*************"},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupSumText(c.sum), c.text) << c.sum;
}

TEST(GroupSum, SixtyFourBitsAndCountedItems) {
  const int32_t big[15] = {999999999, 999999999, 999999999, 999999999, 999999999,
                           999999999, 999999999, 999999999, 999999999, 999999999,
                           999999999, 999999999, 999999999, 999999999, 999999999};
  EXPECT_EQ(GroupSum(big), 15LL * 999999999);
  const int32_t reductions[4] = {1000, 140, -30, 5};
  // The mask clears bit 1, which is item 2, so the 140 is left out: 1000 - 30 + 5 = 975.
  EXPECT_EQ(GroupSum(reductions, ~(1u << 1)), 975);
}

}  // namespace
