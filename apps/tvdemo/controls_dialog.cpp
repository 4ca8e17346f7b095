/*
 * Runs a modal dialog on a byte record and then shows the values it left there. The dialog's
 * constructor inserts the controls in the order of the record's offsets, and that order is the
 * only link between a control and its bytes. RunControlsDialog keeps the record and the word list
 * in static storage, passes the record to ExecuteDialog, and decodes it with Text and Word once
 * the dialog is confirmed. Two further buttons send commands that the dialog handles itself by
 * opening other dialogs on top.
 */
#include "apps/tvdemo/controls_dialog.h"

#include <array>
#include <memory>
#include <string>

#include "platform/tv/button.h"
#include "platform/tv/check_boxes.h"
#include "platform/tv/collection.h"
#include "platform/tv/dialog.h"
#include "platform/tv/file_dialog.h"
#include "platform/tv/input_line.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/message_box.h"
#include "platform/tv/param_text.h"
#include "platform/tv/program.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"
#include "platform/tv/validator.h"

namespace {

constexpr uint16_t cmBrowse = 1000, cmAsk = 1001;

const char* const kTowns[] = {"Aachen", "Bonn",  "Celle", "Dessau", "Essen", "Fulda",
                              "Gotha",  "Hagen", "Jena",  "Kiel",   "Lahr",  "Mainz"};

// Record of the dialog, in insertion order.
constexpr size_t kNameAt = 0, kNameLen = 20;
// A text field takes its maximum length plus one byte for the length in front. The name fills
// bytes 0 to 20, so the digits start at 21 and the town at 30.
constexpr size_t kDigitsAt = kNameAt + kNameLen + 1, kDigitsLen = 8;
constexpr size_t kTownAt = kDigitsAt + kDigitsLen + 1, kTownLen = 10;
// Both clusters take a 16-bit word, which puts the style at 41, the alignment at 43 and the list
// at 45.
constexpr size_t kStyleAt = kTownAt + kTownLen + 1;
constexpr size_t kAlignAt = kStyleAt + 2;
constexpr size_t kListAt = kAlignAt + 2;
constexpr size_t kRecordSize = kListAt + TListBoxRec::kSize;
using Record = std::array<uint8_t, kRecordSize>;

// The first byte is the length and the characters follow without a terminator: 4, 'B', 'o', 'n',
// 'n' gives "Bonn".
std::string Text(const Record& r, size_t at) {
  return std::string(reinterpret_cast<const char*>(&r[at + 1]), r[at]);
}
// Low byte first, whatever the byte order of the machine: bytes 5 and 0 give 5.
int Word(const Record& r, size_t at) {
  return r[at] | r[at + 1] << 8;
}

class TControlsDialog : public TDialog {
 public:
  TControlsDialog() : TDialog(TRect(0, 0, 68, 21), "Every control") {
    options |= ofCentered;
    // From here on, the order of the controls that carry data must match the offsets above: name,
    // digits, town, style, align, list. Moving one makes it read and write another's bytes.
    auto* name = Insert(std::make_unique<TInputLine>(TRect(14, 2, 36, 3), kNameLen));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 13, 3), "~N~ame", name));
    auto* digits = Insert(std::make_unique<TInputLine>(
        TRect(14, 4, 24, 5), kDigitsLen, std::make_unique<TFilterValidator>("0123456789")));
    Insert(std::make_unique<TLabel>(TRect(2, 4, 13, 5), "~D~igits", digits));
    // The validator takes ownership of this collection, so it is built anew for each dialog and
    // kept apart from the static list of words.
    auto towns = std::make_unique<TStringCollection>(12, 4);
    for (const char* t : kTowns) towns->Insert(t);
    auto* town = Insert(std::make_unique<TInputLine>(
        TRect(14, 6, 26, 7), kTownLen, std::make_unique<TStringLookupValidator>(std::move(towns))));
    Insert(std::make_unique<TLabel>(TRect(2, 6, 13, 7), "~T~own", town));

    auto* style = Insert(std::make_unique<TCheckBoxes>(
        TRect(14, 8, 48, 10),
        std::vector<std::string>{"~B~old", "~I~talic", "~U~nderline", "Stri~k~eout"}));
    Insert(std::make_unique<TLabel>(TRect(2, 8, 13, 9), "~S~tyle", style));
    auto* align = Insert(std::make_unique<TRadioButtons>(
        TRect(14, 11, 32, 15),
        std::vector<std::string>{"~L~eft", "~C~entre", "~R~ight", "~J~ustify"}));
    // The mask has one bit per button, counted from 0, so 0x8 is the fourth one, Justify.
    align->SetButtonState(0x8, false);  // shown greyed, skipped by keys and mouse
    Insert(std::make_unique<TLabel>(TRect(2, 11, 13, 12), "~A~lign", align));

    // The bar is inserted first because the list box needs a pointer to it.
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(64, 3, 65, 9)));
    auto* list = Insert(std::make_unique<TListBox>(TRect(50, 3, 64, 9), 1, bar));
    Insert(std::make_unique<TLabel>(TRect(49, 2, 62, 3), "~W~ords", list));

    // The last literal is split after \x03 because a hex escape takes in every hex digit that
    // follows, and the D of "Digits" is one.
    Insert(std::make_unique<TStaticText>(
        TRect(34, 10, 66, 13),
        "\x03Tab moves, Alt+letter jumps.\r\x03Town must be in the list;\r\x03"
        "Digits takes digits only."));
    auto* count =
        Insert(std::make_unique<TParamText>(TRect(34, 13, 66, 14), "\x03%d words, %s", 0));
    // The record has no bytes for this text, so its values are set here; it reads "12 words,
    // Justify is disabled".
    count->SetParams({static_cast<int32_t>(std::size(kTowns)), "Justify is disabled"});

    Insert(std::make_unique<TButton>(TRect(2, 17, 14, 19), "~O~K", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(15, 17, 27, 19), "Cancel", cmCancel, bfNormal));
    Insert(std::make_unique<TButton>(TRect(28, 17, 40, 19), "~F~ile...", cmBrowse, bfNormal));
    Insert(std::make_unique<TButton>(TRect(41, 17, 53, 19), "~M~essage", cmAsk, bfNormal));
    // Moves the selection on from the control inserted last, which wraps round to the name field.
    SelectNext(false);
  }

  void HandleEvent(TEvent& event) override {
    // The base class goes first and deals with OK and Cancel; the two commands below are left over
    // for this class.
    TDialog::HandleEvent(event);
    if (event.what != evCommand) return;
    if (event.message.command == cmBrowse) {
      // The event is cleared before the file dialog starts its own event loop, so that no other
      // view acts on it afterwards.
      ClearEvent(event);
      uint8_t rec[kFileNameLen + 1] = {};
      auto d = std::make_unique<TFileDialog>("*.*", "Open a file", "~N~ame", fdOpenButton, 1);
      if (TProgram::application->ExecuteDialog(std::move(d), rec) != cmCancel)
        MessageBox("\x03You chose\r\x03" + std::string(reinterpret_cast<char*>(rec + 1), rec[0]),
                   mfInformation | mfOKButton);
    } else if (event.message.command == cmAsk) {
      ClearEvent(event);
      uint16_t answer = MessageBox("\x03Is this a question?", mfConfirmation | mfYesNoCancel);
      MessageBox(answer == cmYes  ? "Yes."
                 : answer == cmNo ? "No."
                                  : "Cancelled.",
                 mfInformation | mfOKButton);
    }
  }
};

}  // namespace

void RunControlsDialog() {
  // The list belongs to the record, which outlives the dialog.
  static TStringCollection words(12, 4);
  // The words are inserted on the first call only; later calls find them in place and do not
  // double them.
  if (words.Count() == 0)
    for (const char* t : kTowns) words.Insert(t);
  // Initialised once, so a later call opens with the values confirmed last time. Cancelling leaves
  // them as they were.
  static Record record = [] {
    Record r{};
    TListBoxRec::Set(&r[kListAt], &words, 0);
    return r;
  }();
  if (TProgram::application->ExecuteDialog(std::make_unique<TControlsDialog>(), record.data()) ==
      cmCancel)
    return;
  // The order and types must follow the format string: three texts, then three numbers. Bold and
  // Underline together are bits 0 and 2, shown as style 5.
  std::vector<TFormatParam> params = {
      Text(record, kNameAt),  Text(record, kDigitsAt), Text(record, kTownAt),
      Word(record, kStyleAt), Word(record, kAlignAt),  TListBoxRec::Selection(&record[kListAt])};
  MessageBox("Name %s, digits %s, town %s, style %x, align %d, word %d", params,
             mfInformation | mfOKButton);
}
