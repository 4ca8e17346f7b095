/*
 * Edits a whole number as plain decimal text and converts it to and from the 8 bytes of the data
 * record. The text is the only copy of the value, so Value() also reflects a number that is still
 * being typed. The validator limits the characters and checks the range of the whole text.
 */
#include "taxinput/law2008/euro_input_line.h"

#include <string>

#include "common/german_message_box.h"
#include "common/store_hooks.h"
#include "common/text_helpers.h"

namespace {

// Holds the range the whole text must lie in; typing stays with the filter.
class TEuroRangeValidator : public TFilterValidator {
 public:
  TEuroRangeValidator(std::string_view chars, std::int64_t aMin, std::int64_t aMax)
      : TFilterValidator(chars), min(aMin), max(aMax) {}

  // The filter goes first because EuroTextValue stops at the first character that is no digit and
  // would read "12x" as 12. An empty text counts as 0, so a line whose minimum is 2008 refuses it.
  bool IsValid(const std::string& s) override {
    if (!TFilterValidator::IsValid(s)) return false;
    const std::int64_t v = EuroTextValue(s);
    return v >= min && v <= max;
  }
  void Error() override {
    GermanMessageBox(FillMarks(store_hooks::TextOf(2009), std::to_string(min), std::to_string(max)),
                     gmError | gmOKButton);
  }

  std::int64_t min, max;
};

}  // namespace

std::int64_t EuroTextValue(const std::string& s) {
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) i = 1;
  std::int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
  return negative ? -v : v;
}

TEuroInputLine::TEuroInputLine(const TRect& bounds, int maxDigits, bool aIsSigned,
                               bool aGrouped, std::int64_t aMin, std::int64_t aMax)
    : TAmountInputLine(bounds, maxDigits + 1, 0), isSigned(aIsSigned), grouped(aGrouped) {
  SetValidator(std::make_unique<TEuroRangeValidator>(aIsSigned ? "-0123456789" : "0123456789",
                                                      aMin, aMax));
}

size_t TEuroInputLine::DataSize() { return 8; }

std::int64_t TEuroInputLine::Value() const { return EuroTextValue(data); }

void TEuroInputLine::GetData(void* rec) {
  // The unsigned cast keeps the two's complement bits of a negative value, and shifting makes the
  // bytes independent of the machine: 5000 is stored as 88 13 and six zero bytes.
  const auto v = static_cast<std::uint64_t>(Value());
  auto* p = static_cast<std::uint8_t*>(rec);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void TEuroInputLine::SetData(void* rec) {
  const auto* p = static_cast<const std::uint8_t*>(rec);
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  data = std::to_string(static_cast<std::int64_t>(v));
  SelectAll(false);
}

void TEuroInputLine::Draw() {
  if (grouped) {
    TAmountInputLine::Draw();
    return;
  }
  // Skips the amount line's drawing, which would show the year 2025 as 2.025.
  TInputLine::Draw();
}

void TEuroInputLine::HandleEvent(TEvent& event) {
  // The amount line turns "-" into a sign toggle before the filter sees it.
  if (!isSigned && (state & sfSelected) && event.what == evKeyDown &&
      event.keyDown.charCode == '-') {
    // The key is used up without effect, so typing -5000 leaves 5000.
    ClearEvent(event);
    return;
  }
  TAmountInputLine::HandleEvent(event);
}
