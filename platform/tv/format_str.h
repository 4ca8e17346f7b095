// The framework's string formatting: "%[-][0][width]X" with X one of
//   d  a signed number        x  a number in upper-case hex
//   c  a character            s  a text
// The width pads with blanks on the left (zeros with "0"), or on the right
// with "-". "%%" is a percent sign. A parameter that is missing counts as 0
// or the empty text; the result never exceeds 255 characters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct TFormatParam {
  TFormatParam(int32_t n) : number(n) {}               // NOLINT: numbers pass as they are
  TFormatParam(std::string s) : text(std::move(s)) {}  // NOLINT
  TFormatParam(const char* s) : text(s ? s : "") {}    // NOLINT

  int32_t number = 0;
  std::string text;
};

std::string FormatStr(std::string_view format, std::span<const TFormatParam> params);
