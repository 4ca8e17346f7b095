// A one-line text field of at most maxLen characters, scrolled sideways
// when the text is wider than the field (arrows at the ends show that more
// lies beyond). Its data record is maxLen + 1 bytes: the length, then the
// text, the rest zero.
#pragma once

#include <memory>
#include <string>

#include "platform/tv/validator.h"
#include "platform/tv/view.h"

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int aMaxLen, std::unique_ptr<TValidator> aValidator = nullptr);
  // Stream form: the view's, maxLen, curPos, firstPos, selStart and
  // selEnd (16-bit), the text as a counted string, then (in the form with
  // ofVersion20) the validator through Put.
  explicit TInputLine(TStream& s);
  void Store(TStream& s) const;

  size_t DataSize() override;
  void Draw() override;
  void GetData(void* rec) override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SelectAll(bool enable);
  void SetData(void* rec) override;
  void SetState(uint16_t aState, bool enable) override;
  void SetValidator(std::unique_ptr<TValidator> aValidator);
  // With a validator: the whole text is checked, except on cancel; on a
  // failure the validator's error is shown and the line keeps the focus.
  bool Valid(uint16_t command) override;

  std::string data;
  int maxLen;
  int curPos = 0;
  int firstPos = 0;
  int selStart = 0;
  int selEnd = 0;
  std::unique_ptr<TValidator> validator;

 protected:
  bool CanScroll(int delta) const;
  void DeleteSelect();
  void AdjustFirstPos();
  int MouseDelta(const TEvent& event);
  int MousePos(const TEvent& event);
};
