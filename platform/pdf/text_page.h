// The sheet a line printer fills: a page of lines of code page 437 bytes and
// the print position on it. Carriage return, line feed and form feed act as
// on a printer whose form is one report page long, so that a report of pages
// of kLinesPerPage lines, with or without form feeds between them, comes
// out page for page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/pdf/control_filter.h"

namespace pdf {

class TextPage {
 public:
  static constexpr int kLinesPerPage = 73;
  // Wider than any report line with the widest left margin the print
  // dialog takes; what goes past it falls off the paper.
  static constexpr int kMaxColumns = 256;
  static constexpr int kTabWidth = 8;

  // Gets each full page: its lines, trailing blanks cut off.
  using PageHandler = std::function<void(const std::vector<std::string>& lines)>;
  explicit TextPage(PageHandler onPage);

  void Take(PrintAction action, uint8_t byte);
  // The job is over: a page with characters on it goes out.
  void End();

 private:
  // A page is only handed on when something was put on it or the paper was
  // moved on it: a form feed at the top of a fresh sheet (as after a page
  // that filled its form) makes no empty page.
  bool Started() const { return line_ > 0 || column_ > 0 || printed_; }
  void EjectPage();

  PageHandler onPage_;
  std::vector<std::string> lines_;
  int line_ = 0;
  int column_ = 0;
  bool printed_ = false;
};

}  // namespace pdf
