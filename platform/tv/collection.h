// Collections: growable, owning lists of items with the framework's stream
// form (Count, Limit, Delta as 16-bit words, then the items; sorted
// collections add one Duplicates byte). Limit is kept as a number of its own
// because files written elsewhere carry it and it must be written back as
// it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"

// Largest number of items a collection holds (the framework's limit).
inline constexpr int kMaxCollectionSize = 16380;

// What every collection offers whatever its items are: enough for a list
// box to show it.
class TCollectionBase : public TObject {
 public:
  int Count() const { return count_; }
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  // The text a list box shows for item index; empty by default.
  virtual std::string GetText(int index) const {
    (void)index;
    return {};
  }
  virtual void Store(TStream& s) const = 0;

 protected:
  TCollectionBase(int aLimit, int aDelta) : delta_(aDelta) { SetLimitNumber(aLimit); }
  void SetLimitNumber(int aLimit) { limit_ = std::clamp(aLimit, count_, kMaxCollectionSize); }
  int count_ = 0;
  int limit_ = 0;
  int delta_ = 0;
};

template <class T>
class TCollectionOf : public TCollectionBase {
 public:
  using ItemPtr = std::unique_ptr<T>;

  TCollectionOf(int aLimit, int aDelta) : TCollectionBase(aLimit, aDelta) {}

  // nullptr for an index outside 0..Count-1 (or a nil item).
  T* At(int index) const { return InRange(index) ? items_[index].get() : nullptr; }
  // False when index is outside 0..Count or the collection cannot grow;
  // the item is then destroyed.
  bool AtInsert(int index, ItemPtr item) {
    if (index < 0 || index > count_) return false;
    if (count_ == limit_) SetLimit(limit_ + delta_);
    if (count_ == limit_) return false;
    items_.insert(items_.begin() + index, std::move(item));
    ++count_;
    return true;
  }
  // Replaces the item and hands the previous one back.
  ItemPtr AtPut(int index, ItemPtr item) {
    if (!InRange(index)) return nullptr;
    std::swap(items_[index], item);
    return item;
  }
  // Removes the item without destroying it: the caller takes it.
  ItemPtr AtDelete(int index) {
    if (!InRange(index)) return nullptr;
    ItemPtr item = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    --count_;
    return item;
  }
  void AtFree(int index) { AtDelete(index); }
  // Plain collections append; sorted ones insert at the item's key.
  virtual bool Insert(ItemPtr item) { return AtInsert(count_, std::move(item)); }
  ItemPtr Delete(const T* item) { return AtDelete(IndexOfPointer(item)); }
  void Free(const T* item) { Delete(item); }
  void FreeAll() {
    items_.clear();
    count_ = 0;
  }
  // Empties the collection, handing all items to the caller.
  std::vector<ItemPtr> DeleteAll() {
    std::vector<ItemPtr> all = std::move(items_);
    items_.clear();
    count_ = 0;
    return all;
  }
  virtual int IndexOf(const T* item) const { return IndexOfPointer(item); }
  template <class Pred>
  T* FirstThat(Pred pred) const {
    for (int i = 0; i < count_; ++i)
      if (pred(items_[i].get())) return items_[i].get();
    return nullptr;
  }
  template <class Pred>
  T* LastThat(Pred pred) const {
    for (int i = count_ - 1; i >= 0; --i)
      if (pred(items_[i].get())) return items_[i].get();
    return nullptr;
  }
  template <class Fn>
  void ForEach(Fn fn) const {
    for (int i = 0; i < count_; ++i) fn(items_[i].get());
  }
  // Drops the nil items; the limit stays.
  void Pack() {
    std::erase_if(items_, [](const ItemPtr& p) { return p == nullptr; });
    count_ = static_cast<int>(items_.size());
  }
  // Never below Count, never above kMaxCollectionSize.
  void SetLimit(int aLimit) { SetLimitNumber(aLimit); }

  void Store(TStream& s) const override {
    s.WriteU16(static_cast<uint16_t>(count_));
    s.WriteU16(static_cast<uint16_t>(limit_));
    s.WriteU16(static_cast<uint16_t>(delta_));
    for (const ItemPtr& item : items_) PutItem(s, item.get());
  }

 protected:
  // How one item is read and written; the subclass decides.
  virtual ItemPtr GetItem(TStream& s) = 0;
  virtual void PutItem(TStream& s, const T* item) const = 0;

  // The counterpart of Store, for the subclass's stream constructor (which
  // must call it itself, so that its own GetItem is used). A count larger
  // than the bytes left, or beyond the framework's limit, is a read error
  // and leaves the collection empty.
  void Load(TStream& s, int minItemSize = 1) {
    FreeAll();
    int count = s.ReadU16();
    int limit = s.ReadU16();
    delta_ = s.ReadU16();
    if (s.Status != stOk) return;
    int32_t left = s.GetSize() - s.GetPos();
    if (count > kMaxCollectionSize || int64_t{count} * minItemSize > left) {
      s.Error(stReadError, 0);
      return;
    }
    SetLimitNumber(std::max(limit, count));
    for (int i = 0; i < count && s.Status == stOk; ++i) {
      items_.push_back(GetItem(s));
      ++count_;
    }
  }

 private:
  bool InRange(int index) const { return index >= 0 && index < count_; }
  int IndexOfPointer(const T* item) const {
    for (int i = 0; i < count_; ++i)
      if (items_[i].get() == item) return i;
    return -1;
  }
  std::vector<ItemPtr> items_;
};

// The plain collection of objects, stream type 50: each item through Put/Get.
class TCollection : public TCollectionOf<TObject> {
 public:
  TCollection(int aLimit, int aDelta) : TCollectionOf(aLimit, aDelta) {}
  explicit TCollection(TStream& s) : TCollectionOf(0, 0) { Load(s, 2); }

 protected:
  ItemPtr GetItem(TStream& s) override { return s.Get(); }
  void PutItem(TStream& s, const TObject* item) const override { s.Put(item); }
};

// Items kept in the order of their keys. Search finds the first item whose
// key equals the given one, so with Duplicates a new item goes before the
// items with an equal key. Nil items are not accepted.
template <class T, class K = T>
class TSortedCollection : public TCollectionOf<T> {
 public:
  using typename TCollectionOf<T>::ItemPtr;
  bool Duplicates = false;

  TSortedCollection(int aLimit, int aDelta) : TCollectionOf<T>(aLimit, aDelta) {}

  virtual const K& KeyOf(const T& item) const = 0;
  // Negative, zero or positive as key1 sorts before, with or after key2.
  virtual int Compare(const K& key1, const K& key2) const = 0;

  // True when an item with this key exists; index is its position, or the
  // position where such an item would be inserted.
  bool Search(const K& key, int& index) const {
    bool found = false;
    int lo = 0;
    int hi = this->Count() - 1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      int c = Compare(KeyOf(*this->At(mid)), key);
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
        if (c == 0) {
          found = true;
          if (!Duplicates) lo = mid;
        }
      }
    }
    index = lo;
    return found;
  }
  // False (and the item destroyed) when its key exists and Duplicates is off.
  bool Insert(ItemPtr item) override {
    if (!item) return false;
    int index = 0;
    if (Search(KeyOf(*item), index) && !Duplicates) return false;
    return this->AtInsert(index, std::move(item));
  }
  // Without Duplicates: the position of the item with the same key.
  int IndexOf(const T* item) const override {
    if (!item) return -1;
    int index = 0;
    if (!Search(KeyOf(*item), index)) return -1;
    if (Duplicates)
      while (index < this->Count() && this->At(index) != item) ++index;
    return index < this->Count() ? index : -1;
  }

  void Store(TStream& s) const override {
    TCollectionOf<T>::Store(s);
    s.WriteU8(Duplicates ? 1 : 0);
  }

 protected:
  // The file's order is taken as it is; a badly ordered file makes Search
  // miss keys but can do no harm.
  void Load(TStream& s, int minItemSize = 1) {
    TCollectionOf<T>::Load(s, minItemSize);
    Duplicates = s.ReadU8() != 0;
  }
};

// Byte-wise order of code page 437 strings: unsigned bytes, a prefix first.
int CompareStrings(const std::string& a, const std::string& b);

// Sorted strings in that order; the two stream forms below differ only in
// how one item stands in the stream.
class TSortedStringCollection : public TSortedCollection<std::string> {
 public:
  TSortedStringCollection(int aLimit, int aDelta) : TSortedCollection(aLimit, aDelta) {}

  using TSortedCollection::Insert;
  bool Insert(std::string s) { return Insert(std::make_unique<std::string>(std::move(s))); }

  const std::string& KeyOf(const std::string& item) const override { return item; }
  int Compare(const std::string& a, const std::string& b) const override {
    return CompareStrings(a, b);
  }
  std::string GetText(int index) const override {
    const std::string* s = At(index);
    return s ? *s : std::string();
  }
};

// Sorted strings, stream type 51: each item a counted string.
class TStringCollection : public TSortedStringCollection {
 public:
  TStringCollection(int aLimit, int aDelta) : TSortedStringCollection(aLimit, aDelta) {}
  explicit TStringCollection(TStream& s) : TSortedStringCollection(0, 0) { Load(s); }

 protected:
  ItemPtr GetItem(TStream& s) override { return std::make_unique<std::string>(s.ReadStr()); }
  void PutItem(TStream& s, const std::string* item) const override {
    s.WriteStr(item ? *item : std::string());
  }
};

// Sorted zero-terminated texts, stream type 69: each item through
// StrRead/StrWrite.
class TStrCollection : public TSortedStringCollection {
 public:
  TStrCollection(int aLimit, int aDelta) : TSortedStringCollection(aLimit, aDelta) {}
  explicit TStrCollection(TStream& s) : TSortedStringCollection(0, 0) { Load(s); }

 protected:
  ItemPtr GetItem(TStream& s) override { return std::make_unique<std::string>(s.StrRead()); }
  void PutItem(TStream& s, const std::string* item) const override {
    s.StrWrite(item ? item->c_str() : nullptr);
  }
};

inline constexpr uint16_t kCollectionTypeId = 50;
inline constexpr uint16_t kStringCollectionTypeId = 51;
inline constexpr uint16_t kStrCollectionTypeId = 69;

// Registers 50, 51 and 69; false when any of them was registered already.
bool RegisterCollections();
