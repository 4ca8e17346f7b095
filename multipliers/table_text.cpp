#include "multipliers/table_text.h"

#include <algorithm>

#include "platform/term/cp437.h"
#include "platform/term/utf8.h"

namespace {

// Enough for the whole of any official table: for those the encoding is
// decided from all of their bytes.
constexpr std::size_t kFormPrefix = 1u << 20;
// A file in UTF-16 without a mark shows itself in its first lines: nearly
// every other byte is zero.
constexpr std::size_t kUtf16Prefix = 4096;

// 0x80-0x9F of Windows-1252; the rest of its upper half is Latin-1. The five
// unassigned bytes keep their C1 value, which no name can use.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  return b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t(b);
}

// Whether bytes (the whole file when atEnd, else its start) are UTF-8.
class TUtf8Check {
 public:
  void Add(std::string_view bytes) {
    carry_.append(bytes);
    std::string_view s = carry_;
    while (valid_ && !s.empty()) {
      char32_t c = 0;
      std::size_t used = 1;
      const term::Utf8Status st = term::DecodeUtf8(s, c, used);
      if (st == term::Utf8Status::Incomplete) break;
      if (st == term::Utf8Status::Invalid) valid_ = false;
      s.remove_prefix(used);
    }
    carry_ = std::string(s);
  }
  // A character cut by the end of the prefix is no fault; one cut by the
  // end of the file is.
  bool Valid(bool atEnd) const { return valid_ && (!atEnd || carry_.empty()); }

 private:
  std::string carry_;
  bool valid_ = true;
};

// Little-endian (+1), big-endian (-1) or neither (0).
int Utf16WithoutMark(std::string_view start) {
  const std::size_t pairs = start.size() / 2;
  if (pairs < 2) return 0;
  std::size_t little = 0, big = 0;
  for (std::size_t i = 0; i + 1 < start.size(); i += 2) {
    if (start[i] != 0 && start[i + 1] == 0) ++little;
    if (start[i] == 0 && start[i + 1] != 0) ++big;
  }
  if (little * 4 >= pairs * 3) return 1;
  if (big * 4 >= pairs * 3) return -1;
  return 0;
}

}  // namespace

TTableForm FindTableForm(TTableBytes& bytes, bool& readError) {
  readError = false;
  TTableForm form;
  std::string start(kUtf16Prefix, '\0');
  std::size_t got = 0;
  while (got < start.size()) {
    const long n = bytes.ReadAt(got, start.data() + got, start.size() - got);
    if (n < 0) {
      readError = true;
      return form;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  start.resize(got);
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
    form.encoding = TTableEncoding::Utf16;
    form.bigEndian = start[0] == '\xFE';
    form.skip = 2;
    return form;
  }
  if (const int order = Utf16WithoutMark(start)) {
    form.encoding = TTableEncoding::Utf16WithoutBom;
    form.bigEndian = order < 0;
    return form;
  }
  const bool mark = start.starts_with("\xEF\xBB\xBF");
  form.skip = mark ? 3 : 0;
  TUtf8Check check;
  std::string piece(64u << 10, '\0');
  std::uint64_t pos = form.skip;
  bool atEnd = false;
  while (pos < kFormPrefix) {
    const long n = bytes.ReadAt(pos, piece.data(), piece.size());
    if (n < 0) {
      readError = true;
      return form;
    }
    if (n == 0) {
      atEnd = true;
      break;
    }
    check.Add(std::string_view(piece.data(), static_cast<std::size_t>(n)));
    pos += static_cast<std::uint64_t>(n);
  }
  // A mark does not make the rest valid; what is not, is read as
  // Windows-1252 like a file without one.
  form.encoding = !check.Valid(atEnd) ? TTableEncoding::Windows1252
                  : mark              ? TTableEncoding::Utf8WithBom
                                      : TTableEncoding::Utf8;
  return form;
}

void TTableDecoder::Decode(std::string_view bytes, std::u32string& out) {
  if (form_.encoding == TTableEncoding::Windows1252) {
    for (const char ch : bytes) out.push_back(Windows1252(ch));
    return;
  }
  carry_.append(bytes);
  std::string_view s = carry_;
  if (form_.encoding == TTableEncoding::Utf16 ||
      form_.encoding == TTableEncoding::Utf16WithoutBom) {
    auto unit = [&](std::size_t i) {
      const auto hi = static_cast<unsigned char>(s[form_.bigEndian ? i : i + 1]);
      const auto lo = static_cast<unsigned char>(s[form_.bigEndian ? i + 1 : i]);
      return static_cast<char32_t>((hi << 8) | lo);
    };
    std::size_t i = 0;
    while (i + 1 < s.size()) {
      char32_t c = unit(i);
      if (c >= 0xD800 && c < 0xDC00) {
        if (i + 3 >= s.size()) break;  // its partner may be in the next piece
        const char32_t low = unit(i + 2);
        if (low >= 0xDC00 && low < 0xE000) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      // A lone surrogate is no character of any name.
      out.push_back(c >= 0xD800 && c < 0xE000 ? U'\uFFFD' : c);
      i += 2;
    }
    carry_.erase(0, i);
    return;
  }
  while (!s.empty()) {
    char32_t c = 0;
    std::size_t used = 1;
    const term::Utf8Status st = term::DecodeUtf8(s, c, used);
    if (st == term::Utf8Status::Incomplete) break;
    if (st == term::Utf8Status::Invalid) {
      c = Windows1252(s[0]);
      used = 1;
    }
    out.push_back(c);
    s.remove_prefix(used);
  }
  carry_ = std::string(s);
}

void TTableDecoder::Finish(std::u32string& out) {
  if (form_.encoding == TTableEncoding::Utf16 ||
      form_.encoding == TTableEncoding::Utf16WithoutBom) {
    // A high surrogate without its partner; a last odd byte is no unit.
    if (carry_.size() >= 2) out.push_back(U'\uFFFD');
  } else {
    for (const char ch : carry_) out.push_back(Windows1252(ch));
  }
  carry_.clear();
}

TTableText DecodeTableText(std::string_view bytes) {
  TTableBytesInMemory source(bytes);
  bool readError = false;
  const TTableForm form = FindTableForm(source, readError);
  TTableText t;
  t.encoding = form.encoding;
  TTableDecoder decoder(form);
  decoder.Decode(bytes.substr(std::min(form.skip, bytes.size())), t.text);
  decoder.Finish(t.text);
  return t;
}

const char* EncodingName(TTableEncoding encoding) {
  switch (encoding) {
    case TTableEncoding::Utf8: return "UTF-8";
    case TTableEncoding::Utf8WithBom: return "UTF-8 mit BOM";
    case TTableEncoding::Utf16: return "UTF-16";
    case TTableEncoding::Utf16WithoutBom: return "UTF-16 ohne BOM";
    case TTableEncoding::Windows1252: return "Windows-1252";
  }
  return "";
}

bool TableTextToCp437(std::u32string_view text, std::string& cp437) {
  cp437.clear();
  bool whole = true;
  for (const char32_t c : text) {
    // Only the upper half: the glyphs of the control range are no letters.
    const int b = c < 0x20 || c == 0x7F ? -1 : c < 0x80 ? static_cast<int>(c) : term::UnicodeToCp437(c);
    if (b < 0 || (c >= 0x80 && b < 0x80)) {
      cp437.push_back('?');
      whole = false;
    } else {
      cp437.push_back(static_cast<char>(b));
    }
  }
  return whole;
}

std::string TableTextToUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) term::AppendUtf8(out, c < 0x110000 ? c : U'\uFFFD');
  return out;
}

std::string TableTextForMessage(std::u32string_view text, std::size_t maxChars) {
  if (text.size() <= maxChars) return TableTextToUtf8(text);
  return TableTextToUtf8(text.substr(0, maxChars)) + "...";
}
