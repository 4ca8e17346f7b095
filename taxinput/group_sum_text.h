// The text shown beside a group of amounts in the entry dialogs and kept in
// the record as a display copy.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Room for the sum text in the records: a string of up to 13 characters.
inline constexpr std::size_t kGroupSumTextMax = 13;

// The sum of the items whose bit (item n: bit n - 1) is set in `counted`.
// Formed in 64 bits: fifteen items of nine digits overflow 32.
std::int64_t GroupSum(std::span<const std::int32_t> items, std::uint32_t counted = ~0u);

// The German layout of the sum, 12 characters with a trailing sign column.
// A sum too long for the record (ten digits and more) shows as 13 "*", so the
// user sees it cannot be shown instead of a wrong or cut figure.
std::string GroupSumText(std::int64_t sum);
