// Turns the bytes a terminal sends into the framework's input events: PC key
// codes (scan code high byte, character low byte), mouse reports and the wheel.
// It knows the sequences of xterm, tmux and the Linux console. It reads no
// clock of its own: the caller passes the time with every call, so that an Esc
// standing alone can be told from the start of a sequence.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/term/terminal.h"

namespace term {

class KeyDecoder {
 public:
  // An Esc with nothing after it for this long is the Esc key; terminals send
  // the bytes of one sequence in one write, so this is far above their gaps.
  static constexpr int kEscTimeoutMs = 25;
  // Two presses of the same button at the same cell within this time make a
  // double click.
  static constexpr int kDoubleClickMs = 400;

  // Bytes that arrived from the terminal at time nowMs.
  void Feed(std::string_view bytes, int64_t nowMs);
  // The next complete event; false when there is none (yet).
  bool Next(InputEvent& event, int64_t nowMs);
  // Milliseconds until bytes held back now must be decided on (call Next
  // then); -1 when nothing is held back.
  int TimeoutMs(int64_t nowMs) const;
  // Mouse buttons held as the reports so far tell.
  uint8_t Buttons() const { return buttons_; }

 private:
  enum class Parse { Complete, Incomplete, Skip };

  void Drain(bool timedOut, int64_t nowMs);
  Parse ParseOne(std::string_view s, InputEvent& e, size_t& used, int64_t nowMs);
  Parse ParseCsi(std::string_view s, size_t start, InputEvent& e, size_t& used, int64_t nowMs);
  Parse ParseSs3(std::string_view s, size_t start, InputEvent& e, size_t& used);
  Parse ParsePlain(std::string_view s, InputEvent& e, size_t& used);
  bool MouseReport(int code, int x, int y, bool release, InputEvent& e, int64_t nowMs);

  std::string pending_;
  int64_t lastFeedMs_ = 0;
  std::deque<InputEvent> ready_;
  uint8_t buttons_ = 0;
  // For double clicks.
  int64_t lastDownMs_ = -1;
  int lastDownX_ = -1, lastDownY_ = -1;
  uint8_t lastDownButton_ = 0;
};

// The key code of a plain character typed (code page 437 byte), with the PC
// scan code where the US layout has one.
uint16_t KeyCodeOfChar(uint8_t ch);
// The key code of Alt plus a character: the scan code alone for letters,
// digits and the keys the BIOS knows; 0 when there is none.
uint16_t AltKeyCodeOfChar(uint8_t ch);

}  // namespace term
