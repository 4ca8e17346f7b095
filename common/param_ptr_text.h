// A parameter text whose record slot holds a pointer to a parameter list
// that its giver keeps up to date (a port's status text): each redraw shows
// the list as it is then. The list must outlive the view, or be replaced
// by nullptr before it goes.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/tv/param_text.h"

class TParamPtrText : public TParamText {
 public:
  using TParamText::TParamText;

  // The slot holds a host pointer, which needs more than 4 bytes here.
  size_t DataSize() override;
  void GetText(std::string& s) override;
  void SetData(void* rec) override;

  // Puts the pointer into a record slot.
  static void SetPointer(void* slot, const std::vector<TFormatParam>* list) {
    std::memcpy(slot, &list, sizeof list);
  }

  const std::vector<TFormatParam>* paramList = nullptr;
};
