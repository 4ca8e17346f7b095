// The text of a table file as people get it from a statistical office or
// save it from a spreadsheet: UTF-8 with or without a byte-order mark,
// UTF-16 with its mark (a spreadsheet's "Unicode text") or without one, or
// Windows-1252 (anything else: a byte sequence that is no valid UTF-8 can
// only be the older Windows code page).
//
// The encoding is found from the first megabyte; a table is read in pieces
// after that. A byte further on that is no valid UTF-8 in a file that began
// as UTF-8 is read as Windows-1252 on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "multipliers/table_bytes.h"

enum class TTableEncoding { Utf8, Utf8WithBom, Utf16, Utf16WithoutBom, Windows1252 };

// How the bytes of a table are read.
struct TTableForm {
  TTableEncoding encoding = TTableEncoding::Utf8;
  bool bigEndian = false;  // of UTF-16
  std::size_t skip = 0;    // the byte-order mark
};

// From the first bytes of the file; readError is set when they cannot be
// read.
TTableForm FindTableForm(TTableBytes& bytes, bool& readError);

// Decodes a table piece by piece; a character cut by the end of one piece is
// completed by the next.
class TTableDecoder {
 public:
  explicit TTableDecoder(const TTableForm& form) : form_(form) {}
  void Decode(std::string_view bytes, std::u32string& out);
  // The end of the file: what is left of a cut character.
  void Finish(std::u32string& out);

 private:
  TTableForm form_;
  std::string carry_;
};

struct TTableText {
  TTableEncoding encoding = TTableEncoding::Utf8;
  std::u32string text;
};

// A whole table at once.
TTableText DecodeTableText(std::string_view bytes);

// The encoding's name as the summary shows it.
const char* EncodingName(TTableEncoding encoding);

// Code page 437 bytes of the text; false when a character has no form there
// (or is a control character, which has no place in a name): it is then
// given as "?".
bool TableTextToCp437(std::u32string_view text, std::string& cp437);
// The text as UTF-8, for messages that quote the file.
std::string TableTextToUtf8(std::u32string_view text);
// The same, cut to a length a message line can show ("..." marks the cut),
// since a cell of a damaged file may be megabytes long.
std::string TableTextForMessage(std::u32string_view text, std::size_t maxChars = 60);
