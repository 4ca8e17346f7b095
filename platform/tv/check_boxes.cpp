/*
 * Keeps each mark as one bit of value; items from 32 on have no bit and stay unmarked.
 */
#include "platform/tv/check_boxes.h"

void TCheckBoxes::Draw() {
  DrawBox(" [ ] ", 'X');
}

bool TCheckBoxes::Mark(int item) {
  return item < 32 && ((value >> item) & 1);
}

void TCheckBoxes::Press(int item) {
  if (item < 32) value ^= 1u << item;
}
