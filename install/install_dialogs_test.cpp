/*
 * Runs each box function inside a scripted application on a headless 80 by 25 terminal and checks
 * its layout, focus, result and beeps. A table row names the box, the expected look and one key;
 * the script opens the box, records it with Inspect while it is still open, then presses the key.
 * The recorded data is compared only after the application has ended.
 */
#include "install/install_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include "install/copy_engine.h"
#include "platform/bios/bios_data_area.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/scripted_app.h"

namespace {

struct ButtonAt {
  std::string title;
  TRect bounds;
  uint16_t command;
  bool isDefault;
  bool operator==(const ButtonAt&) const = default;
};

struct Shown {
  std::string title;
  TPoint size;
  std::vector<ButtonAt> buttons;
  std::string focused;
};

// Must be called while the box is open, since it reads the current top view. If that is no dialog,
// the empty result makes the later comparisons fail.
Shown Inspect() {
  Shown s;
  auto* box = dynamic_cast<TDialog*>(TView::theTopView);
  if (!box) return s;
  s.title = box->title;
  s.size = box->size;
  for (int i = 0; i < box->Count(); ++i)
    if (auto* b = dynamic_cast<TButton*>(box->At(i))) {
      s.buttons.push_back({b->title, b->GetBounds(), b->command, b->amDefault});
      if (b->GetState(sfFocused)) s.focused = b->title;
    }
  return s;
}

TEST(InstallDialogsTest, CopyErrorDialogsBeepAndOfferTheirButtons) {
  // The length matters: 119 / 40 is 2, and 2 + 8 gives the height 10 expected below.
  const std::string longText = DiskFullText("TARVOPG.RES");  // 119 characters
  const struct {
    std::function<uint16_t()> show;
    std::string title;
    TPoint size;
    std::vector<ButtonAt> buttons;
    // Either Enter for the default button or the letter between the tildes of a title, such as 'b'
    // for the skip button.
    uint16_t key;
    uint16_t result;
  } cases[] = {
      {[&] { return ErrorBox(longText); }, "Fehler", {50, 10},
       {{"~W~iederholen", TRect(3, 7, 18, 9), cmOK, true},
        {"~A~bbrechen", TRect(19, 7, 32, 9), cmCancel, false}},
       kbEnter, cmOK},
      {[&] { return SkipErrorBox(SourceUnreadableText("X")); }, "Fehler", {52, 9},  // 46 characters
       {{"~W~iederholen", TRect(3, 6, 18, 8), cmOK, true},
        {"\x9A~b~erspringen", TRect(19, 6, 35, 8), cmNo, false},
        {"~A~bbrechen", TRect(36, 6, 49, 8), cmCancel, false}},
       'b', cmNo},
      {[&] { return OlderFileBox(TargetNewerText("X")); }, "Warnung", {80, 9},
       {{"~N~icht installieren", TRect(2, 6, 24, 8), cmNo, true},
        {"~I~nstallieren", TRect(25, 6, 41, 8), cmYes, false},
        {"~A~bbrechen", TRect(42, 6, 55, 8), cmCancel, false},
        {"A~l~le installieren", TRect(56, 6, 77, 8), cmOK, false}},
       'l', cmOK},
      {[&] { return ConfirmCancel() ? cmOK : cmCancel; }, "", {36, 9},
       {{"~N~ein", TRect(3, 6, 13, 8), cmCancel, true}, {"~J~a", TRect(14, 6, 24, 8), cmOK, false}},
       kbEnter, cmCancel},
  };
  for (const auto& c : cases) {
    term::HeadlessTerminal terminal(80, 25, true);
    ScriptedApp app(terminal);
    app.Init();
    int beeps = 0;
    // The hook refers to the local counter, so it has to be removed before this pass of the loop
    // ends.
    bios::SetBeepHook([&] { ++beeps; });
    uint16_t result = 0;
    Shown shown;
    // show() does not return until the box closes, so the next step runs while it is open; Quit
    // follows once the result is stored.
    app.Then([&] { result = c.show(); app.Quit(); })
        .Then([&] {
          shown = Inspect();
          app.Key(c.key);
        });
    app.Run();
    bios::SetBeepHook(nullptr);
    EXPECT_EQ(shown.title, c.title);
    EXPECT_EQ(shown.size.x, c.size.x) << c.title;
    EXPECT_EQ(shown.size.y, c.size.y) << c.title;
    EXPECT_EQ(shown.buttons, c.buttons) << c.title;
    // The first button must have the focus, whatever its command is.
    EXPECT_EQ(shown.focused, c.buttons.front().title);
    EXPECT_EQ(result, c.result) << c.title;
    // The question does not beep; every error dialog does.
    EXPECT_EQ(beeps, c.title.empty() ? 0 : 1);
  }
}

}  // namespace
