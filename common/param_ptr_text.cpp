/*
 * Formats from the list behind a pointer, or as a plain parameter text while the pointer is null.
 */
#include "common/param_ptr_text.h"

#include <algorithm>

size_t TParamPtrText::DataSize() {
  return std::max(TParamText::DataSize(), sizeof(const std::vector<TFormatParam>*));
}

void TParamPtrText::GetText(std::string& s) {
  if (paramList) s = FormatStr(text, *paramList);
  else TParamText::GetText(s);
}

void TParamPtrText::SetData(void* rec) {
  std::memcpy(&paramList, rec, sizeof paramList);
  DrawView();
}
