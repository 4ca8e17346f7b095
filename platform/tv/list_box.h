// A list viewer of a collection's texts. Its data record is the collection
// reference and the 16-bit focused index (TListBoxRec). A list that comes
// through the record stays its giver's; one handed over by NewList is the
// list box's own and goes with it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/tv/collection.h"
#include "platform/tv/list_viewer.h"

// The list box's record: a host pointer to the collection, then the
// focused index as a 16-bit little-endian word.
struct TListBoxRec {
  static constexpr size_t kSize = sizeof(TCollectionBase*) + 2;

  static TCollectionBase* List(const uint8_t* rec) {
    TCollectionBase* list;
    std::memcpy(&list, rec, sizeof list);
    return list;
  }
  static uint16_t Selection(const uint8_t* rec) {
    return static_cast<uint16_t>(rec[sizeof(TCollectionBase*)] | rec[sizeof(TCollectionBase*) + 1]
                                                                     << 8);
  }
  static void Set(uint8_t* rec, TCollectionBase* list, uint16_t selection) {
    std::memcpy(rec, &list, sizeof list);
    rec[sizeof list] = static_cast<uint8_t>(selection);
    rec[sizeof list + 1] = static_cast<uint8_t>(selection >> 8);
  }
};

class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
  // Stream form: the list viewer's, then the list through Put (nil when
  // there is none). The list read is the list box's own.
  explicit TListBox(TStream& s);
  void Store(TStream& s) const;

  size_t DataSize() override;
  void GetData(void* rec) override;
  std::string GetText(int item, int maxLen) override;
  // Shows a list of the list box's own; the previous own list is deleted.
  virtual void NewList(std::unique_ptr<TCollectionBase> aList);
  void SetData(void* rec) override;
  TCollectionBase* List() const { return items; }

 protected:
  // Shows a list without taking it.
  void ShowList(TCollectionBase* aList);
  TCollectionBase* items = nullptr;

 private:
  std::unique_ptr<TCollectionBase> ownList_;
};
