// For tests of dialogs and controls: runs a dialog modally in a headless
// application, with a script of steps that type and look at the screen.
// The last step must end the dialog (Enter, Esc ...).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/scripted_app.h"

namespace control_test {

inline uint16_t RunDialog(ScriptedApp& app, std::unique_ptr<TView> dialog, void* rec,
                          const std::vector<std::function<void()>>& steps) {
  uint16_t result = 0;
  app.Then([&] {
    result = app.ExecuteDialog(std::move(dialog), rec);
    app.Quit();
  });
  for (const auto& s : steps) app.Then(s);
  app.Run();
  return result;
}

inline void Keys(ScriptedApp& app, const std::vector<uint16_t>& keys) {
  for (uint16_t k : keys) app.Key(k);
}

}  // namespace control_test
