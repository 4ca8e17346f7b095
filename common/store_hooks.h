// What the data stores (companies, tax data, multipliers) need from the
// program frame, which lives above them: the status line, the error box,
// the text table and the company line. The frame sets these once at
// start-up; until then each does nothing (Text gives ""), so the stores run
// unchanged in tests and tools.
//
//   store_hooks::ProgramDir = app->ProgramDir;
//   store_hooks::ShowStatusMessage = [&](const std::string& t) { ShowStatusMessage(t); };
//   store_hooks::RestoreStatusLine = [&] { statusLine->Update(); };
//   store_hooks::ShowError = [](const std::string& t) { GermanMessageBox(t, 0x401); };
//   store_hooks::Text = [](int key) { return TextTable->Get(key); };
//   store_hooks::CompanyChanged = [&](const std::string* line) { broadcast cmCompanyChanged };
#pragma once

#include <functional>
#include <string>

namespace store_hooks {

// The program directory as a host path ending with "/"; the stores find all
// their files relative to it.
inline std::string ProgramDir;

// Writes a transient message over the status line (texts 5, 7, 12, 14, 17).
inline std::function<void(const std::string&)> ShowStatusMessage;
// Lets the status line draw itself normally again after a message.
inline std::function<void()> RestoreStatusLine;
// Shows an error in the German message box (title "Fehler", button OK).
inline std::function<void(const std::string&)> ShowError;
// Text N of the text table; "" for a missing key.
inline std::function<std::string(int)> Text;
// The text for the company line, or nullptr for an empty line.
inline std::function<void(const std::string*)> CompanyChanged;

inline void Status(int key) {
  if (ShowStatusMessage) ShowStatusMessage(Text ? Text(key) : std::string());
}
inline void StatusDone() {
  if (RestoreStatusLine) RestoreStatusLine();
}
inline void Error(const std::string& text) {
  if (ShowError) ShowError(text);
}
inline std::string TextOf(int key) { return Text ? Text(key) : std::string(); }

}  // namespace store_hooks
