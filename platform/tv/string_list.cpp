/*
 * Reads and builds string lists. Loading takes only the index into memory and remembers where the
 * string block starts; Get finds the entry for a key, and ReadString then seeks in the stream and
 * walks the length bytes. TStrListMaker collects strings and index in memory and writes both in
 * Store.
 */
#include "platform/tv/string_list.h"

#include <algorithm>

TStringList::TStringList(TStream& s) : stream_(&s) {
  blockSize_ = s.ReadU16();
  basePos_ = s.GetPos();
  int32_t size = s.GetSize();
  if (s.Status != stOk) return;
  if (int64_t{basePos_} + blockSize_ > size) {
    s.Error(stReadError, 0);
    return;
  }
  s.Seek(basePos_ + blockSize_);
  uint16_t n = s.ReadU16();
  if (s.Status != stOk) return;
  // Six bytes per entry must still be there before resize, so a damaged count cannot cause a large
  // allocation.
  if (int64_t{n} * 6 > size - s.GetPos()) {
    s.Error(stReadError, 0);
    return;
  }
  index_.resize(n);
  for (TStrIndexRec& e : index_) {
    e.Key = s.ReadU16();
    e.Count = s.ReadU16();
    e.Offset = s.ReadU16();
  }
}

std::string TStringList::Get(uint16_t key) const {
  for (const TStrIndexRec& e : index_) {
    // The subtraction wraps in 16 bits, so one comparison checks both ends: key 0 against an entry
    // starting at 1 gives 65535, which is not below a Count of 3.
    uint16_t skip = static_cast<uint16_t>(key - e.Key);
    if (skip < e.Count) {
      std::string s = ReadString(e.Offset, skip);
      // An empty result does not end the search; a later entry covering the same key may still
      // answer.
      if (!s.empty()) return s;
    }
  }
  return {};
}

// Strings are read only inside the string block: a damaged offset or
// length byte gives the empty string, never bytes of the index behind it.
std::string TStringList::ReadString(uint16_t offset, uint16_t skip) const {
  uint32_t pos = offset;
  // With lengths 1, 2, 1 and skip 2, pos goes 0, 2, 5 and the third string is read.
  for (uint32_t i = 0;; ++i) {
    if (stream_->Status != stOk || pos >= blockSize_) return {};
    stream_->Seek(basePos_ + static_cast<int32_t>(pos));
    uint8_t len = stream_->ReadU8();
    if (pos + 1 + len > blockSize_) return {};
    if (i == skip) {
      char text[255];
      stream_->Read(text, len);
      if (stream_->Status != stOk) return {};
      return std::string(text, len);
    }
    pos += 1 + len;
  }
}

bool TStrListMaker::Put(uint16_t key, std::string_view text) {
  text = text.substr(0, std::min<size_t>(text.size(), 255));
  if (strings_.size() + 1 + text.size() > 0xFFFF) return false;
  if (index_.empty() || index_.back().Count == 16 ||
      key != static_cast<uint16_t>(index_.back().Key + index_.back().Count)) {
    // Starts with Count 0 because the increment below counts this string too.
    index_.push_back({key, 0, static_cast<uint16_t>(strings_.size())});
  }
  ++index_.back().Count;
  strings_.push_back(static_cast<char>(text.size()));
  strings_.append(text);
  return true;
}

void TStrListMaker::Store(TStream& s) const {
  s.WriteU16(static_cast<uint16_t>(strings_.size()));
  s.Write(strings_.data(), static_cast<uint32_t>(strings_.size()));
  s.WriteU16(static_cast<uint16_t>(index_.size()));
  for (const TStrIndexRec& e : index_) {
    s.WriteU16(e.Key);
    s.WriteU16(e.Count);
    s.WriteU16(e.Offset);
  }
}

bool RegisterStringLists() {
  TStreamRec list;
  list.ObjType = kStringListTypeId;
  list.Type = typeid(TStringList);
  list.Load = [](TStream& s) -> std::unique_ptr<TObject> { return std::make_unique<TStringList>(s); };
  TStreamRec maker;
  maker.ObjType = kStringListTypeId;
  maker.Type = typeid(TStrListMaker);
  maker.Store = [](const TObject& obj, TStream& s) { static_cast<const TStrListMaker&>(obj).Store(s); };
  // The two records can share an id since one only loads and the other only stores. Both are tried
  // even if the first is refused.
  bool ok = RegisterType(list);
  return RegisterType(maker) && ok;
}
