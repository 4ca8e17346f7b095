#include "platform/pdf/text_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "platform/term/cp437.h"
#include "platform/term/utf8.h"

namespace pdf {

namespace {

// A4 portrait in points.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.89;
// 73 lines of 10.8 pt fill the sheet but for a margin of 3/8 inch at the
// top and the bottom; the 10 pt font sets 80 columns in 17 cm.
constexpr double kFontSize = 10.0;
constexpr double kLinePitch = 10.8;
constexpr int kCenteredColumns = 80;
// A wider page (a wide left margin) moves left as far as this margin of the
// sheet, and is narrowed when it does not fit even so: no character falls
// off the sheet.
constexpr int kMinMarginColumns = 2;
// Where the baseline sits in a line's height.
constexpr double kBaseline = 0.78;

bool CoversCodePage(const FcCharSet* chars) {
  if (!FcCharSetHasChar(chars, CharacterOf(0x15))) return false;
  for (int b = 0x20; b <= 0xFF; ++b)
    if (b != 0x7F && !FcCharSetHasChar(chars, CharacterOf(static_cast<uint8_t>(b)))) return false;
  return true;
}

// The best match fontconfig has for the family, taken only when it is
// monospaced and complete: another font would put the columns astray or
// leave holes.
cairo_font_face_t* FindFontFace() {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  int spacing = 0;
  FcCharSet* chars = nullptr;
  FcChar8* file = nullptr;
  cairo_font_face_t* face = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch &&
      spacing == FC_MONO && FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
      CoversCodePage(chars)) {
    face = cairo_ft_font_face_create_for_pattern(match);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
      cairo_font_face_destroy(face);
      face = nullptr;
    }
  }
  FcPatternDestroy(match);
  return face;
}

cairo_status_t WriteTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<ByteOutput*>(closure)->Take(data, length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

char32_t CharacterOf(uint8_t byte) {
  return term::kCp437ToUnicode[byte];
}

cairo_font_face_t* PrinterFontFace() {
  // Every job uses the same face as long as fontconfig keeps its
  // configuration (a new one may have other fonts).
  // The configuration is held on to, so that a new one cannot come at the
  // same address.
  static cairo_font_face_t* face = nullptr;
  static FcConfig* foundIn = nullptr;
  if (!FcInit()) return nullptr;
  FcConfig* config = FcConfigGetCurrent();
  if (face && config == foundIn) return face;
  if (face) cairo_font_face_destroy(face);
  face = FindFontFace();
  if (config != foundIn) {
    if (foundIn) FcConfigDestroy(foundIn);
    foundIn = FcConfigReference(config);
  }
  return face;
}

std::unique_ptr<TextPdf> TextPdf::Create(ByteOutput& out, std::string_view title) {
  cairo_font_face_t* face = PrinterFontFace();
  if (!face) return nullptr;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(WriteTo, &out, kPageWidth, kPageHeight);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  const std::string utf8Title = term::Cp437ToUtf8(title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, utf8Title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Tarvo");
  std::unique_ptr<TextPdf> doc(new TextPdf(surface, face));
  if (cairo_status(doc->cr_) != CAIRO_STATUS_SUCCESS) return nullptr;
  return doc;
}

TextPdf::TextPdf(cairo_surface_t* surface, cairo_font_face_t* face)
    : surface_(surface),
      cr_(cairo_create(surface)),
      page_([this](const std::vector<std::string>& lines) { DrawPage(lines); }) {
  cairo_set_font_face(cr_, face);
  cairo_set_font_size(cr_, kFontSize);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_font_extents_t extents;
  cairo_font_extents(cr_, &extents);
  // The left margin a whole number of columns, so that a text extractor
  // that counts columns from the sheet's edge finds them all in place.
  const double column = extents.max_x_advance;
  column_ = column;
  left_ = std::round((kPageWidth - kCenteredColumns * column) / 2 / column) * column;
  top_ = (kPageHeight - TextPage::kLinesPerPage * kLinePitch) / 2;
}

TextPdf::~TextPdf() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void TextPdf::Feed(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) page_.Take(filter_.Take(data[i]), data[i]);
}

void TextPdf::DrawPage(const std::vector<std::string>& lines) {
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  // Moved left by whole columns, so that the columns stay where a text
  // extractor counting them from the sheet's edge looks.
  const int sheetColumns = static_cast<int>(kPageWidth / column_);
  const int leftColumns = std::max(
      kMinMarginColumns, std::min(static_cast<int>(std::lround(left_ / column_)),
                                  sheetColumns - kMinMarginColumns - static_cast<int>(widest)));
  const double left = std::min(left_, leftColumns * column_);
  const double room = kPageWidth - left - kMinMarginColumns * column_;
  const double squeeze = widest * column_ > room ? room / (widest * column_) : 1.0;
  cairo_save(cr_);
  cairo_translate(cr_, left, 0);
  cairo_scale(cr_, squeeze, 1.0);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // The line whole, blanks included: copied out of the document it keeps
    // its columns.
    utf8_.clear();
    for (const char c : lines[i]) term::AppendUtf8(utf8_, CharacterOf(static_cast<uint8_t>(c)));
    cairo_move_to(cr_, 0, top_ + (static_cast<double>(i) + kBaseline) * kLinePitch);
    cairo_show_text(cr_, utf8_.c_str());
  }
  cairo_restore(cr_);
  cairo_show_page(cr_);
  ++pages_;
}

bool TextPdf::Finish() {
  if (finished_) return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
  finished_ = true;
  page_.End();
  const bool drawn = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
  cairo_surface_finish(surface_);
  return drawn && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pdf

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVO_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TARVO_LEAK_CHECKED)
// Fontconfig keeps a few bytes of its start-up for good unless the program
// tears it down at its end, which would pull the font from under documents
// still open then; the leak checker is told that those are the library's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
