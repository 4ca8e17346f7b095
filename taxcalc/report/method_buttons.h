// The method cluster of the tax report options: the iteration option means
// something only for the exact method, so every change of the method tells
// the dialog whether to offer it.
#pragma once

#include <cstdint>

#include "platform/tv/radio_buttons.h"

// Broadcast to the owner; the info pointer is nil.
inline constexpr std::uint16_t cmIterationOn = 5111;
inline constexpr std::uint16_t cmIterationOff = 5112;

class TMethodButtons : public TRadioButtons {
 public:
  using TRadioButtons::TRadioButtons;

  void SetData(void* rec) override;
  void Press(int item) override;
  void MovedTo(int item) override;

 private:
  void TellOwner(std::uint32_t method);
};
