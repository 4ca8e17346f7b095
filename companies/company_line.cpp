#include "companies/company_line.h"

#include "common/program_commands.h"
#include "platform/tv/desk_top.h"

TCompanyLine::TCompanyLine(const TRect& deskTopExtent) : TView(deskTopExtent) {
  origin.y = deskTopExtent.b.y - 1;
  size.y = 1;
  options &= ~ofSelectable;
  eventMask = evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

std::string TCompanyLine::GetText() const { return text.empty() ? std::string() : " " + text; }

void TCompanyLine::Draw() {
  TDrawBuffer b;
  const uint8_t color = static_cast<uint8_t>(GetColor(1));
  b.MoveChar(0, ' ', color, size.x);
  std::string shown = GetText();
  if (static_cast<int>(shown.size()) > size.x) shown.resize(static_cast<size_t>(size.x));
  b.MoveStr(0, shown, color);
  WriteLine(0, 0, size.x, 1, b);
}

const TPalette& TCompanyLine::GetPalette() const {
  static const TPalette palette("\x11", 1);
  return palette;
}

void TCompanyLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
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
