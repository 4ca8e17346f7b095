// A scroll bar: a value between minVal and maxVal shown as a thumb between
// two arrows. Changes are broadcast to the owner as cmScrollBarChanged.
#pragma once

#include "platform/tv/view.h"

class TScrollBar : public TView {
 public:
  TScrollBar();
  explicit TScrollBar(const TRect& bounds);
  // Stream form: the view's, then value, minimum, maximum, page step and
  // arrow step (16-bit) and the five characters it is drawn with.
  explicit TScrollBar(TStream& s);
  void Store(TStream& s) const;

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual void ScrollDraw();
  virtual int ScrollStep(int part);
  void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void SetRange(int aMin, int aMax);
  void SetStep(int aPgStep, int aArStep);
  void SetValue(int aValue);

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;
  char chars[5] = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};

 private:
  void DrawPos(int pos);
  int GetPos() const;
  int GetSize() const;
  int GetPartCode(TPoint mouse) const;
};
