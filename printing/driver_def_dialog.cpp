/*
 * Lays out the form for one TDriverRec and registers its stream type. As usual in Turbo Vision,
 * the data record is gathered from the controls in the order they were inserted, which is also the
 * Tab order. The insertions therefore follow the record: name, width, character set, sixteen
 * sequences, then the font slots. Moving or adding an input line shifts the data of those after
 * it.
 */
#include "printing/driver_def_dialog.h"

#include <memory>

#include "common/cp_literal.h"
#include "common/guarded_button.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/static_text.h"
#include "printing/printer_driver.h"

namespace {

// The record's own limits bound the input lines, so a change there carries over to the form.
constexpr int kSequenceMax = static_cast<int>(TDriverRec::kSequenceMax);
constexpr int kFontNameMax = static_cast<int>(TDriverRec::kFontNameMax);

TInputLine* Line(TDialog& d, const TRect& r, int maxLen) {
  return d.Insert(std::make_unique<TInputLine>(r, maxLen));
}
void Label(TDialog& d, const TRect& r, std::string text, TView* link) {
  d.Insert(std::make_unique<TLabel>(r, std::move(text), link));
}

}  // namespace

TDriverDefDialog::TDriverDefDialog(bool editable)
    : TDialog(TRect(0, 0, 80, 22), "Drucker-Definitionen") {
  options |= ofCentered;
  helpCtx = hcDriverDefDialog;

  TInputLine* name = Line(*this, TRect(19, 1, 61, 2), static_cast<int>(TDriverRec::kNameMax));
  // Focus skips the line, but it stays in the dialog and keeps its place in the data record.
  if (!editable) name->options &= ~ofSelectable;
  Label(*this, TRect(2, 1, 18, 2), "~B~ezeichnung", name);
  // The Line argument is evaluated before Label runs, so the input goes in ahead of the label
  // linked to it.
  Label(*this, TRect(2, 2, 18, 3), "~D~ruckbreite",
        Line(*this, TRect(19, 2, 24, 3), static_cast<int>(TDriverRec::kWidthMax)));
  auto* charSet = Insert(std::make_unique<TRadioButtons>(
      TRect(41, 2, 77, 3), std::vector<std::string>{"IBM-Grafik", "7-Bit-ASCII"}));
  Label(*this, TRect(27, 2, 40, 3), "~Z~eichensatz:", charSet);
  Label(*this, TRect(2, 3, 12, 4), "~I~nit:", Line(*this, TRect(12, 3, 37, 4), kSequenceMax));
  Label(*this, TRect(41, 3, 51, 4), "E~x~it:", Line(*this, TRect(51, 3, 77, 4), kSequenceMax));
  Insert(std::make_unique<TStaticText>(TRect(19, 4, 32, 5), "EIN:"));
  Insert(std::make_unique<TStaticText>(TRect(49, 4, 60, 5), "AUS:"));

  static const char* const kSwitches[] = {"~F~ettschrift",   "~U~nterstreichen",
                                          "B~r~eitschrift",  "~K~ursiv",
                                          "Sch~m~alschrift", "~N~LQ"};
  int y = 5;
  // Each switch takes one row, the "on" sequence on the left and "off" on the right, in the order
  // of TDriverSequence. "~K~ursiv" at index 3 lands on row 8. The right line has no label and is
  // reached by Tab or mouse.
  for (const char* text : kSwitches) {
    Label(*this, TRect(2, y, 18, y + 1), text, Line(*this, TRect(19, y, 47, y + 1), kSequenceMax));
    Line(*this, TRect(49, y, 77, y + 1), kSequenceMax);
    ++y;
  }
  Label(*this, TRect(2, 11, 18, 12), "~P~ica (10 cpi)",
        Line(*this, TRect(19, 11, 38, 12), kSequenceMax));
  Label(*this, TRect(40, 11, 57, 12), "~E~lite (12 cpi)",
        Line(*this, TRect(58, 11, 77, 12), kSequenceMax));
  Insert(std::make_unique<TStaticText>(
      TRect(1, 12, 79, 13),
      "─────────Steuersequenz──Bezeichnung─────────────Steuersequenz──Bezeichnung────"_cp));

  static const char* const kFontLabels[] = {"Font~1~", "Font~2~", "Font~3~", "Font~4~",
                                            "Font~5~", "Font~6~", "Font~7~", "Font~8~",
                                            "Font~9~", "Font1~0~"};
  // Slots fill two columns row by row. Slot 5 gives row 15 and x 39, so its sequence starts at
  // column 49 and its name at 64. The sequence goes in before the name, and kFontLabels needs an
  // entry for every slot.
  for (int slot = 0; slot < TDriverRec::kFontSlots; ++slot) {
    const int row = 13 + slot / 2;
    const int x = slot % 2 == 0 ? 0 : 39;
    Label(*this, TRect(2 + x, row, 9 + x, row + 1), kFontLabels[slot],
          Line(*this, TRect(10 + x, row, 23 + x, row + 1), kSequenceMax));
    Line(*this, TRect(25 + x, row, 38 + x, row + 1), kFontNameMax);
  }

  Insert(std::make_unique<TGuardedButton>(TRect(3, 19, 13, 21), "~O~k", cmOK, bfNormal));
  Insert(std::make_unique<TGuardedButton>(TRect(14, 19, 25, 21), "~A~bbruch", cmCancel, bfNormal));
  SelectNext(false);
}

void RegisterDriverTypes() {
  // The static's initializer runs on the first call alone, which makes repeated calls harmless.
  static const bool registered = [] {
    RegisterPrinterDriver();
    RegisterType(MakeStreamRec<TDriverDefDialog>(TDriverDefDialog::kStreamType));
    return true;
  }();
  (void)registered;
}
