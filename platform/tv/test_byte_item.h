// For the stream tests: the smallest object with a stream form, one byte
// behind its type word. Each test registers it under the type id its byte
// fixtures carry.
#pragma once

#include <cstdint>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"

class TByteItem : public TObject {
 public:
  explicit TByteItem(uint8_t v) : Value(v) {}
  explicit TByteItem(TStream& s) : Value(s.ReadU8()) {}
  void Store(TStream& s) const { s.WriteU8(Value); }
  uint8_t Value;
};
