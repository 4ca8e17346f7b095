/*
 * Shows a dialog whose text is fed through a pointer in the record, then changes the list while
 * the dialog is open and expects the redrawn row to follow.
 */
#include "common/param_ptr_text.h"

#include "common/control_test_support.h"

namespace {

TEST(ParamPtrTextTest, ShowsTheParametersThePointerLeadsToAsTheyAreWhenDrawn) {
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  app.Init();
  // The view keeps only the address of this list, so it has to live until RunDialog returns.
  std::vector<TFormatParam> status{std::string("bereit")};
  auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Druck");
  auto* text = d->Insert(std::make_unique<TParamPtrText>(TRect(2, 2, 30, 3), "Status: %-s", 1));
  EXPECT_GE(text->DataSize(), sizeof(void*));
  std::vector<uint8_t> rec(text->DataSize());
  TParamPtrText::SetPointer(rec.data(), &status);
  control_test::RunDialog(app, std::move(d), rec.data(),
                          {[&] {
                             EXPECT_EQ(app.Row(3).substr(2, 14), "Status: bereit");
                             // The element is replaced in place; the pointer in the view stays the
                             // same, so a redraw is enough.
                             status[0] = TFormatParam(std::string("besetzt"));
                             text->DrawView();
                           },
                           [&] {
                             EXPECT_EQ(app.Row(3).substr(2, 15), "Status: besetzt");
                             app.Key(kbEsc);
                           }});
}

}  // namespace
