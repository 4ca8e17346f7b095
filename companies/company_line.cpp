/*
 * Keeps a one-row text view in step with the open company by replacing its text on each
 * cmCompanyChanged broadcast.
 */
#include "companies/company_line.h"

#include <memory>

#include "common/program_commands.h"
#include "platform/tv/desk_top.h"

TCompanyLine::TCompanyLine(const TRect& deskTopExtent) : TValueText(deskTopExtent, "", 80) {
  origin.y = deskTopExtent.b.y - 1;
  size.y = 1;
  options &= ~ofSelectable;
  eventMask = evBroadcast;
  // Both vertical edges follow the desktop's bottom, so the row keeps its height of one; only the
  // right edge follows the width.
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

void TCompanyLine::HandleEvent(TEvent& event) {
  TValueText::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmCompanyChanged) {
    // Owned from here on, so the string is freed on return.
    std::unique_ptr<std::string> taken(static_cast<std::string*>(event.message.infoPtr));
    SetText(taken ? *taken : std::string());
    ClearEvent(event);
  }
}

TCompanyLine* InsertCompanyLine(TDeskTop& deskTop) {
  return deskTop.Insert(std::make_unique<TCompanyLine>(deskTop.GetExtent()));
}

void RegisterCompanyLine() {
  static const bool done = RegisterType(MakeStreamRec<TCompanyLine>(kCompanyLineTypeId));
  (void)done;
}
