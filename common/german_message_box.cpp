/*
 * Builds a fixed-size dialog from option bits, runs it modally on the desktop and returns the
 * command that ended it. The low two bits pick the title and the higher flags pick rows of a
 * button table; the chosen buttons are measured first, then placed as one centred row. Whether
 * cmOK is enabled is shared program state, so it is put back afterwards.
 */
#include "common/german_message_box.h"

#include <memory>
#include <vector>

#include "common/german_framework_texts.h"
#include "common/program_commands.h"
#include "platform/tv/button.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace {

constexpr int kBoxWidth = 46;
constexpr int kBoxHeight = 9;
constexpr int kButtonRow = 6;

struct ButtonDef {
  uint16_t flag;
  const char* label;
  uint16_t command;
};

constexpr ButtonDef kButtons[] = {
    {gmNoButton, " ~N~ein ", cmNo},
    {gmYesButton, "  ~J~a  ", cmYes},
    {gmOKButton, "  ~O~K  ", cmOK},
    {gmCancelButton, "~A~bbruch", cmCancel},
};

// The same titles as the framework's own boxes in the German programs.
std::string Title(uint16_t options) {
  const TFrameworkTexts t = GermanFrameworkTexts();
  // 0x303 & 3 is 3, which no case names, so the confirmation title comes from the default.
  switch (options & 3) {
    case gmWarning: return t.warning;
    case gmError: return t.error;
    case gmInformation: return t.information;
    default: return t.confirm;
  }
}

}  // namespace

uint16_t GermanMessageBox(const std::string& text, uint16_t options) {
  TDeskTop* desk = TProgram::deskTop;
  TRect r(0, 0, kBoxWidth, kBoxHeight);
  if (desk) r.Move((desk->size.x - kBoxWidth) / 2, (desk->size.y - kBoxHeight) / 2);
  auto dialog = std::make_unique<TDialog>(r, Title(options));
  dialog->helpCtx = hcDialog;
  dialog->Insert(std::make_unique<TStaticText>(TRect(3, 2, 44, 6), text));

  std::vector<const ButtonDef*> chosen;
  for (const ButtonDef& b : kButtons)
    if (options & b.flag) chosen.push_back(&b);
  // Each button is as wide as its label and two more columns.
  int total = 0;
  // The tildes count too: "~A~bbruch" gives 9 + 2 = 11, the other labels 8 + 2 = 10 each.
  for (const ButtonDef* b : chosen) total += static_cast<int>(std::string(b->label).size()) + 2;
  // Two columns between the buttons; all four would not fit the box that
  // way, so they then stand one column apart.
  int gap = 2;
  const int n = static_cast<int>(chosen.size());
  // All four need 41 + 2 * 3 = 47 columns; with gap 1 they take 44 and start at x = 1.
  if (n > 1 && total + gap * (n - 1) > kBoxWidth) gap = 1;
  if (n > 1) total += gap * (n - 1);
  int x = (kBoxWidth - total) / 2;
  TView* first = nullptr;
  for (const ButtonDef* b : chosen) {
    const int w = static_cast<int>(std::string(b->label).size()) + 2;
    TView* button = dialog->Insert(std::make_unique<TButton>(
        TRect(x, kButtonRow, x + w, kButtonRow + 2), b->label, b->command, bfNormal));
    if (!first) first = button;
    x += w + gap;
  }
  // Table order decides the initial focus: with No and Yes both shown, it is on No.
  if (first) first->Select();

  const bool okWasEnabled = TView::CommandEnabled(cmOK);
  TView::EnableCommand(cmOK);
  // Without a desktop nothing is shown and the answer is cmCancel.
  const uint16_t result = desk ? desk->ExecView(dialog.get()) : cmCancel;
  if (!okWasEnabled) TView::DisableCommand(cmOK);
  return result;
}
