// Resource file: stream objects stored under string keys in one stream.
//
//   0  "FBPR"
//   4  resource size: bytes from the header to the end of the index
//   8  index position
//  12  the objects, each as written by Put (type id and fields); replaced
//      copies stay until the file is packed
//  index position: the index, a sorted collection in its stream form:
//      count, limit, delta (16-bit), per key position (32-bit), size
//      (32-bit) and the key as a counted string, then the Duplicates byte 0
//  end of index: "FBBL" and resource size + 8
//
// Offsets count from the position the stream had when the resource file
// was made (normally 0). A stream that does not start with the header is
// an empty store.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/collection.h"
#include "platform/tv/object.h"
#include "platform/tv/stream.h"

struct TResourceItem {
  int32_t Pos = 0;
  int32_t Size = 0;
  std::string Key;
};

// The index: keys in byte order, no duplicates.
class TResourceCollection : public TSortedCollection<TResourceItem, std::string> {
 public:
  TResourceCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}
  explicit TResourceCollection(TStream& s) : TSortedCollection(0, 0) { LoadFrom(s); }
  // Replaces the contents by the index read from s. A damaged index is
  // mended so that no key put later can get lost: one out of order would
  // hide keys from Search (a new entry found at once might not be found
  // after the next compaction), so it is sorted, a key stored twice keeping
  // its first entry; one with a delta of 0 could never take another key, so
  // it grows as the program's own files do.
  void LoadFrom(TStream& s);
  static constexpr int kGrowBy = 8;

  const std::string& KeyOf(const TResourceItem& item) const override { return item.Key; }
  int Compare(const std::string& a, const std::string& b) const override {
    return CompareStrings(a, b);
  }
  std::string GetText(int index) const override;

 protected:
  ItemPtr GetItem(TStream& s) override;
  void PutItem(TStream& s, const TResourceItem* item) const override;
};

class TResourceFile : public TObject {
 public:
  // Takes the stream over; reads the index when the header is there.
  explicit TResourceFile(std::unique_ptr<TStream> aStream);
  // Flushes, then closes the stream.
  ~TResourceFile() override;
  TResourceFile(const TResourceFile&) = delete;
  TResourceFile& operator=(const TResourceFile&) = delete;

  int Count() const { return index_.Count(); }
  // The key at position i (0..Count-1, in key order); empty outside.
  std::string KeyAt(int i) const;
  // A new object read from the stream, or nullptr when the key is absent,
  // its entry points outside the stream, or the object cannot be read.
  std::unique_ptr<TObject> Get(const std::string& key);
  template <class T>
  std::unique_ptr<T> GetAs(const std::string& key) {
    std::unique_ptr<TObject> obj = Get(key);
    if (T* t = dynamic_cast<T*>(obj.get())) {
      obj.release();
      return std::unique_ptr<T>(t);
    }
    return nullptr;
  }
  // Writes the object where the index was and points the key at it; keys
  // longer than 255 characters are cut.
  void Put(const TObject* obj, const std::string& key);
  void Delete(const std::string& key);
  // Writes the index, the trailer and then the header, if anything changed.
  // The stream is never shortened.
  void Flush();
  // Moves the resource file to another stream (from its current position)
  // and hands the previous one back. With pack, only the objects the index
  // names are copied, in key order; otherwise everything before the index.
  std::unique_ptr<TStream> SwitchTo(std::unique_ptr<TStream> aStream, bool pack);

  TStream* Stream() const { return stream_.get(); }
  bool Modified() const { return modified_; }
  const TResourceCollection& Index() const { return index_; }

 private:
  std::unique_ptr<TStream> stream_;
  TResourceCollection index_{0, TResourceCollection::kGrowBy};
  int32_t basePos_ = 0;
  int32_t indexPos_ = 12;
  bool modified_ = false;
};
