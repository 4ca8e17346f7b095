/*
 * Runs a small dialog in a headless application, sends Enter, and looks for the button's command
 * among those the application recorded, first with the command disabled and then enabled.
 */
#include "common/guarded_button.h"

#include <algorithm>

#include "common/control_test_support.h"
#include "platform/tv/input_line.h"

namespace {

constexpr uint16_t cmGuarded = 200;  // below 256, so it can be disabled

TEST(GuardedButtonTest, DisabledDefaultButtonIgnoresEnter) {
  term::HeadlessTerminal terminal{80, 25};
  for (bool enabled : {false, true}) {
    ScriptedApp app{terminal};
    app.Init();
    if (enabled) TView::EnableCommand(cmGuarded);
    else TView::DisableCommand(cmGuarded);
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 8), "Wache");
    d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 9, 3), 5));
    d->Insert(std::make_unique<TGuardedButton>(TRect(20, 4, 30, 6), "O~K~", cmGuarded, bfDefault));
    d->SelectNext(false);
    // These steps run inside app.Run, and the first one moves the dialog out of d, so d must stay
    // in scope until then.
    app.Then([&] { app.deskTop->Insert(std::move(d)); })
        .Then([&] { app.Key(kbEnter); })
        .Then([&] { app.Quit(); });
    app.Run();
    const bool pressed =
        std::find(app.commands.begin(), app.commands.end(), cmGuarded) != app.commands.end();
    EXPECT_EQ(pressed, enabled);
    // Commands are switched through static TView calls, so the disabled state would otherwise
    // outlast this pass.
    TView::EnableCommand(cmGuarded);
  }
}

}  // namespace
