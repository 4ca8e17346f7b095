// Events: what arrives from the keyboard and the mouse, and the commands and
// broadcasts that views send each other.
#pragma once

#include <cstdint>

#include "platform/tv/rect.h"
#include "platform/tv/view_consts.h"

struct MouseEventType {
  TPoint where;  // screen coordinates
  uint8_t buttons = 0;
  bool doubleClick = false;
  uint8_t wheel = 0;  // mwUp / mwDown for evMouseWheel
};

// The key code and its two bytes share storage as on the PC: the character in
// the low byte, the scan code in the high byte.
struct KeyDownEvent {
  union {
    uint16_t keyCode;
    struct {
      uint8_t charCode;
      uint8_t scanCode;
    };
  };
  uint8_t shiftState;
};

struct MessageEvent {
  uint16_t command;
  union {
    void* infoPtr;
    int32_t infoLong;
    uint16_t infoWord;
    int16_t infoInt;
    uint8_t infoByte;
    char infoChar;
  };
};

struct TEvent {
  uint16_t what = evNothing;
  union {
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;
  };

  TEvent() : mouse() {}
  TEvent(const TEvent&) = default;
  TEvent& operator=(const TEvent&) = default;

  static TEvent Key(uint16_t keyCode, uint8_t shiftState = 0) {
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = keyCode;
    e.keyDown.shiftState = shiftState;
    return e;
  }
  static TEvent Command(uint16_t command, void* info = nullptr, uint16_t what = evCommand) {
    TEvent e;
    e.what = what;
    e.message.command = command;
    e.message.infoPtr = info;
    return e;
  }
};

// Maps the WordStar control keys (^S ^D ^E ^X ^A ^F ^G ^V ^R ^C ^H) to the
// cursor keys they stand for; other keys come back unchanged.
uint16_t CtrlToArrow(uint16_t keyCode);
// The Alt key code of a letter or digit (case ignored), 0 when there is none.
uint16_t GetAltCode(char c);
// The letter or digit of an Alt key code, 0 when the code is none.
char GetAltChar(uint16_t keyCode);
