// The backend for a real terminal: raw input through termios, capabilities
// from ncursesw's terminfo, the output of ScreenWriter and the input through
// KeyDecoder. One may be open at a time; it owns the terminal's modes and the
// signal handlers that keep the terminal usable whatever happens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <termios.h>

#include "platform/term/key_decoder.h"
#include "platform/term/screen_writer.h"
#include "platform/term/terminal.h"
#include "platform/term/terminal_caps.h"

namespace term {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal on inFd/outFd (raw mode, alternate screen,
  // mouse); nullptr when they are no terminal or one is open already.
  static std::unique_ptr<NcursesTerminal> Open(int inFd, int outFd, const char* termName = nullptr);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  int Columns() const override { return columns_; }
  int Rows() const override { return rows_; }
  bool HasColour() const override { return writer_.Mode() != ColourMode::Mono; }
  void Update(const ScreenBuffer& screen) override;
  void SetCursor(int x, int y, bool visible, bool block) override;
  bool Poll(InputEvent& event, int timeoutMs) override;
  bool InputPending() override;
  bool WaitForInput(int timeoutMs) override;
  void Bell() override;
  void Suspend() override;
  void Resume() override;

  const TerminalCaps& Caps() const { return caps_; }

  // The write() calls made on the terminal so far and the bytes they took,
  // for measuring what a screen update costs.
  struct OutputCounters {
    uint64_t writes = 0, bytes = 0;
  };
  static OutputCounters Sent();

 private:
  NcursesTerminal(int inFd, int outFd, const TerminalCaps& caps, const termios& original);
  void Enter();
  void Leave();
  void ApplyCursor(std::string& out);
  void ReadSize();
  void DrainSignalPipe();
  void ReadInput();
  void Send(const std::string& bytes);

  int inFd_, outFd_;
  TerminalCaps caps_;
  ScreenWriter writer_;
  KeyDecoder decoder_;
  int columns_ = 80, rows_ = 25;
  bool raw_ = false;
  bool inputClosed_ = false;
  // Whether input or a signal's news arrives within timeoutMs; nothing is read.
  bool AwaitInput(int timeoutMs);
  bool resizePending_ = false;
  bool terminationWake_ = false;
  // Cursor as the framework wants it, and whether the terminal has it so.
  int cursorX_ = 0, cursorY_ = 0;
  bool cursorVisible_ = false, cursorBlock_ = false;
  bool cursorKnown_ = false, appliedVisible_ = false, appliedBlock_ = false;
};

}  // namespace term
