#include "platform/pdf/text_page.h"

#include <algorithm>

namespace pdf {

TextPage::TextPage(PageHandler onPage) : onPage_(std::move(onPage)), lines_(kLinesPerPage) {}

void TextPage::EjectPage() {
  for (std::string& line : lines_) {
    const size_t end = line.find_last_not_of(' ');
    line.resize(end == std::string::npos ? 0 : end + 1);
  }
  onPage_(lines_);
  for (std::string& line : lines_) line.clear();
  line_ = 0;
  printed_ = false;
}

void TextPage::Take(PrintAction action, uint8_t byte) {
  switch (action) {
    case PrintAction::None:
      return;
    case PrintAction::Print: {
      // The form is full: the character is the first of the next sheet.
      if (line_ >= kLinesPerPage) EjectPage();
      if (column_ >= kMaxColumns) return;
      std::string& line = lines_[line_];
      if (line.size() <= static_cast<size_t>(column_)) line.resize(column_ + 1, ' ');
      // Struck over a character (bold by a second pass, underlining), a
      // blank or an underscore leaves it standing.
      if (byte != ' ' && !(byte == '_' && line[column_] != ' ')) line[column_] = static_cast<char>(byte);
      ++column_;
      printed_ = true;
      return;
    }
    case PrintAction::CarriageReturn:
      column_ = 0;
      return;
    case PrintAction::LineFeed:
      if (line_ >= kLinesPerPage) EjectPage();
      ++line_;
      column_ = 0;
      return;
    case PrintAction::FormFeed:
      if (Started()) EjectPage();
      column_ = 0;
      return;
    case PrintAction::Backspace:
      if (column_ > 0) --column_;
      return;
    case PrintAction::Tab:
      column_ = std::min(kMaxColumns, (column_ / kTabWidth + 1) * kTabWidth);
      return;
  }
}

void TextPage::End() {
  // Line feeds after the last character only move the paper.
  if (printed_) EjectPage();
}

}  // namespace pdf
