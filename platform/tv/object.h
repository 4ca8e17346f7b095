// Root of every framework object that can be owned polymorphically or
// stored in a stream.
#pragma once

class TObject {
 public:
  virtual ~TObject() = default;
};
