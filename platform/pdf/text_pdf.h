// Printer bytes to a PDF document: the bytes go through the printer
// language filter onto text pages, and every full page is drawn at once in
// a monospaced font on an A4 sheet, as real text (searchable, copyable).
// The document is written out as it grows, page by page, so that a long
// job never makes one long pause.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/control_filter.h"
#include "platform/pdf/text_page.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace pdf {

// Where the bytes of the document go while it is made. It takes every byte:
// one it cannot pass on yet it must keep, since the document cannot be
// written again.
class ByteOutput {
 public:
  virtual ~ByteOutput() = default;
  virtual void Take(const uint8_t* data, size_t size) = 0;
};

// The character a byte the pages print (15h, the section sign, and 20h to
// FFh) stands for in code page 437.
char32_t CharacterOf(uint8_t byte);

// The font the pages are set in, and the one fontconfig must find: a
// monospaced font with a glyph for every character of code page 437.
inline constexpr const char* kFontFamily = "DejaVu Sans Mono";
// The font's face once it has been found (it is looked for again on each
// call until then, and after fontconfig took a new configuration); nil while
// there is none. Not owned.
cairo_font_face_t* PrinterFontFace();

class TextPdf {
 public:
  // A document whose bytes go to out, titled title (code page 437); nil
  // when the font is missing or cairo cannot make it.
  static std::unique_ptr<TextPdf> Create(ByteOutput& out, std::string_view title);
  // An unfinished document is finished here: whatever it writes, out still
  // gets.
  ~TextPdf();

  void Feed(const uint8_t* data, size_t size);
  // The last page and the rest of the document (fonts, cross references) go
  // out; false when cairo failed on the way.
  bool Finish();
  int Pages() const { return pages_; }

 private:
  TextPdf(cairo_surface_t* surface, cairo_font_face_t* face);
  void DrawPage(const std::vector<std::string>& lines);

  cairo_surface_t* surface_;
  cairo_t* cr_;
  double column_ = 0;  // the width of a character
  double left_ = 0;
  double top_ = 0;
  ControlFilter filter_;
  TextPage page_;
  int pages_ = 0;
  bool finished_ = false;
  std::string utf8_;  // one line, reused
};

}  // namespace pdf
