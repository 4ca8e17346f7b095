/*
 * Moves and presses store an index in value, and Mark derives an item's state by comparing with
 * it.
 */
#include "platform/tv/radio_buttons.h"

void TRadioButtons::Draw() {
  DrawBox(" ( ) ", '\x07');
}

bool TRadioButtons::Mark(int item) {
  return static_cast<uint32_t>(item) == value;
}

void TRadioButtons::MovedTo(int item) {
  value = static_cast<uint32_t>(item);
}

void TRadioButtons::Press(int item) {
  value = static_cast<uint32_t>(item);
}

void TRadioButtons::SetData(void* rec) {
  TCluster::SetData(rec);
  // An index beyond the items leaves sel unchanged.
  if (value < strings.size()) sel = static_cast<int>(value);
  DrawView();
}
