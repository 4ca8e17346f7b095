#include "platform/tv/event.h"

#include <cstring>

#include "platform/tv/keys.h"

namespace {

// Letters by scan code from 0x10 on, digits and the two keys right of them
// by the Alt scan codes from 0x78 on.
constexpr char kAltCodes1[] = "QWERTYUIOP\0\0\0\0ASDFGHJKL\0\0\0\0\0ZXCVBNM";
constexpr char kAltCodes2[] = "1234567890-=";

}  // namespace

uint16_t CtrlToArrow(uint16_t keyCode) {
  static constexpr uint8_t kCtrlCodes[] = {0x13, 0x04, 0x05, 0x18, 0x01, 0x06,
                                           0x07, 0x16, 0x12, 0x03, 0x08};
  static constexpr uint16_t kArrowCodes[] = {kbLeft, kbRight, kbUp,   kbDown, kbHome, kbEnd,
                                             kbDel,  kbIns,   kbPgUp, kbPgDn, kbBack};
  // A key with a scan code of its own (Backspace is 0x0E08) is not a control key.
  uint8_t ch = keyCode & 0xFF;
  for (size_t i = 0; i < sizeof kCtrlCodes; ++i)
    if (ch == kCtrlCodes[i] && keyCode != kbBack) return kArrowCodes[i];
  return keyCode;
}

uint16_t GetAltCode(char c) {
  if (c == 0) return 0;
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<unsigned char>(c) == 0xF0) return 0x0200;  // Alt+Space
  for (size_t i = 0; i < sizeof kAltCodes1 - 1; ++i)
    if (kAltCodes1[i] == c) return static_cast<uint16_t>((i + 0x10) << 8);
  for (size_t i = 0; i < sizeof kAltCodes2 - 1; ++i)
    if (kAltCodes2[i] == c) return static_cast<uint16_t>((i + 0x78) << 8);
  return 0;
}

char GetAltChar(uint16_t keyCode) {
  if ((keyCode & 0xFF) != 0) return 0;
  unsigned scan = keyCode >> 8;
  if (scan == 2) return static_cast<char>(0xF0);
  if (scan >= 0x10 && scan <= 0x32) return kAltCodes1[scan - 0x10];
  if (scan >= 0x78 && scan <= 0x83) return kAltCodes2[scan - 0x78];
  return 0;
}
