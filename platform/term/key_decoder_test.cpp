#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace term {
namespace {

// terminal only labels failure messages. shift is compared with the whole shiftState, so a case
// must name each modifier it expects. bytes is built from a C string, so a sequence containing a
// zero byte would be cut short there.
struct KeyCase {
  const char* terminal;
  std::string bytes;
  uint16_t keyCode;
  uint8_t shift;
};

// Decodes bytes that arrived in one read and then waited long enough for
// every Esc to be decided.
std::vector<InputEvent> DecodeAll(const std::string& bytes) {
  // A new decoder for each call keeps pending bytes and held buttons of one case out of the next.
  KeyDecoder d;
  d.Feed(bytes, 1000);
  std::vector<InputEvent> out;
  // Complete sequences were already decoded inside Feed. A held prefix is settled by the first
  // Next that finds the queue empty, since a wait of exactly kEscTimeoutMs is enough.
  InputEvent e;
  while (d.Next(e, 1000 + KeyDecoder::kEscTimeoutMs)) out.push_back(e);
  return out;
}

// Sequences as captured from tmux 3.3, and as xterm and the Linux console
// send them.
const KeyCase kKeys[] = {
    {"tmux", "\x1bOP", 0x3B00, 0},
    {"tmux", "\x1bOQ", 0x3C00, 0},
    {"tmux", "\x1bOR", 0x3D00, 0},
    {"tmux", "\x1bOS", 0x3E00, 0},
    {"tmux", "\x1b[15~", 0x3F00, 0},
    {"tmux", "\x1b[21~", 0x4400, 0},
    {"tmux", "\x1b[23~", 0x8500, 0},
    {"tmux", "\x1b[24~", 0x8600, 0},
    {"tmux", "\x1b[1;3R", 0x6A00, kAlt},
    {"tmux", "\x1b[1;3S", 0x6B00, kAlt},
    {"tmux", "\x1b[1;2R", 0x5600, kShiftLeft},
    {"tmux", "\x1b[1;5R", 0x6000, kCtrl},
    {"tmux", "\x1b[1;5D", 0x7300, kCtrl},
    {"tmux", "\x1b[1;5C", 0x7400, kCtrl},
    {"tmux", "\x1b[1;3A", 0x9800, kAlt},
    {"tmux", "\x1b[Z", 0x0F00, kShiftLeft},
    {"tmux", "\x1b[1~", 0x4700, 0},
    {"tmux", "\x1b[4~", 0x4F00, 0},
    {"tmux", "\x1b[2~", 0x5200, 0},
    {"tmux", "\x1b[3~", 0x5300, 0},
    {"tmux", "\x1b[5~", 0x4900, 0},
    {"tmux", "\x1b[6~", 0x5100, 0},
    {"xterm", "\x1b[A", 0x4800, 0},
    {"xterm", "\x1b[B", 0x5000, 0},
    {"xterm", "\x1b[C", 0x4D00, 0},
    {"xterm", "\x1b[D", 0x4B00, 0},
    {"xterm", "\x1b[H", 0x4700, 0},
    {"xterm", "\x1b[F", 0x4F00, 0},
    {"xterm", "\x1bOA", 0x4800, 0},
    {"xterm", "\x1bOH", 0x4700, 0},
    {"xterm", "\x1b[1;5H", 0x7700, kCtrl},
    {"xterm", "\x1b[1;5F", 0x7500, kCtrl},
    {"xterm", "\x1b[5;5~", 0x8400, kCtrl},
    {"xterm", "\x1b[6;5~", 0x7600, kCtrl},
    {"xterm", "\x1b[2;2~", 0x0500, kShiftLeft},
    {"xterm", "\x1b[3;2~", 0x0700, kShiftLeft},
    {"xterm", "\x1b[2;5~", 0x0400, kCtrl},
    {"xterm", "\x1b[1;2A", 0x4800, kShiftLeft},
    {"xterm", "\x1b[1;2P", 0x5400, kShiftLeft},
    {"xterm", "\x1b[21;2~", 0x5D00, kShiftLeft},
    {"xterm", "\x1b[21;5~", 0x6700, kCtrl},
    {"xterm", "\x1b[1;3P", 0x6800, kAlt},
    {"xterm", "\x1b[21;3~", 0x7100, kAlt},
    {"xterm", "\x1b[15;3~", 0x6C00, kAlt},
    {"xterm", "\x1b[1;3S", 0x6B00, kAlt},
    {"xterm", "\x1b[1;9S", 0x6B00, kAlt},  // Meta as Alt
    {"xterm", "\x1b[23;2~", 0x8700, kShiftLeft},
    {"xterm", "\x1b[24;2~", 0x8800, kShiftLeft},
    {"xterm", "\x1b[23;5~", 0x8900, kCtrl},
    {"xterm", "\x1b[24;5~", 0x8A00, kCtrl},
    {"xterm", "\x1b[23;3~", 0x8B00, kAlt},
    {"xterm", "\x1b[24;3~", 0x8C00, kAlt},
    {"xterm", "\x1b[1;7R", 0x6A00, kAlt | kCtrl},  // Alt wins, as on the PC
    {"xterm", "\x1bO2R", 0x5600, kShiftLeft},       // old xterm
    {"xterm", "\x1bOM", 0x1C0D, 0},                 // keypad Enter
    {"xterm", "\x1b[27;5;13~", 0x1C0A, kCtrl},      // modifyOtherKeys
    {"xterm", "\x1b[13;5u", 0x1C0A, kCtrl},
    {"linux", "\x1b[[A", 0x3B00, 0},
    {"linux", "\x1b[[C", 0x3D00, 0},
    {"linux", "\x1b[[E", 0x3F00, 0},
    {"linux", "\x1b[17~", 0x4000, 0},
    {"linux", "\x1b[28~", 0x5600, kShiftLeft},
    {"linux", "\x1b[G", 0x4C00, 0},
    {"rxvt", "\x1b[13^", 0x6000, kCtrl},
    {"rxvt", "\x1bOd", 0x7300, kCtrl},
    // Plain bytes, the same everywhere.
    {"any", "\r", 0x1C0D, 0},
    {"any", "\n", 0x1C0A, kCtrl},
    {"any", "\t", 0x0F09, 0},
    {"any", "\x7f", 0x0E08, 0},
    {"any", "\x08", 0x0E08, 0},
    {"any", "a", 0x1E61, 0},
    {"any", "Z", 0x2C5A, 0},
    {"any", "7", 0x0837, 0},
    {"any", " ", 0x3920, 0},
    {"any", "\x01", 0x1E01, kCtrl},
    {"any", "\x03", 0x2E03, kCtrl},
    {"any", "\x1a", 0x2C1A, kCtrl},
    {"any", "\x19", 0x1519, kCtrl},
    {"any", "\x1b" "a", 0x1E00, kAlt},
    {"any", "\x1b" "x", 0x2D00, kAlt},
    {"any", "\x1b" "X", 0x2D00, kAlt},
    {"any", "\x1b" "1", 0x7800, kAlt},
    {"any", "\x1b" "9", 0x8000, kAlt},
    {"any", "\x1b" "0", 0x8100, kAlt},
    {"any", "\x1b\r", 0x1C00, kAlt},
    {"any", "\x1b\x7f", 0x0E00, kAlt},
    // Typed UTF-8 comes back as code page 437.
    {"any", "\xc3\xa4", 0x0084, 0},          // ä
    {"any", "\xc3\x96", 0x0099, 0},          // Ö
    {"any", "\xc3\xbc", 0x0081, 0},          // ü
    {"any", "\xc3\x9f", 0x00E1, 0},          // ß
    {"any", "\xc2\xa7", 0x0015, 0},          // § lives in the control range
    {"any", "\x1b\xc3\xa4", 0x0084, kAlt},   // Alt+ä has no BIOS code
};

// Two cases traced: in ESC [1;3R the parameter 3 means Alt and R means F3, so the scan code is
// 0x68 + 2 and the key 0x6A00. Byte 0x19 becomes 'y' with Ctrl, whose scan code 0x15 over 0x19
// gives 0x1519.
TEST(KeyDecoder, CapturedSequences) {
  for (const KeyCase& c : kKeys) {
    const auto events = DecodeAll(c.bytes);
    // A wrong count ends the whole test, because events[0] must exist below; a wrong code only
    // marks its own case and the loop goes on.
    ASSERT_EQ(events.size(), 1u) << c.terminal << " " << testing::PrintToString(c.bytes);
    EXPECT_EQ(events[0].kind, InputKind::Key);
    EXPECT_EQ(events[0].keyCode, c.keyCode) << c.terminal << " " << testing::PrintToString(c.bytes) << " got 0x"
                                            << std::hex << events[0].keyCode;
    EXPECT_EQ(events[0].shiftState, c.shift) << c.terminal << " " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, FunctionKeyRowsAreContiguous) {
  // F1..F10 in all four planes through the xterm forms.
  const char* numbers[] = {"11", "12", "13", "14", "15", "17", "18", "19", "20", "21"};
  // first is the code of F1 in that plane. Modifier 1 stands for no modifier, so the first row
  // must give the same codes as the unmodified keys.
  const struct {
    int modifier;
    uint16_t first;
  } planes[] = {{1, 0x3B00}, {2, 0x5400}, {5, 0x5E00}, {3, 0x6800}};
  for (const auto& plane : planes)
    for (int i = 0; i < 10; ++i) {
      const std::string seq = std::string("\x1b[") + numbers[i] + ";" + std::to_string(plane.modifier) + "~";
      const auto events = DecodeAll(seq);
      ASSERT_EQ(events.size(), 1u) << seq;
      // The offset comes from the index, not from the number in the sequence, which skips 16. F6
      // is number 17 at index 5, so with Ctrl it must be 0x5E00 + 0x0500 = 0x6300.
      EXPECT_EQ(events[0].keyCode, plane.first + (i << 8)) << seq;
    }
}

TEST(KeyDecoder, DropsWhatIsNoKey) {
  const std::string cases[] = {
      "\xe2\x82\xac",      // euro sign: code page 437 has none
      "\xff",              // no UTF-8
      "\xc3",              // torn character
      "\xc0\x81",          // overlong form of a control code
      "\x1b[99~",          // unknown key number
      "\x1b[?1;2c",        // a terminal's reply nobody asked for
      "\x1b[I",            // focus report
      "\x1b[<64;5;5m",     // wheel has no release
      "\x1b[<66;5;5M",     // horizontal wheel
  };
  for (const std::string& bytes : cases) EXPECT_TRUE(DecodeAll(bytes).empty()) << testing::PrintToString(bytes);
  // A broken sequence does not swallow the key after it.
  const auto events = DecodeAll("\x1b[1;\x01" "b");
  // 0x01 cannot stand inside the sequence, so the four bytes before it are dropped and it is read
  // afresh as Ctrl+A. The literal is split before b because \x01b would be read as a single hex
  // escape.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].keyCode, 0x1E01);
  EXPECT_EQ(events[1].keyCode, 0x3062);
}

TEST(KeyDecoder, EscAloneWaitsForItsTimeout) {
  KeyDecoder d;
  InputEvent e;
  d.Feed("\x1b", 100);
  EXPECT_FALSE(d.Next(e, 100));
  EXPECT_EQ(d.TimeoutMs(100), KeyDecoder::kEscTimeoutMs);
  EXPECT_EQ(d.TimeoutMs(110), KeyDecoder::kEscTimeoutMs - 10);
  // Fed at 100, the Esc is due at 125: at 124 it is still held, at 125 it is decided.
  EXPECT_FALSE(d.Next(e, 100 + KeyDecoder::kEscTimeoutMs - 1));
  ASSERT_TRUE(d.Next(e, 100 + KeyDecoder::kEscTimeoutMs));
  EXPECT_EQ(e.keyCode, 0x011B);
  EXPECT_EQ(e.shiftState, 0);
  EXPECT_EQ(d.TimeoutMs(200), -1);
  EXPECT_FALSE(d.Next(e, 1000));
}

TEST(KeyDecoder, EscThenKeyLaterIsTwoKeys) {
  // Esc, and a letter after the timeout, even if nobody asked in between.
  KeyDecoder d;
  InputEvent e;
  d.Feed("\x1b", 100);
  // 100 ms have passed, so this Feed first settles the old Esc as a key and only then adds the x.
  // Both events are then ready for the two Next calls.
  d.Feed("x", 200);
  ASSERT_TRUE(d.Next(e, 200));
  EXPECT_EQ(e.keyCode, 0x011B);
  ASSERT_TRUE(d.Next(e, 200));
  EXPECT_EQ(e.keyCode, 0x2D78);
  // Within the time it is Alt+x.
  d.Feed("\x1b", 300);
  // Only 10 ms after the Esc, so it is still pending and the x joins it.
  d.Feed("x", 310);
  ASSERT_TRUE(d.Next(e, 310));
  EXPECT_EQ(e.keyCode, 0x2D00);
  EXPECT_EQ(e.shiftState, kAlt);
}

// Esc typed just before a function or cursor key, both arriving in one read
// (typeahead, a slow link): Esc and that key, never Alt with it, which would
// make Esc F4 the quit key Alt+F4.
TEST(KeyDecoder, EscBeforeASequenceIsEscAndThatKey) {
  const struct {
    std::string bytes;
    uint16_t key;
  } cases[] = {
      {"\x1b\x1bOS", 0x3E00},        // F4, xterm and tmux
      {"\x1b\x1b[14~", 0x3E00},      // F4, rxvt
      {"\x1b\x1b[[D", 0x3E00},       // F4, Linux console
      {"\x1b\x1b[15~", 0x3F00},      // F5
      {"\x1b\x1b[1;3S", 0x6B00},     // Alt+F4 as it is meant
      {"\x1b\x1b[A", 0x4800},        // Up
      {"\x1b\x1bOA", 0x4800},
      {"\x1b\x1b[<0;3;4M", 0},       // a click
  };
  for (const auto& c : cases) {
    const auto events = DecodeAll(c.bytes);
    ASSERT_EQ(events.size(), 2u) << testing::PrintToString(c.bytes);
    EXPECT_EQ(events[0].keyCode, 0x011B);
    EXPECT_EQ(events[0].shiftState, 0);
    EXPECT_EQ(events[1].keyCode, c.key) << testing::PrintToString(c.bytes);
  }
  // The same when the Esc came a moment before, within its time.
  KeyDecoder d;
  InputEvent e;
  d.Feed("\x1b", 100);
  d.Feed("\x1bOS", 105);
  ASSERT_TRUE(d.Next(e, 105));
  EXPECT_EQ(e.keyCode, 0x011B);
  ASSERT_TRUE(d.Next(e, 105));
  EXPECT_EQ(e.keyCode, 0x3E00);
  EXPECT_EQ(e.shiftState, 0);
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
  const std::string seqs[] = {"\x1b[1;3R",     "\x1b[15;3~", "\x1b[[C",
                              "\x1b[<0;10;5M", "\xc3\x9f",   "\x1bOR"};
  for (const std::string& seq : seqs)
    for (size_t cut = 1; cut < seq.size(); ++cut) {
      KeyDecoder d;
      InputEvent e;
      d.Feed(seq.substr(0, cut), 10);
      EXPECT_FALSE(d.Next(e, 12)) << testing::PrintToString(seq) << " cut " << cut;
      d.Feed(seq.substr(cut), 20);
      ASSERT_TRUE(d.Next(e, 20)) << testing::PrintToString(seq) << " cut " << cut;
      EXPECT_FALSE(d.Next(e, 1000)) << testing::PrintToString(seq) << " cut " << cut;
    }
}

TEST(KeyDecoder, TimedOutPrefixes) {
  // What an Esc-started prefix means when nothing follows.
  const struct {
    std::string bytes;
    // Two Escs give two keys because the timeout takes off one Esc and parses the rest again. For
    // ESC [ the result is the scan code of [, 0x1A, in the high byte with no character below it.
    std::vector<uint16_t> keys;
  } cases[] = {
      {"\x1b\x1b", {0x011B, 0x011B}},
      {"\x1b[", {0x1A00}},   // Alt+[
      {"\x1bO", {0x1800}},   // Alt+O
      {"\x1b[1;", {}},       // torn sequence: dropped
  };
  for (const auto& c : cases) {
    const auto events = DecodeAll(c.bytes);
    // The loop below indexes c.keys by the number of events, so the sizes must agree first.
    ASSERT_EQ(events.size(), c.keys.size()) << testing::PrintToString(c.bytes);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].keyCode, c.keys[i]);
  }
}

TEST(KeyDecoder, MouseReports) {
  // One decoder takes all the reports, since the buttons add up across them: right down gives 2,
  // middle down makes it 6, middle up leaves 2 and right up 0.
  KeyDecoder d;
  // Reports count cells from 1 and events from 0, so 10;5 becomes (9,4). The old form adds 32 to
  // each value: the space is code 0, '#' (35) is column 3 and '!' (33) is row 1.
  d.Feed("\x1b[<0;10;5M"      // left down at column 10, row 5 (1-based)
         "\x1b[<32;11;5M"     // drag
         "\x1b[<0;11;5m"      // left up
         "\x1b[<2;1;1M"       // right down at the corner
         "\x1b[<21;1;1M"      // middle down with Ctrl+Shift: 1 + 4 + 16
         "\x1b[<1;1;1m"       // middle up
         "\x1b[<2;1;1m"       // right up
         "\x1b[<64;3;4M"      // wheel up
         "\x1b[<65;3;4M"      // wheel down
         "\x1b[M #!",          // the old encoding: left down at (2,0)
         0);
  const struct {
    InputKind kind;
    int x, y;
    // buttons is what is held after the event, with left 1, right 2 and middle 4, which is not the
    // report's own numbering of 0 left, 1 middle, 2 right.
    uint8_t buttons, shift;
  } expected[] = {
      {InputKind::MouseDown, 9, 4, 1, 0},
      {InputKind::MouseMove, 10, 4, 1, 0},
      {InputKind::MouseUp, 10, 4, 0, 0},
      {InputKind::MouseDown, 0, 0, 2, 0},
      {InputKind::MouseDown, 0, 0, 6, kShiftLeft | kCtrl},
      {InputKind::MouseUp, 0, 0, 2, 0},
      {InputKind::MouseUp, 0, 0, 0, 0},
      {InputKind::WheelUp, 2, 3, 0, 0},
      {InputKind::WheelDown, 2, 3, 0, 0},
      {InputKind::MouseDown, 2, 0, 1, 0},
  };
  InputEvent e;
  for (const auto& x : expected) {
    ASSERT_TRUE(d.Next(e, 0));
    EXPECT_EQ(e.kind, x.kind);
    EXPECT_EQ(e.x, x.x);
    EXPECT_EQ(e.y, x.y);
    EXPECT_EQ(e.buttons, x.buttons);
    EXPECT_EQ(e.shiftState, x.shift);
    // All reports carry time 0, so only the change of button or cell from one press to the next
    // keeps these from being double clicks.
    EXPECT_FALSE(e.doubleClick);
  }
  EXPECT_FALSE(d.Next(e, 0));
}

TEST(KeyDecoder, DoubleClickNeedsSameCellAndShortTime) {
  const struct {
    const char* second;
    // Time from the first press to the second. Exactly kDoubleClickMs still counts, so one more is
    // the shortest gap that fails.
    int64_t afterMs;
    bool doubleClick;
  } cases[] = {
      {"\x1b[<0;5;5M", 200, true},
      {"\x1b[<0;5;5M", KeyDecoder::kDoubleClickMs + 1, false},
      {"\x1b[<0;6;5M", 200, false},
      {"\x1b[<2;5;5M", 200, false},
  };
  for (const auto& c : cases) {
    KeyDecoder d;
    InputEvent e;
    d.Feed("\x1b[<0;5;5M\x1b[<0;5;5m", 1000);
    // Empties the queue of the first press and release, so that the next event read is the second
    // press.
    while (d.Next(e, 1000)) {
    }
    d.Feed(c.second, 1000 + c.afterMs);
    ASSERT_TRUE(d.Next(e, 1000 + c.afterMs));
    EXPECT_EQ(e.doubleClick, c.doubleClick) << c.second << " after " << c.afterMs;
  }
}

}  // namespace
}  // namespace term
