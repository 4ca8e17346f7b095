#include "common/amount_input_line.h"

#include <algorithm>
#include <string>

#include "common/number_helpers.h"

namespace {
// An amount is shown from its first digit on, so only the right end can
// hide characters.
constexpr char kRightArrow = '\x10';
}  // namespace

TAmountInputLine::TAmountInputLine(const TRect& bounds, int aMaxLen, uint8_t aDecimals)
    : TInputLine(bounds, aMaxLen, std::make_unique<TFilterValidator>("-0123456789")),
      decimals(aDecimals) {}

size_t TAmountInputLine::DataSize() { return 4; }

void TAmountInputLine::GetData(void* rec) {
  const auto v = static_cast<uint32_t>(data.empty() ? 0 : StrToLong(data));
  auto* p = static_cast<uint8_t*>(rec);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void TAmountInputLine::SetData(void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  const auto v = static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                      static_cast<uint32_t>(p[3]) << 24);
  data = std::to_string(v);
  SelectAll(false);
}

void TAmountInputLine::Draw() {
  if (state & sfFocused) {
    TInputLine::Draw();
    return;
  }
  // Unfocused, the layout is shown from its start; the raw text's scroll
  // position and selection mean nothing for it.
  const auto width = static_cast<uint8_t>(std::max(0, maxLen - 1));
  const std::string shown = FormatAmount(data, decimals, width);
  auto color = static_cast<uint8_t>(GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(1, std::string_view(shown).substr(0, std::max(0, size.x - 2)), color);
  if (static_cast<int>(shown.size()) + 2 > size.x)
    b.MoveChar(size.x - 1, kRightArrow, static_cast<uint8_t>(GetColor(4)), 1);
  WriteLine(0, 0, size.x, size.y, b);
  SetCursor(curPos - firstPos + 1, 0);
}

void TAmountInputLine::HandleEvent(TEvent& event) {
  if ((state & sfSelected) && event.what == evKeyDown) {
    const char ch = static_cast<char>(event.keyDown.charCode);
    const bool hasSign = data.find('-') != std::string::npos;
    if (ch == '-') {
      selStart = selEnd = 0;
      if (hasSign) {
        data.erase(0, 1);
        if (curPos > 0) --curPos;
      } else {
        data.insert(data.begin(), '-');
        ++curPos;
      }
      curPos = std::min(curPos, static_cast<int>(data.size()));
      AdjustFirstPos();
      DrawView();
      ClearEvent(event);
      return;
    }
    if (ch >= '0' && ch <= '9') {
      // Without a sign only maxLen - 1 digits fit, leaving room for it. A
      // full text with a sign is the input line's to refuse, except that a
      // text longer than maxLen (from SetData) must not reach it with
      // nothing selected: it would cut the text to maxLen. A selection is
      // replaced by the digit, as in any input line.
      const int len = static_cast<int>(data.size());
      if ((!hasSign && len >= maxLen - 1) || (len >= maxLen && selStart == selEnd)) {
        ClearEvent(event);
        return;
      }
      if (curPos == 0 && hasSign) curPos = 1;
    }
  }
  TInputLine::HandleEvent(event);
}
