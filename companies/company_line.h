// The company line: one row at the bottom of the desktop that always shows
// which company is open. It learns of changes through the broadcast
// cmCompanyChanged, whose info pointer is a new std::string that the line
// takes over (nullptr: no company).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/stream.h"
#include "platform/tv/view.h"

class TDeskTop;

inline constexpr uint16_t kCompanyLineTypeId = 3111;

class TCompanyLine : public TView {
 public:
  // One row on the last row of the given desktop extent, full width.
  explicit TCompanyLine(const TRect& deskTopExtent);

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  // The shown text: one blank and the company, or nothing.
  std::string GetText() const;

  std::string text;
  int16_t maxLen = 80;
};

// A new company line for the desktop, inserted into it.
TCompanyLine* InsertCompanyLine(TDeskTop& deskTop);
