// The text of a table file as people get it from a statistical office or
// save it from a spreadsheet: UTF-8 with or without a byte-order mark,
// UTF-16 with its mark (a spreadsheet's "Unicode text"), or Windows-1252
// (anything else: a byte sequence that is no valid UTF-8 can only be the
// older Windows code page).
#pragma once

#include <string>
#include <string_view>

enum class TTableEncoding { Utf8, Utf8WithBom, Utf16, Windows1252 };

struct TTableText {
  TTableEncoding encoding = TTableEncoding::Utf8;
  std::u32string text;
};

TTableText DecodeTableText(std::string_view bytes);

// The encoding's name as the summary shows it.
const char* EncodingName(TTableEncoding encoding);

// Code page 437 bytes of the text; false when a character has no form there
// (or is a control character, which has no place in a name): it is then
// given as "?".
bool TableTextToCp437(std::u32string_view text, std::string& cp437);
// The text as UTF-8, for messages that quote the file.
std::string TableTextToUtf8(std::u32string_view text);
