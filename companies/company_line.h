// The company line: one row at the bottom of the desktop that always shows
// which company is open. It learns of changes through the broadcast
// cmCompanyChanged, whose info pointer is a new std::string that the line
// takes over (nullptr: no company).
//
// It is the value text of the input controls (a static text with a maximum
// length, drawn after one blank) in the role of a status display; until that
// control exists it stands on the static text directly, with the same look.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/static_text.h"

class TDeskTop;

inline constexpr uint16_t kCompanyLineTypeId = 3111;

class TCompanyLine : public TStaticText {
 public:
  // One row on the last row of the given desktop extent, full width.
  explicit TCompanyLine(const TRect& deskTopExtent);

  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // One blank and the company; empty when none is open.
  void GetText(std::string& s) override;

  int16_t maxLen = 80;
};

// A new, empty company line at the bottom of the desktop.
TCompanyLine* InsertCompanyLine(TDeskTop& deskTop);
