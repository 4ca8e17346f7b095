/*
 * Byte-wise string helpers without shared state; Spaces and LastPos stop at 255 characters, and
 * UpperCaseDE maps each byte through UpCaseDE.
 */
#include "common/text_helpers.h"

#include <algorithm>

std::string Spaces(int16_t n) {
  if (n <= 0) return {};
  return std::string(static_cast<size_t>(std::min<int16_t>(n, 255)), ' ');
}

std::string RepeatChar(char ch, uint8_t n) { return std::string(n, ch); }

std::string TwoDigits(int32_t n) {
  std::string s = std::to_string(n);
  // Only 0 to 9 give one character; in -5 the sign is the second.
  if (s.size() == 1) s.insert(s.begin(), '0');
  return s;
}

void RemoveSpaces(std::string& s) { s.erase(std::remove(s.begin(), s.end(), ' '), s.end()); }

uint8_t LastPos(char ch, std::string_view s) {
  // Looking at 255 bytes at most keeps pos + 1 within uint8_t.
  const size_t pos = s.substr(0, std::min<size_t>(s.size(), 255)).rfind(ch);
  return pos == std::string_view::npos ? 0 : static_cast<uint8_t>(pos + 1);
}

char UpCaseDE(char ch) {
  // Where char is signed, code 132 would be -124 and miss its case label.
  const auto b = static_cast<unsigned char>(ch);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 'a' + 'A');
  switch (b) {
    case 132: return static_cast<char>(142);  // ä
    case 129: return static_cast<char>(154);  // ü
    case 148: return static_cast<char>(153);  // ö
    default: return ch;
  }
}

std::string UpperCaseDE(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpCaseDE(c);
  return out;
}

std::string FillMarks(std::string text, std::string_view first, std::string_view second) {
  const std::size_t p1 = text.find("%1");
  const std::size_t p2 = text.find("%2");
  // The later place first, so the earlier one's position still holds.
  if (p2 != std::string::npos && (p1 == std::string::npos || p2 > p1)) {
    text.replace(p2, 2, second);
    if (p1 != std::string::npos) text.replace(p1, 2, first);
  } else {
    // For "%2 vor %1" p1 is 7 and p2 is 0, so the change at 7 leaves 0 valid.
    if (p1 != std::string::npos) text.replace(p1, 2, first);
    if (p2 != std::string::npos) text.replace(p2, 2, second);
  }
  return text;
}
