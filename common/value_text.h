// A static text that takes the focus (by Tab, a click or its label) and
// exchanges its text with the dialog's record: a value the user does not
// type, such as a sum from a detail dialog or a name picked from a list.
// Stream type 1600.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/static_text.h"

class TStream;

class TValueText : public TStaticText {
 public:
  static constexpr uint16_t kStreamType = 1600;

  // Any text longer than aMaxLen is cut to it, here and in SetText and
  // SetData, so that the record slot can always hold it.
  TValueText(const TRect& bounds, std::string aText, int16_t aMaxLen);
  explicit TValueText(TStream& s);
  void Store(TStream& s) const;

  size_t DataSize() override;
  void GetData(void* rec) override;
  const TPalette& GetPalette() const override;
  // One blank, then the text; nothing for an empty text.
  void GetText(std::string& s) override;
  void SetData(void* rec) override;
  // For pickers and detail dialogs: replaces the text and redraws.
  void SetText(std::string aText);

  int16_t maxLen;
};

// Registers type 1600; repeated calls do nothing.
void RegisterValueText();
