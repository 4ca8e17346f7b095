// String lists, stream type 52: a read-only table from 16-bit keys to
// strings. From the type id on:
//   S (16-bit), then S bytes: the strings in the order they were put, each
//   a length byte and its text;
//   N (16-bit), then N index entries of three 16-bit words: the first key,
//   the number of consecutive keys the entry covers (1 to 16), and the
//   offset of its first string in the string block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"

inline constexpr uint16_t kStringListTypeId = 52;

struct TStrIndexRec {
  uint16_t Key = 0;
  uint16_t Count = 0;
  uint16_t Offset = 0;
};

// Reads its strings from the stream it was loaded from, each time one is
// asked for: that stream (usually the resource file's) must outlive it.
class TStringList : public TObject {
 public:
  explicit TStringList(TStream& s);

  // The string under key; empty when the key is missing or cannot be read.
  std::string Get(uint16_t key) const;

  const std::vector<TStrIndexRec>& Index() const { return index_; }

 private:
  std::string ReadString(uint16_t offset, uint16_t skip) const;
  TStream* stream_;  // not owned
  int32_t basePos_ = 0;
  uint16_t blockSize_ = 0;
  std::vector<TStrIndexRec> index_;
};

// Builds a string list; it is written with Put (or Store) and read back as
// a TStringList.
class TStrListMaker : public TObject {
 public:
  // False when the string block would pass 65535 bytes. Texts longer than
  // 255 characters are cut.
  bool Put(uint16_t key, std::string_view text);
  void Store(TStream& s) const;

 private:
  std::string strings_;
  std::vector<TStrIndexRec> index_;  // the last one is still open
};

// Registers TStringList (for reading) and TStrListMaker (for writing),
// both as type 52.
bool RegisterStringLists();
