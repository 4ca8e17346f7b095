// The printer languages of the sample printer definitions (ESC/P of the
// dot-matrix printers, PCL of the lasers) as a PDF page sees them: the
// sequences that choose fonts, code tables and spacing take no room on the
// page and are dropped whole, parameters and data included, so that none of
// their bytes shows up as a character. What is left moves the print
// position or puts a character there.
#pragma once

#include <cstdint>

namespace pdf {

enum class PrintAction : uint8_t {
  None,            // part of a control sequence, or a control byte without effect
  Print,           // the byte is a character at the print position
  CarriageReturn,  // back to the left margin
  LineFeed,        // one line down, to the left margin
  FormFeed,        // to the top of the next page
  Backspace,       // one column back
  Tab,             // to the next tab stop
};

// Fed one byte at a time; a sequence may be split across any number of
// blocks.
class ControlFilter {
 public:
  PrintAction Take(uint8_t byte);

 private:
  enum class State : uint8_t {
    Text,
    Escape,      // ESC seen
    Skip,        // skip_ parameter bytes follow
    LengthLow,   // ESC ( c: the low byte of the data length comes next
    LengthHigh,  // ... and then the high byte
    SkipData,    // skip_ data bytes follow (bit images, ESC ( data)
    UntilNul,    // a list that a NUL ends (tab stops)
    ConditionalParam,  // ESC C: a 0 means one more byte follows
    BitImageMode,      // ESC *: mode, then the column count
    ModeByte,          // ESC ^: a mode byte, then the column count
    ChannelByte,       // ESC b: a channel, then a list that a NUL ends
    PclGroup,    // ESC & l ...: the group character, or straight a value
    PclValue,    // digits of a value, then its parameter character
  };
  PrintAction TakeEscape(uint8_t byte);
  PrintAction TakePcl(uint8_t byte);

  State state_ = State::Text;
  uint32_t skip_ = 0;
  // ESC/P data lengths: the low byte read so far and how many bytes one
  // counted unit takes (a column of a bit image).
  uint32_t lengthLow_ = 0;
  uint32_t unitBytes_ = 1;
  // The byte after ESC that began a PCL sequence, and the value read so far
  // (for the byte count of binary data).
  uint8_t pclIntro_ = 0;
  uint32_t pclValue_ = 0;
};

}  // namespace pdf
