#include "platform/term/key_decoder.h"

#include <array>
#include <vector>

#include "platform/term/cp437.h"
#include "platform/term/utf8.h"

namespace term {

namespace {

constexpr char kEsc = 0x1B;
// A sequence longer than this without its final byte is line noise.
constexpr size_t kMaxSequence = 48;

// Scan codes of the US layout for the printable ASCII characters 0x20..0x7E.
constexpr std::array<uint8_t, 95> kAsciiScan = {
    // space ! " # $ % & ' ( ) * + , - . /
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    // 0 .. 9
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
    // : ; < = > ? @
    0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, 0x03,
    // A .. Z
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
    // [ \ ] ^ _ `
    0x1A, 0x2B, 0x1B, 0x07, 0x0C, 0x29,
    // a .. z
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
    // { | } ~
    0x1A, 0x2B, 0x1B, 0x29,
};

uint8_t ScanOf(char32_t c) { return c >= 0x20 && c < 0x7F ? kAsciiScan[c - 0x20] : 0; }

enum class Named {
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Centre,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  None
};

// Scan codes of the cursor block: plain (also with Shift), with Ctrl, with Alt.
struct NavCodes {
  uint8_t plain, ctrl, alt;
};
constexpr std::array<NavCodes, 11> kNav = {{
    {0x48, 0x8D, 0x98},  // Up
    {0x50, 0x91, 0xA0},  // Down
    {0x4B, 0x73, 0x9B},  // Left
    {0x4D, 0x74, 0x9D},  // Right
    {0x47, 0x77, 0x97},  // Home
    {0x4F, 0x75, 0x9F},  // End
    {0x49, 0x84, 0x99},  // PgUp
    {0x51, 0x76, 0xA1},  // PgDn
    {0x52, 0x04, 0xA2},  // Ins: Ctrl+Ins is the framework's copy key
    {0x53, 0x06, 0xA3},  // Del: Ctrl+Del is the framework's clear key
    {0x4C, 0x8F, 0x4C},  // keypad 5
}};

uint16_t NamedCode(Named k, uint8_t mods) {
  const bool shift = mods & kShiftAny, ctrl = mods & kCtrl, alt = mods & kAlt;
  const int n = static_cast<int>(k);
  if (k >= Named::F1 && k <= Named::F10) {
    const int i = n - static_cast<int>(Named::F1);
    const int scan = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
    return static_cast<uint16_t>((scan + i) << 8);
  }
  if (k == Named::F11 || k == Named::F12) {
    const int i = k == Named::F12 ? 1 : 0;
    const int scan = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
    return static_cast<uint16_t>((scan + i) << 8);
  }
  const NavCodes& c = kNav[n];
  if (alt) return static_cast<uint16_t>(c.alt << 8);
  if (ctrl) return static_cast<uint16_t>(c.ctrl << 8);
  // Shift+Ins and Shift+Del are the framework's paste and cut keys.
  if (shift && k == Named::Ins) return 0x0500;
  if (shift && k == Named::Del) return 0x0700;
  return static_cast<uint16_t>(c.plain << 8);
}

// Modifier parameter of xterm sequences: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
uint8_t ModsOfParam(int p) {
  if (p < 2) return 0;
  const int bits = p - 1;
  uint8_t m = 0;
  if (bits & 1) m |= kShiftLeft;
  if (bits & (2 | 8)) m |= kAlt;
  if (bits & 4) m |= kCtrl;
  return m;
}

Named NamedOfFinal(char f) {
  switch (f) {
    case 'A': return Named::Up;
    case 'B': return Named::Down;
    case 'C': return Named::Right;
    case 'D': return Named::Left;
    case 'H': return Named::Home;
    case 'F': return Named::End;
    case 'E': case 'G': return Named::Centre;
    case 'P': return Named::F1;
    case 'Q': return Named::F2;
    case 'R': return Named::F3;
    case 'S': return Named::F4;
    default: return Named::None;
  }
}

// The number of ESC [ n ~; the Linux console sends Shift+F1..F8 as 25..34.
Named NamedOfTilde(int n, uint8_t& mods) {
  switch (n) {
    case 1: case 7: return Named::Home;
    case 2: return Named::Ins;
    case 3: return Named::Del;
    case 4: case 8: return Named::End;
    case 5: return Named::PgUp;
    case 6: return Named::PgDn;
    case 11: return Named::F1;
    case 12: return Named::F2;
    case 13: return Named::F3;
    case 14: return Named::F4;
    case 15: return Named::F5;
    case 17: return Named::F6;
    case 18: return Named::F7;
    case 19: return Named::F8;
    case 20: return Named::F9;
    case 21: return Named::F10;
    case 23: return Named::F11;
    case 24: return Named::F12;
    default: break;
  }
  static constexpr std::array<std::pair<int, Named>, 8> kShiftedF = {{
      {25, Named::F1}, {26, Named::F2}, {28, Named::F3}, {29, Named::F4},
      {31, Named::F5}, {32, Named::F6}, {33, Named::F7}, {34, Named::F8},
  }};
  for (const auto& [code, key] : kShiftedF)
    if (code == n) {
      mods |= kShiftLeft;
      return key;
    }
  return Named::None;
}

void SetKey(InputEvent& e, uint16_t code, uint8_t mods) {
  e = InputEvent{};
  e.kind = InputKind::Key;
  e.keyCode = code;
  e.shiftState = mods;
}

// A character key with modifiers, as the BIOS codes it. c is a Unicode code
// point; false when code page 437 has no such character.
bool CharKey(char32_t c, uint8_t mods, InputEvent& e) {
  const bool ctrl = mods & kCtrl, alt = mods & kAlt, shift = mods & kShiftAny;
  uint16_t code;
  switch (c) {
    case 13:
      code = alt ? 0x1C00 : ctrl ? 0x1C0A : 0x1C0D;
      break;
    case 9:
      code = alt ? 0xA500 : ctrl ? 0x9400 : shift ? 0x0F00 : 0x0F09;
      break;
    case 27:
      code = alt ? 0x0100 : 0x011B;
      break;
    case 8: case 127:
      code = alt ? 0x0E00 : ctrl ? 0x0E7F : 0x0E08;
      break;
    default: {
      const int cp = UnicodeToCp437(c);
      if (cp < 0) return false;
      const auto ch = static_cast<uint8_t>(cp);
      if (alt && AltKeyCodeOfChar(ch) != 0) {
        code = AltKeyCodeOfChar(ch);
      } else if (ctrl && c >= 0x40 && c < 0x80 && ScanOf(c) != 0 && c != '`' && c <= 'z') {
        code = static_cast<uint16_t>(ScanOf(c) << 8 | (c & 0x1F));
      } else if (c < 0x20) {
        return false;  // a control code point that is no key
      } else {
        code = KeyCodeOfChar(ch);
      }
    }
  }
  SetKey(e, code, mods);
  return true;
}

// The code point and modifiers of one plain byte below 0x80.
char32_t ControlChar(unsigned char b, uint8_t& mods) {
  switch (b) {
    case 0x08: case 0x7F: return 127;
    case 0x09: case 0x0D: case 0x1B: return b;
    case 0x0A:
      mods |= kCtrl;  // what most terminals send for Ctrl+Enter
      return 13;
    default:
      break;
  }
  if (b < 0x20) {
    mods |= kCtrl;
    return b == 0 ? U'@' : static_cast<char32_t>(b | 0x40) + (b >= 1 && b <= 26 ? 0x20 : 0);
  }
  return b;
}

struct Csi {
  std::vector<int> params;  // -1 where a parameter was left out
  char prefix = 0;          // '<', '?', '>' or '='
  char final = 0;
  bool intermediate = false;
  int Param(size_t i, int dflt) const { return i < params.size() && params[i] >= 0 ? params[i] : dflt; }
};

}  // namespace

uint16_t KeyCodeOfChar(uint8_t ch) { return static_cast<uint16_t>(ScanOf(ch) << 8 | ch); }

uint16_t AltKeyCodeOfChar(uint8_t ch) {
  if (ch >= '1' && ch <= '9') return static_cast<uint16_t>((0x78 + ch - '1') << 8);
  switch (ch) {
    case '0': return 0x8100;
    case '-': return 0x8200;
    case '=': return 0x8300;
    case ' ': return 0x3920;
    case '[': case ']': case ';': case '\'': case '`': case '\\': case ',': case '.': case '/':
      return static_cast<uint16_t>(ScanOf(ch) << 8);
    default: break;
  }
  if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return static_cast<uint16_t>(ScanOf(ch) << 8);
  return 0;
}

void KeyDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  // Bytes held back that waited their time out are decided before the new
  // ones join them: an Esc typed, then a letter a second later, is no Alt.
  if (!pending_.empty() && nowMs - lastFeedMs_ >= kEscTimeoutMs) Drain(true, nowMs);
  pending_.append(bytes);
  lastFeedMs_ = nowMs;
  Drain(false, nowMs);
}

bool KeyDecoder::Next(InputEvent& event, int64_t nowMs) {
  if (ready_.empty() && !pending_.empty() && nowMs - lastFeedMs_ >= kEscTimeoutMs) Drain(true, nowMs);
  if (ready_.empty()) return false;
  event = ready_.front();
  ready_.pop_front();
  return true;
}

int KeyDecoder::TimeoutMs(int64_t nowMs) const {
  if (!ready_.empty()) return 0;
  if (pending_.empty()) return -1;
  const int64_t left = lastFeedMs_ + kEscTimeoutMs - nowMs;
  return left < 0 ? 0 : static_cast<int>(left);
}

void KeyDecoder::Drain(bool timedOut, int64_t nowMs) {
  size_t pos = 0;
  while (pos < pending_.size()) {
    const std::string_view s = std::string_view(pending_).substr(pos);
    InputEvent e;
    size_t used = 0;
    Parse r = ParseOne(s, e, used, nowMs);
    if (r == Parse::Incomplete) {
      if (!timedOut) break;
      // Nothing more is coming: an Esc alone is the key, Esc and one more
      // character is Alt with it, anything else is a torn sequence.
      if (s[0] == kEsc && (s.size() == 1 || s[1] == kEsc)) {
        SetKey(e, 0x011B, 0);
        used = 1;
        r = Parse::Complete;
      } else if (s[0] == kEsc && s.size() == 2 && static_cast<unsigned char>(s[1]) < 0x80) {
        uint8_t mods = kAlt;
        const char32_t c = ControlChar(static_cast<unsigned char>(s[1]), mods);
        r = CharKey(c, mods, e) ? Parse::Complete : Parse::Skip;
        used = 2;
      } else {
        r = Parse::Skip;
        used = s.size();
      }
    }
    if (r == Parse::Complete) ready_.push_back(e);
    pos += used;
  }
  pending_.erase(0, pos);
}

KeyDecoder::Parse KeyDecoder::ParseOne(std::string_view s, InputEvent& e, size_t& used, int64_t nowMs) {
  if (s[0] != kEsc) return ParsePlain(s, e, used);
  if (s.size() < 2) return Parse::Incomplete;
  if (s[1] == '[') return ParseCsi(s, 2, e, used, nowMs);
  if (s[1] == 'O') return ParseSs3(s, 2, e, used);
  if (s[1] == kEsc) {
    // An Esc right before a sequence is the Esc key typed just before that
    // key (typeahead, a slow link), never Alt with it: xterm, tmux and the
    // rest say Alt with a function or cursor key by the modifier inside the
    // sequence, and the Linux console keeps Alt+F1..F12 to switch consoles.
    SetKey(e, 0x011B, 0);
    used = 1;
    return Parse::Complete;
  }
  // Esc before a character: the terminal's way of saying Alt.
  const Parse r = ParsePlain(s.substr(1), e, used);
  if (r == Parse::Incomplete) return r;
  used += 1;
  if (r == Parse::Skip || e.kind != InputKind::Key) return r;
  uint8_t mods = kAlt;
  char32_t c = 0;
  const auto b = static_cast<unsigned char>(s[1]);
  if (b < 0x80) {
    c = ControlChar(b, mods);
  } else {
    size_t n;
    DecodeUtf8(s.substr(1), c, n);
  }
  return CharKey(c, mods, e) ? Parse::Complete : Parse::Skip;
}

KeyDecoder::Parse KeyDecoder::ParsePlain(std::string_view s, InputEvent& e, size_t& used) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (b < 0x80) {
    used = 1;
    uint8_t mods = 0;
    const char32_t c = ControlChar(b, mods);
    return CharKey(c, mods, e) ? Parse::Complete : Parse::Skip;
  }
  char32_t c;
  switch (DecodeUtf8(s, c, used)) {
    case Utf8Status::Incomplete: return Parse::Incomplete;
    case Utf8Status::Invalid: return Parse::Skip;
    case Utf8Status::Ok: break;
  }
  // A character the code page lacks is refused like any other invalid key.
  return CharKey(c, 0, e) ? Parse::Complete : Parse::Skip;
}

KeyDecoder::Parse KeyDecoder::ParseCsi(std::string_view s, size_t start, InputEvent& e,
                                       size_t& used, int64_t nowMs) {
  size_t i = start;
  if (i >= s.size()) return Parse::Incomplete;
  // Linux console: ESC [ [ A .. ESC [ [ E are F1..F5.
  if (s[i] == '[') {
    if (i + 1 >= s.size()) return Parse::Incomplete;
    used = i + 2;
    const char f = s[i + 1];
    if (f < 'A' || f > 'E') return Parse::Skip;
    SetKey(e, NamedCode(static_cast<Named>(static_cast<int>(Named::F1) + (f - 'A')), 0), 0);
    return Parse::Complete;
  }
  // The old mouse report: ESC [ M and three bytes of button, column, row.
  if (s[i] == 'M') {
    if (i + 4 > s.size()) return Parse::Incomplete;
    used = i + 4;
    const int code = static_cast<unsigned char>(s[i + 1]) - 32;
    const int x = static_cast<unsigned char>(s[i + 2]) - 32;
    const int y = static_cast<unsigned char>(s[i + 3]) - 32;
    return MouseReport(code, x, y, (code & 3) == 3 && !(code & (32 | 64)), e, nowMs) ? Parse::Complete
                                                                                      : Parse::Skip;
  }
  Csi csi;
  if (s[i] == '<' || s[i] == '?' || s[i] == '>' || s[i] == '=') csi.prefix = s[i++];
  int current = -1;
  bool any = false;
  for (;; ++i) {
    if (i >= s.size()) return i - start > kMaxSequence ? (used = s.size(), Parse::Skip) : Parse::Incomplete;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= '0' && b <= '9') {
      current = (current < 0 ? 0 : current) * 10 + (b - '0');
      if (current > 100000) current = 100000;
      any = true;
    } else if (b == ';' || b == ':') {
      csi.params.push_back(current);
      current = -1;
      any = true;
    } else if (b >= 0x20 && b <= 0x2F) {
      csi.intermediate = true;
    } else if (b >= 0x40 && b <= 0x7E) {
      csi.final = static_cast<char>(b);
      break;
    } else {
      // Not a sequence after all; drop what came so far, keep the byte.
      used = i;
      return Parse::Skip;
    }
  }
  if (any) csi.params.push_back(current);
  used = i + 1;
  if (csi.intermediate) return Parse::Skip;

  if (csi.prefix == '<') {
    if (csi.final != 'M' && csi.final != 'm') return Parse::Skip;
    return MouseReport(csi.Param(0, 0), csi.Param(1, 1), csi.Param(2, 1), csi.final == 'm', e, nowMs)
               ? Parse::Complete
               : Parse::Skip;
  }
  if (csi.prefix != 0) return Parse::Skip;

  uint8_t mods = 0;
  Named key = Named::None;
  switch (csi.final) {
    case '~': case '^': case '$': case '@': {
      const int n = csi.Param(0, 0);
      if (n == 27 && csi.final == '~') {
        // xterm's modifyOtherKeys: ESC [ 27 ; mods ; char ~
        return CharKey(static_cast<char32_t>(csi.Param(2, 0)), mods | ModsOfParam(csi.Param(1, 1)), e)
                   ? Parse::Complete
                   : Parse::Skip;
      }
      mods |= ModsOfParam(csi.Param(1, 1));
      // rxvt marks modifiers by the final byte.
      if (csi.final == '^' || csi.final == '@') mods |= kCtrl;
      if (csi.final == '$' || csi.final == '@') mods |= kShiftLeft;
      key = NamedOfTilde(n, mods);
      break;
    }
    case 'u':
      return CharKey(static_cast<char32_t>(csi.Param(0, 0)), mods | ModsOfParam(csi.Param(1, 1)), e)
                 ? Parse::Complete
                 : Parse::Skip;
    case 'Z':
      SetKey(e, 0x0F00, mods | kShiftLeft);
      return Parse::Complete;
    case 'a': case 'b': case 'c': case 'd':
      mods |= kShiftLeft;  // rxvt's shifted arrows
      key = NamedOfFinal(static_cast<char>(csi.final - 'a' + 'A'));
      break;
    default:
      mods |= ModsOfParam(csi.Param(1, 1));
      key = NamedOfFinal(csi.final);
      break;
  }
  if (key == Named::None) return Parse::Skip;
  SetKey(e, NamedCode(key, mods), mods);
  return Parse::Complete;
}

KeyDecoder::Parse KeyDecoder::ParseSs3(std::string_view s, size_t start, InputEvent& e,
                                       size_t& used) {
  // ESC O final, sometimes with a modifier in between (ESC O 5 P, ESC O 1;5P).
  size_t i = start;
  int modParam = 1;
  int current = -1;
  for (;; ++i) {
    if (i >= s.size()) return i - start > kMaxSequence ? (used = s.size(), Parse::Skip) : Parse::Incomplete;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= '0' && b <= '9') {
      current = (current < 0 ? 0 : current) * 10 + (b - '0');
      if (current > 1000) current = 1000;
    } else if (b == ';') {
      current = -1;
    } else {
      break;
    }
  }
  if (current >= 0) modParam = current;
  used = i + 1;
  const char f = s[i];
  uint8_t mods = ModsOfParam(modParam);
  Named key = NamedOfFinal(f);
  if (key == Named::None && f >= 'a' && f <= 'd') {
    key = NamedOfFinal(static_cast<char>(f - 'a' + 'A'));  // rxvt's Ctrl+arrows
    mods |= kCtrl;
  }
  if (key != Named::None) {
    SetKey(e, NamedCode(key, mods), mods);
    return Parse::Complete;
  }
  // The keypad in application mode.
  char32_t c = 0;
  if (f == 'M') c = 13;
  else if (f == 'X') c = '=';
  else if (f >= 'j' && f <= 'y') c = static_cast<char32_t>("*+,-./0123456789"[f - 'j']);
  if (c == 0) {
    if (static_cast<unsigned char>(f) < 0x20 || static_cast<unsigned char>(f) >= 0x7F) used = i;
    return Parse::Skip;
  }
  return CharKey(c, mods, e) ? Parse::Complete : Parse::Skip;
}

bool KeyDecoder::MouseReport(int code, int x, int y, bool release, InputEvent& e, int64_t nowMs) {
  e = InputEvent{};
  e.x = x > 0 ? x - 1 : 0;
  e.y = y > 0 ? y - 1 : 0;
  if (code & 4) e.shiftState |= kShiftLeft;
  if (code & 8) e.shiftState |= kAlt;
  if (code & 16) e.shiftState |= kCtrl;
  static constexpr uint8_t kBit[4] = {1, 4, 2, 0};  // left, middle, right, none
  const uint8_t bit = kBit[code & 3];
  if (code & 64) {
    if (release || (code & 3) > 1) return false;  // horizontal wheel: no such thing here
    e.kind = (code & 3) == 0 ? InputKind::WheelUp : InputKind::WheelDown;
    e.buttons = buttons_;
    return true;
  }
  if (code & 32) {
    e.kind = InputKind::MouseMove;
    if (bit == 0) buttons_ = 0;
    else buttons_ |= bit;
    e.buttons = buttons_;
    return true;
  }
  if (release) {
    e.kind = InputKind::MouseUp;
    buttons_ = bit == 0 ? 0 : static_cast<uint8_t>(buttons_ & ~bit);
    e.buttons = buttons_;
    return true;
  }
  if (bit == 0) return false;
  e.kind = InputKind::MouseDown;
  buttons_ |= bit;
  e.buttons = buttons_;
  if (bit == lastDownButton_ && e.x == lastDownX_ && e.y == lastDownY_ && lastDownMs_ >= 0 &&
      nowMs - lastDownMs_ <= kDoubleClickMs) {
    e.doubleClick = true;
    lastDownMs_ = -1;  // a third click starts over
  } else {
    lastDownMs_ = nowMs;
    lastDownButton_ = bit;
    lastDownX_ = e.x;
    lastDownY_ = e.y;
  }
  return true;
}

}  // namespace term
