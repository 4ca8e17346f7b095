// Strings of blanks and repeated characters, and German upper-casing. All
// strings are code page 437 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// N blanks; empty for N <= 0, 255 blanks for N > 255.
std::string Spaces(int16_t n);
std::string RepeatChar(char ch, uint8_t n);
// Decimal text of n, with a "0" in front when it would be one character
// long: 7 -> "07", 10 -> "10", -5 -> "-5".
std::string TwoDigits(int32_t n);
// Deletes every blank, wherever it stands.
void RemoveSpaces(std::string& s);
// 1-based position of the last ch in s; 0 when there is none.
uint8_t LastPos(char ch, std::string_view s);
// a-z and the umlauts ä ö ü to capitals; every other code (ß too) unchanged.
char UpCaseDE(char ch);
std::string UpperCaseDE(std::string_view s);
// A text of the table with its places filled: the first "%1" becomes
// first, the first "%2" second. The filled-in values are never searched, so
// a short name with "%" in it stays as it is.
std::string FillMarks(std::string text, std::string_view first, std::string_view second = {});
