/*
 * Adds up the selected items of a group and turns the sum into text that fits the record.
 */
#include "taxinput/group_sum_text.h"

#include "common/number_helpers.h"

std::int64_t GroupSum(std::span<const std::int32_t> items, std::uint32_t counted) {
  std::int64_t sum = 0;
  // A shift by 32 or more would be undefined, so items after the 32nd are left out.
  for (std::size_t i = 0; i < items.size() && i < 32; ++i)
    if (counted & (1u << i)) sum += items[i];
  return sum;
}

std::string GroupSumText(std::int64_t sum) {
  std::string text = FormatAmount(std::to_string(sum), 0, 9);
  if (text.size() > kGroupSumTextMax) text.assign(kGroupSumTextMax, '*');
  return text;
}
