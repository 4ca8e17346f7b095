// A group of marked items in columns of size.y rows: the common part of
// check boxes and radio buttons. Items outside the enable mask are greyed
// and skipped by keys and mouse. The data record is 2 bytes: the value.
#pragma once

#include <string>
#include <vector>

#include "platform/tv/view.h"

class TCluster : public TView {
 public:
  TCluster(const TRect& bounds, std::vector<std::string> aStrings);
  // Stream form: the view's, the value (32-bit), sel (16-bit) and the
  // enable mask (32-bit), then the items as a string collection (count,
  // limit, delta, the counted strings, the duplicates byte). The older
  // form without ofVersion20 has a 16-bit value, sel, and no mask.
  explicit TCluster(TStream& s);
  void Store(TStream& s) const;

  bool ButtonState(int item) const;
  size_t DataSize() override;
  void DrawBox(std::string_view icon, char marker);
  void DrawMultiBox(std::string_view icon, std::string_view marker);
  void GetData(void* rec) override;
  uint16_t GetHelpCtx() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual bool Mark(int item);
  virtual uint8_t MultiMark(int item);
  virtual void Press(int item);
  virtual void MovedTo(int item);
  void SetButtonState(uint32_t aMask, bool enable);
  void SetData(void* rec) override;
  void SetState(uint16_t aState, bool enable) override;

  uint32_t value = 0;
  int sel = 0;
  uint32_t enableMask = 0xFFFFFFFF;
  std::vector<std::string> strings;

 protected:
  int Column(int item) const;
  // Column(i) of the items 0..last, in one pass.
  std::vector<int> Columns(int last) const;
  int Row(int item) const;
  int FindSel(TPoint p) const;
  int Count() const { return static_cast<int>(strings.size()); }

 private:
  void MoveSel(int tries, int s);
};
