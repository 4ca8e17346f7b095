// The company line: one row at the bottom of the desktop that always shows
// which company is open. It learns of changes through the broadcast
// cmCompanyChanged, whose info pointer is a new std::string that the line
// takes over (nullptr: no company).
// Its stream form is the value text's, so it is stored and restored with
// the desktop.
#pragma once

#include <cstdint>
#include <string>

#include "common/value_text.h"
#include "platform/tv/stream.h"

class TDeskTop;

inline constexpr uint16_t kCompanyLineTypeId = 3111;

class TCompanyLine : public TValueText {
 public:
  // One row on the last row of the given desktop extent, full width.
  explicit TCompanyLine(const TRect& deskTopExtent);
  explicit TCompanyLine(TStream& s) : TValueText(s) {}
  void Store(TStream& s) const { TValueText::Store(s); }

  void HandleEvent(TEvent& event) override;
};

// Registers type 3111; repeated calls do nothing.
void RegisterCompanyLine();

// A new, empty company line at the bottom of the desktop.
TCompanyLine* InsertCompanyLine(TDeskTop& deskTop);
