// The set of enabled commands. Only commands 0-255 can be disabled; every
// higher command counts as always in the set.
#pragma once

#include <bitset>
#include <cstdint>

// Holds one bit for each command from 0 to 255. Higher commands have no bit, so enabling or
// disabling them changes nothing, and IsEmpty, comparison and the set operators consider the
// stored bits alone.
class TCommandSet {
 public:
  TCommandSet() = default;

  // The range check must come first, because bitset::test throws for a position of 256 or more.
  bool Has(uint16_t cmd) const { return cmd > 255 || bits_.test(cmd); }
  void EnableCmd(uint16_t cmd) {
    if (cmd <= 255) bits_.set(cmd);
  }
  void DisableCmd(uint16_t cmd) {
    if (cmd <= 255) bits_.reset(cmd);
  }
  void EnableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
  void DisableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
  bool IsEmpty() const { return bits_.none(); }

  TCommandSet& operator+=(uint16_t cmd) {
    EnableCmd(cmd);
    return *this;
  }
  TCommandSet& operator-=(uint16_t cmd) {
    DisableCmd(cmd);
    return *this;
  }
  friend TCommandSet operator&(TCommandSet l, const TCommandSet& r) {
    l.bits_ &= r.bits_;
    return l;
  }
  friend TCommandSet operator|(TCommandSet l, const TCommandSet& r) {
    l.bits_ |= r.bits_;
    return l;
  }
  bool operator==(const TCommandSet&) const = default;

 private:
  std::bitset<256> bits_;
};
