// A list of range items in numCols columns, one of them focused, with
// optional linked scroll bars: the vertical one follows the focused item,
// the horizontal one shifts the text. Descendants say what an item's text
// is.
#pragma once

#include <string>

#include "platform/tv/view.h"

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  // Stream form: the view's, the horizontal and vertical scroll bar as
  // links to siblings, then the number of columns, top item, focused item
  // and range (16-bit).
  explicit TListViewer(TStream& s);
  void Store(TStream& s) const;

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  virtual void FocusItem(int item);
  // FocusItem with the item brought into 0..range-1.
  void FocusItemNum(int item);
  const TPalette& GetPalette() const override;
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item);
  void HandleEvent(TEvent& event) override;
  virtual void SelectItem(int item);
  void SetRange(int aRange);
  void SetState(uint16_t aState, bool enable) override;

  TScrollBar* hScrollBar = nullptr;  // not owned: siblings in the same group
  TScrollBar* vScrollBar = nullptr;
  int numCols = 1;
  int topItem = 0;
  int focused = 0;
  int range = 0;

 private:
  int ItemAt(TPoint local) const;
  void UpdateScrollBars();
};
