#include "companies/company_line.h"

#include <memory>

#include "common/program_commands.h"
#include "platform/tv/desk_top.h"

TCompanyLine::TCompanyLine(const TRect& deskTopExtent) : TStaticText(deskTopExtent, "") {
  origin.y = deskTopExtent.b.y - 1;
  size.y = 1;
  options &= ~ofSelectable;
  eventMask = evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

void TCompanyLine::GetText(std::string& s) { s = text.empty() ? std::string() : " " + text; }

const TPalette& TCompanyLine::GetPalette() const {
  static const TPalette palette("\x11", 1);
  return palette;
}

void TCompanyLine::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmCompanyChanged) {
    std::unique_ptr<std::string> taken(static_cast<std::string*>(event.message.infoPtr));
    text = taken ? *taken : std::string();
    if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<size_t>(maxLen));
    DrawView();
    ClearEvent(event);
  }
}

TCompanyLine* InsertCompanyLine(TDeskTop& deskTop) {
  return deskTop.Insert(std::make_unique<TCompanyLine>(deskTop.GetExtent()));
}
