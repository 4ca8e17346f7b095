/*
 * Builds a dialog from a static text and a row of buttons, runs it modally in the desktop or the
 * application, and returns the command that ended it. Both MessageBox forms lead to
 * MessageBoxRect: the one with parameters formats its text first, the other centres a 40 x 9 box.
 * The centring and the running pick their host by the same test, and the two tests must stay alike
 * or the box is centred in the wrong view.
 */
#include "platform/tv/message_box.h"

#include <memory>

#include "platform/tv/button.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/dialog.h"
#include "platform/tv/framework_texts.h"
#include "platform/tv/program.h"
#include "platform/tv/static_text.h"

namespace {
const std::string& Title(int i) {
  const TFrameworkTexts& t = FrameworkTexts();
  const std::string* titles[] = {&t.warning, &t.error, &t.information, &t.confirm};
  return *titles[i];
}
const std::string& ButtonName(int i) {
  const TFrameworkTexts& t = FrameworkTexts();
  const std::string* names[] = {&t.yes, &t.no, &t.ok, &t.cancel};
  return *names[i];
}
// Same order as the names in ButtonName and the option bits from 0x0100 up; one index serves all
// three.
constexpr uint16_t kCommands[] = {cmYes, cmNo, cmOK, cmCancel};
constexpr int kButtonWidth = 10;
}  // namespace

uint16_t MessageBoxRect(const TRect& r, const std::string& msg, uint16_t aOptions) {
  TGroup* host = (aOptions & mfInsertInApp) || !TProgram::deskTop
                     ? static_cast<TGroup*>(TProgram::application)
                     : static_cast<TGroup*>(TProgram::deskTop);
  if (!host) return cmCancel;
  auto dialog = std::make_unique<TDialog>(r, Title(aOptions & 3));
  TDialog* d = dialog.get();
  d->Insert(std::make_unique<TStaticText>(TRect(3, 2, d->size.x - 2, d->size.y - 3), msg));

  int count = 0;
  for (int i = 0; i < 4; ++i)
    if (aOptions & (0x0100 << i)) ++count;
  // No gap follows the last button, hence the - 2: two buttons take 22 columns, so in a box 40
  // wide the row starts at 9.
  int x = (d->size.x - (count * (kButtonWidth + 2) - 2)) / 2;
  for (int i = 0; i < 4; ++i) {
    if (!(aOptions & (0x0100 << i))) continue;
    d->Insert(std::make_unique<TButton>(TRect(x, d->size.y - 3, x + kButtonWidth, d->size.y - 1),
                                        ButtonName(i), kCommands[i], bfNormal));
    x += kButtonWidth + 2;
  }
  d->SelectNext(false);
  uint16_t result = host->ExecView(d);
  return result;
}

uint16_t MessageBox(const std::string& msg, uint16_t aOptions) {
  TRect r(0, 0, 40, 9);
  TGroup* host = (aOptions & mfInsertInApp) || !TProgram::deskTop
                     ? static_cast<TGroup*>(TProgram::application)
                     : static_cast<TGroup*>(TProgram::deskTop);
  if (host) r.Move((host->size.x - r.b.x) / 2, (host->size.y - r.b.y) / 2);
  return MessageBoxRect(r, msg, aOptions);
}

uint16_t MessageBox(const std::string& msg, const std::vector<TFormatParam>& params,
                    uint16_t aOptions) {
  return MessageBox(FormatStr(msg, params), aOptions);
}
