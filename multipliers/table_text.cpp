#include "multipliers/table_text.h"

#include "platform/term/cp437.h"
#include "platform/term/utf8.h"

namespace {

// 0x80-0x9F of Windows-1252; the rest of its upper half is Latin-1. The five
// unassigned bytes keep their C1 value, which no name can use.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool DecodeAllUtf8(std::string_view bytes, std::u32string& out) {
  out.clear();
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t c = 0;
    std::size_t used = 1;
    if (term::DecodeUtf8(bytes, c, used) != term::Utf8Status::Ok) return false;
    out.push_back(c);
    bytes.remove_prefix(used);
  }
  return true;
}

std::u32string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u32string out;
  out.reserve(bytes.size() / 2);
  auto unit = [&](std::size_t i) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>((hi << 8) | lo);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // A lone surrogate is no character of any name.
    out.push_back(c >= 0xD800 && c < 0xE000 ? U'\uFFFD' : c);
  }
  return out;
}

}  // namespace

TTableText DecodeTableText(std::string_view bytes) {
  TTableText t;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    t.encoding = TTableEncoding::Utf8WithBom;
    // A mark does not make the rest valid; what is not, is read as
    // Windows-1252 like a file without one.
    if (DecodeAllUtf8(bytes, t.text)) return t;
  } else if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    t.encoding = TTableEncoding::Utf16;
    t.text = DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE');
    return t;
  } else if (DecodeAllUtf8(bytes, t.text)) {
    t.encoding = TTableEncoding::Utf8;
    return t;
  }
  t.encoding = TTableEncoding::Windows1252;
  t.text.clear();
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    t.text.push_back(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t(b));
  }
  return t;
}

const char* EncodingName(TTableEncoding encoding) {
  switch (encoding) {
    case TTableEncoding::Utf8: return "UTF-8";
    case TTableEncoding::Utf8WithBom: return "UTF-8 mit BOM";
    case TTableEncoding::Utf16: return "UTF-16";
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
