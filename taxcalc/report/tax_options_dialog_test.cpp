#include "taxcalc/report/tax_options_dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/tv/radio_buttons.h"
#include "platform/tv/scripted_app.h"
#include "taxcalc/report/method_buttons.h"

namespace {

class TaxOptionsDialogTest : public ::testing::Test {
 protected:
  TTaxOptionsDialog* Dialog() { return dynamic_cast<TTaxOptionsDialog*>(TView::theTopView); }
  bool IterationOffered() { return (Dialog()->IterationButtons->enableMask & 0x3) == 0x3; }
  uint32_t Iteration() { return Dialog()->IterationButtons->value; }

  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
};

// The iteration option follows the method: offered only with the exact
// method, and its value is kept while it is not.
TEST_F(TaxOptionsDialogTest, IterationIsOfferedOnlyWithTheExactMethod) {
  // Nine-tenths, printer, footer, iteration 1.
  std::array<uint8_t, 8> data = {1, 0, 1, 0, 1, 0, 1, 0};
  uint16_t result = 0;
  app.Init();
  app.Then([&] {
        result = app.ExecuteDialog(std::make_unique<TTaxOptionsDialog>(), data.data());
        app.Quit();
      })
      .Then([&] {
        // Set from the data: not the exact method, so not offered.
        EXPECT_FALSE(IterationOffered());
        EXPECT_EQ(Iteration(), 1u);
        EXPECT_NE(dynamic_cast<TMethodButtons*>(Dialog()->current), nullptr);
        app.Key(kbUp);  // the exact method
      })
      .Then([&] {
        EXPECT_TRUE(IterationOffered());
        EXPECT_EQ(Iteration(), 1u);
        app.Key(kbDown);
        app.Key(kbDown);  // the larger of both
      })
      .Then([&] {
        EXPECT_FALSE(IterationOffered());
        EXPECT_EQ(Iteration(), 1u);
        // Disabled, the cluster is passed over by Tab.
        for (int i = 0; i < 3; ++i) app.Key(kbTab);
      })
      .Then([&] {
        EXPECT_NE(Dialog()->current, Dialog()->IterationButtons);
        app.Key(kbEnter);
      });
  app.Run();
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(data, (std::array<uint8_t, 8>{2, 0, 1, 0, 1, 0, 1, 0}));
}

TEST_F(TaxOptionsDialogTest, TheMethodTellsItsOwnerOnEveryChange) {
  // Into a dialog, so the broadcasts have somewhere to go.
  TTaxOptionsDialog dialog;
  auto* method = dynamic_cast<TMethodButtons*>(dialog.current);
  ASSERT_NE(method, nullptr);
  const struct {
    const char* how;
    std::function<void()> act;
    bool offered;
  } steps[] = {
      {"SetData 3", [&] { uint16_t v = 3; method->SetData(&v); }, false},
      {"Press 0", [&] { method->Press(0); }, true},
      {"MovedTo 1", [&] { method->MovedTo(1); }, false},
      {"SetData 0", [&] { uint16_t v = 0; method->SetData(&v); }, true},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ((dialog.IterationButtons->enableMask & 0x3) == 0x3, s.offered) << s.how;
  }
}

}  // namespace
