/*
 * Expands the format in one pass from left to right: plain text is copied, and each conversion
 * takes the next parameter, becomes a piece, is padded and appended. Kinds are not matched against
 * parameters, so "%d" given a text prints that parameter's number, 0.
 */
#include "platform/tv/format_str.h"

#include <cstdio>

std::string FormatStr(std::string_view format, std::span<const TFormatParam> params) {
  std::string out;
  size_t next = 0;
  auto param = [&]() -> const TFormatParam* {
    return next < params.size() ? &params[next++] : nullptr;
  };
  for (size_t i = 0; i < format.size();) {
    char c = format[i++];
    if (c != '%' || i >= format.size()) {
      out.push_back(c);
      continue;
    }
    if (format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    size_t convStart = i - 1;
    bool left = false, zero = false;
    if (format[i] == '-') {
      left = true;
      ++i;
    }
    if (i < format.size() && format[i] == '0') {
      zero = true;
      ++i;
    }
    int width = 0;
    // The limit is tested before each digit, so the width stays at or below 2549 (254, then a 9)
    // and cannot overflow.
    while (i < format.size() && format[i] >= '0' && format[i] <= '9' && width < 255)
      width = width * 10 + (format[i++] - '0');
    // A conversion cut off by the end of the format, such as "%-5", is copied as written.
    if (i >= format.size()) {
      out.append(format.substr(convStart));
      break;
    }
    char kind = format[i++];
    std::string piece;
    const TFormatParam* p = nullptr;
    switch (kind) {
      case 'd':
        p = param();
        piece = std::to_string(p ? p->number : 0);
        break;
      case 'x': {
        p = param();
        char buf[16];
        // The cast shows negative numbers in two's complement: -1 gives FFFFFFFF.
        std::snprintf(buf, sizeof buf, "%X", static_cast<uint32_t>(p ? p->number : 0));
        piece = buf;
        break;
      }
      case 'c':
        p = param();
        piece.push_back(static_cast<char>(p ? p->number : 0));
        break;
      case 's':
        p = param();
        if (p) piece = p->text;
        break;
      default:
        // Not a conversion: shown as written.
        out.append(format.substr(convStart, i - convStart));
        // Continues the outer loop, which skips the padding; no parameter has been used up.
        continue;
    }
    int pad = width - static_cast<int>(piece.size());
    if (pad > 0) {
      if (left) {
        piece.append(pad, ' ');
      } else if (zero && kind != 's' && kind != 'c') {
        // Zeros go behind a minus sign: -5 with "%04d" gives "-005".
        size_t at = (!piece.empty() && piece[0] == '-') ? 1 : 0;
        piece.insert(at, pad, '0');
      } else {
        piece.insert(0, pad, ' ');
      }
    }
    out += piece;
  }
  if (out.size() > 255) out.resize(255);
  return out;
}
