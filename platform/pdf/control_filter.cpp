#include "platform/pdf/control_filter.h"

namespace pdf {

namespace {

constexpr uint8_t kEsc = 0x1B;
// Code page 437 prints a section sign at 15h; the reports use it for the
// paragraphs of the law, and no printer language gives the byte a meaning.
constexpr uint8_t kSectionSign = 0x15;

bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }
// Inside a PCL value: digits, a sign, a decimal point.
bool IsValueByte(uint8_t b) { return IsDigit(b) || b == '+' || b == '-' || b == '.'; }
// PCL: a lower-case parameter character goes on with the next parameter of
// the same group, an upper-case one ends the sequence.
bool IsPclGoOn(uint8_t b) { return b >= 0x60 && b <= 0x7E; }
bool IsPclEnd(uint8_t b) { return b >= 0x40 && b <= 0x5E; }

// The fixed number of parameter bytes of an ESC/P command after ESC and the
// command byte.
uint32_t EscPParameters(uint8_t command) {
  switch (command) {
    // Code table, draft/NLQ, typeface, underline, wide, superscript, line
    // spacing n/180 and n/216, margins, spacing, character sets, ...
    case 't': case 'x': case 'k': case '-': case 'W': case 'w': case 'S': case 'l': case 'Q':
    case 'J': case 'j': case 'A': case '3': case '+': case 'a': case '!': case 'p': case 'q':
    case 'r': case 'U': case 'N': case 'R': case 'I': case '%': case 's': case 'i': case '/':
    case 'm': case 'y': case 'h': case ' ':
      return 1;
    case '$': case '\\': case 'f': case 'e': case 'c':
      return 2;
    case 'X':
      return 3;
    default:  // ESC @, E, F, G, H, 4, 5, 6, 7, M, P, g, 0, 1, 2, 8, 9, <, SI, ...
      return 0;
  }
}

}  // namespace

PrintAction ControlFilter::Take(uint8_t byte) {
  switch (state_) {
    case State::Text:
      break;
    case State::Escape:
      return TakeEscape(byte);
    case State::Skip:
      if (--skip_ == 0) state_ = State::Text;
      return PrintAction::None;
    case State::ConditionalParam:
      // ESC C n sets the page length in lines, ESC C NUL n in inches.
      state_ = byte == 0 ? State::Skip : State::Text;
      skip_ = 1;
      return PrintAction::None;
    case State::BitImageMode:
      if (IsPclGoOn(byte)) {
        // PCL's ESC * p, ESC * t, ESC * r, ESC * b: ESC/P's modes stay below 4Ah.
        pclIntro_ = '*';
        state_ = State::PclValue;
        pclValue_ = 0;
        return PrintAction::None;
      }
      // ESC * m: 8-dot modes take a byte per column, 24-dot ones three and
      // the 48-dot ones six.
      unitBytes_ = byte >= 71 ? 6 : byte >= 32 ? 3 : 1;
      state_ = State::LengthLow;
      return PrintAction::None;
    case State::ModeByte:
      state_ = State::LengthLow;
      return PrintAction::None;
    case State::ChannelByte:
      state_ = State::UntilNul;
      return PrintAction::None;
    case State::LengthLow:
      lengthLow_ = byte;
      state_ = State::LengthHigh;
      return PrintAction::None;
    case State::LengthHigh:
      skip_ = (lengthLow_ + 256u * byte) * unitBytes_;
      state_ = skip_ == 0 ? State::Text : State::SkipData;
      return PrintAction::None;
    case State::SkipData:
      if (--skip_ == 0) state_ = State::Text;
      return PrintAction::None;
    case State::UntilNul:
      if (byte == 0) state_ = State::Text;
      return PrintAction::None;
    case State::PclGroup:
    case State::PclValue:
      return TakePcl(byte);
  }
  switch (byte) {
    case kEsc:
      state_ = State::Escape;
      return PrintAction::None;
    case '\r':
      return PrintAction::CarriageReturn;
    case '\n':
    case 0x0B:  // vertical tab: without tab stops set, a line feed
      return PrintAction::LineFeed;
    case 0x0C:
      return PrintAction::FormFeed;
    case 0x08:
      return PrintAction::Backspace;
    case '\t':
      return PrintAction::Tab;
    case kSectionSign:
      return PrintAction::Print;
    case 0x7F:
      return PrintAction::None;
    default:
      // The other control bytes switch modes (condensed, wide, select)
      // or ring a bell: nothing on the page.
      return byte < 0x20 ? PrintAction::None : PrintAction::Print;
  }
}

PrintAction ControlFilter::TakeEscape(uint8_t byte) {
  state_ = State::Text;
  unitBytes_ = 1;
  switch (byte) {
    case '(':
    case ')':
    case '&':
      // PCL: ESC ( 10U, ESC ( s3B, ESC & l8D; ESC/P: ESC ( c nL nH and data.
      pclIntro_ = byte;
      state_ = State::PclGroup;
      return PrintAction::None;
    case '*':
      state_ = State::BitImageMode;
      return PrintAction::None;
    case 'C':
      state_ = State::ConditionalParam;
      return PrintAction::None;
    case 'K': case 'L': case 'Y': case 'Z':
      state_ = State::LengthLow;  // bit images, one byte per column
      return PrintAction::None;
    case '^':
      unitBytes_ = 2;  // 9-pin graphics: ESC ^ m nL nH, two bytes per column
      state_ = State::ModeByte;
      return PrintAction::None;
    case 'B':
    case 'D':
      state_ = State::UntilNul;  // vertical and horizontal tab stops
      return PrintAction::None;
    case 'b':
      state_ = State::ChannelByte;  // tab stops of a vertical channel
      return PrintAction::None;
    default:
      break;
  }
  if (const uint32_t n = EscPParameters(byte); n > 0) {
    state_ = State::Skip;
    skip_ = n;
  }
  return PrintAction::None;
}

PrintAction ControlFilter::TakePcl(uint8_t byte) {
  if (state_ == State::PclGroup) {
    const bool fontIntro = pclIntro_ == '(' || pclIntro_ == ')';
    pclValue_ = 0;
    if (fontIntro ? IsDigit(byte) : IsValueByte(byte)) {
      // A value straight after the introducer: ESC ( 10U, ESC ) 8U, ESC & 5L
      // (ESC/P's ESC ( - is no symbol set).
      state_ = State::PclValue;
      return TakePcl(byte);
    }
    if (fontIntro ? byte == 's' : IsPclGoOn(byte)) {
      // The group character (ESC ( s, ESC & l); values follow.
      state_ = State::PclValue;
      return PrintAction::None;
    }
    if (pclIntro_ == '(') {
      // ESC/P's ESC ( c nL nH: this byte is the command class, the data
      // length follows.
      state_ = State::LengthLow;
      return PrintAction::None;
    }
    state_ = State::Text;
    return Take(byte);
  }
  if (IsValueByte(byte)) {
    if (IsDigit(byte) && pclValue_ < 100000000) pclValue_ = pclValue_ * 10 + (byte - '0');
    return PrintAction::None;
  }
  if (byte == 'W' || byte == 'w') {
    // Binary data of the given length (a font header, a raster row).
    skip_ = pclValue_;
    pclValue_ = 0;
    state_ = skip_ == 0 ? (byte == 'W' ? State::Text : State::PclValue) : State::SkipData;
    return PrintAction::None;
  }
  if (IsPclGoOn(byte)) {
    pclValue_ = 0;
    return PrintAction::None;
  }
  state_ = State::Text;
  if (IsPclEnd(byte)) return PrintAction::None;
  // Not PCL after all: the byte is taken as text.
  return Take(byte);
}

}  // namespace pdf
