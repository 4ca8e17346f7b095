// A text that is only shown. It wraps at word boundaries; code 13 breaks
// a line, and code 3 centres the lines up to the next break.
#pragma once

#include <string>

#include "platform/tv/view.h"

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string aText);
  // Stream form: the view's, then the text as a counted string.
  explicit TStaticText(TStream& s);
  void Store(TStream& s) const;

  void Draw() override;
  const TPalette& GetPalette() const override;
  virtual void GetText(std::string& s);

  std::string text;
};
