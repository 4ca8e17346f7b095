// A static text made by FormatStr from a format and a parameter list. The
// data record gives each parameter a 4-byte slot holding a number; texts
// are set through SetParams, since a slot cannot carry one.
#pragma once

#include <string>
#include <vector>

#include "platform/tv/format_str.h"
#include "platform/tv/static_text.h"

inline constexpr size_t kParamSlotSize = 4;

class TParamText : public TStaticText {
 public:
  TParamText(const TRect& bounds, std::string aText, int aParamCount);
  // Stream form: the static text's, then the parameter count (16-bit).
  // The parameters themselves come with the data record.
  explicit TParamText(TStream& s);
  void Store(TStream& s) const;

  size_t DataSize() override;
  void GetText(std::string& s) override;
  // The numbers are copied: the record need not outlive the call.
  void SetData(void* rec) override;
  void SetParams(std::vector<TFormatParam> aParams);

  int paramCount;
  std::vector<TFormatParam> params;
};
