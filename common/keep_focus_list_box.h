// A list box that keeps the focus on the same item text when its list is
// replaced; where that text is gone, on the same index or the new last
// item. Stream type 1610, with the list box's stream form.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tv/list_box.h"

class TStream;

class TKeepFocusListBox : public TListBox {
 public:
  static constexpr uint16_t kStreamType = 1610;

  using TListBox::TListBox;
  explicit TKeepFocusListBox(TStream& s);
  void Store(TStream& s) const;

  void NewList(std::unique_ptr<TCollectionBase> aList) override;
};

// Registers type 1610; repeated calls do nothing.
void RegisterKeepFocusListBox();
