#include "platform/tv/resource_file.h"

#include <vector>

namespace {

constexpr char kHeaderMagic[4] = {'F', 'B', 'P', 'R'};
constexpr char kTrailerMagic[4] = {'F', 'B', 'B', 'L'};
constexpr int32_t kHeaderSize = 12;

}  // namespace

std::string TResourceCollection::GetText(int index) const {
  const TResourceItem* item = At(index);
  return item ? item->Key : std::string();
}

void TResourceCollection::LoadFrom(TStream& s) {
  Load(s, 9);
  if (delta_ <= 0) delta_ = kGrowBy;
  Duplicates = false;
  bool sorted = true;
  for (int i = 1; i < Count() && sorted; ++i) sorted = Compare(At(i - 1)->Key, At(i)->Key) < 0;
  if (sorted) return;
  std::vector<ItemPtr> items;
  while (Count() > 0) items.push_back(AtDelete(Count() - 1));
  // In file order again, so that of two equal keys the first one stays.
  for (auto it = items.rbegin(); it != items.rend(); ++it) Insert(std::move(*it));
}

TResourceCollection::ItemPtr TResourceCollection::GetItem(TStream& s) {
  auto item = std::make_unique<TResourceItem>();
  item->Pos = s.ReadI32();
  item->Size = s.ReadI32();
  item->Key = s.ReadStr();
  return item;
}

void TResourceCollection::PutItem(TStream& s, const TResourceItem* item) const {
  TResourceItem empty;
  if (!item) item = &empty;
  s.WriteI32(item->Pos);
  s.WriteI32(item->Size);
  s.WriteStr(item->Key);
}

TResourceFile::TResourceFile(std::unique_ptr<TStream> aStream) : stream_(std::move(aStream)) {
  if (!stream_ || stream_->Status != stOk) return;
  basePos_ = stream_->GetPos();
  int32_t size = stream_->GetSize();
  if (stream_->Status != stOk || size - basePos_ < kHeaderSize) return;
  stream_->Seek(basePos_);
  char magic[4];
  stream_->Read(magic, 4);
  if (stream_->Status != stOk || std::string_view(magic, 4) != std::string_view(kHeaderMagic, 4))
    return;
  stream_->ReadI32();  // the resource size; the index position says all
  int32_t indexPos = stream_->ReadI32();
  if (stream_->Status != stOk) return;
  if (indexPos < kHeaderSize || int64_t{basePos_} + indexPos > size) {
    // A header pointing into itself or past the end: the index is gone.
    stream_->Error(stReadError, 0);
    return;
  }
  indexPos_ = indexPos;
  stream_->Seek(basePos_ + indexPos_);
  index_.LoadFrom(*stream_);
}

TResourceFile::~TResourceFile() {
  if (stream_) Flush();
}

std::string TResourceFile::KeyAt(int i) const {
  const TResourceItem* item = index_.At(i);
  return item ? item->Key : std::string();
}

std::unique_ptr<TObject> TResourceFile::Get(const std::string& key) {
  int i = 0;
  if (!stream_ || !index_.Search(key, i)) return nullptr;
  const TResourceItem* item = index_.At(i);
  int32_t size = stream_->GetSize();
  if (stream_->Status != stOk) return nullptr;
  if (item->Pos < 0 || item->Size < 0 ||
      int64_t{basePos_} + item->Pos + item->Size > size)
    return nullptr;
  stream_->Seek(basePos_ + item->Pos);
  std::unique_ptr<TObject> obj = stream_->Get();
  // A damaged entry (a type nobody registered, an object longer than the
  // file) reads as missing, like one that points outside: left failed, the
  // stream would refuse every later put, flush and copy of the sound ones.
  if (stream_->Status == stGetError || stream_->Status == stReadError) {
    stream_->Reset();
    return nullptr;
  }
  // So does an object longer than its entry says: packing copies only the
  // entry's bytes, and the object would come back with another's tail.
  if (stream_->Status == stOk && stream_->GetPos() > basePos_ + item->Pos + item->Size) return nullptr;
  return obj;
}

void TResourceFile::Put(const TObject* obj, const std::string& aKey) {
  if (!stream_ || stream_->Status != stOk) return;
  std::string key = aKey.substr(0, 255);
  int i = 0;
  bool known = index_.Search(key, i);
  stream_->Seek(basePos_ + indexPos_);
  stream_->Put(obj);
  int32_t end = stream_->GetPos();
  // A failed write must not leave a key pointing at it.
  if (stream_->Status != stOk) return;
  TResourceItem* item = nullptr;
  if (known) {
    item = index_.At(i);
  } else {
    auto fresh = std::make_unique<TResourceItem>();
    fresh->Key = key;
    item = fresh.get();
    if (!index_.AtInsert(i, std::move(fresh))) return;
  }
  item->Pos = indexPos_;
  indexPos_ = end - basePos_;
  item->Size = indexPos_ - item->Pos;
  modified_ = true;
}

void TResourceFile::Delete(const std::string& key) {
  int i = 0;
  if (!index_.Search(key, i)) return;
  index_.AtFree(i);
  modified_ = true;
}

void TResourceFile::Flush() {
  if (!modified_ || !stream_ || stream_->Status != stOk) return;
  stream_->Seek(basePos_ + indexPos_);
  index_.Store(*stream_);
  int32_t resSize = stream_->GetPos() - basePos_;
  stream_->Write(kTrailerMagic, 4);
  stream_->WriteI32(resSize + 8);
  // The header goes last, so that it never points at an index not yet there.
  stream_->Seek(basePos_);
  stream_->Write(kHeaderMagic, 4);
  stream_->WriteI32(resSize);
  stream_->WriteI32(indexPos_);
  stream_->Flush();
  if (stream_->Status == stOk) modified_ = false;
}

std::unique_ptr<TStream> TResourceFile::SwitchTo(std::unique_ptr<TStream> aStream, bool pack) {
  std::unique_ptr<TStream> old = std::move(stream_);
  stream_ = std::move(aStream);
  if (!stream_) return old;
  int32_t newBase = stream_->GetPos();
  if (pack) {
    int32_t oldSize = old ? old->GetSize() : -1;
    stream_->Seek(newBase + kHeaderSize);
    std::vector<int> unreadable;
    for (int i = 0; i < index_.Count(); ++i) {
      TResourceItem* item = index_.At(i);
      // An entry that points outside the old file has no object to copy; it
      // could never be read, so it is dropped rather than failing the copy.
      if (!old || item->Pos < 0 || item->Size < 0 ||
          int64_t{basePos_} + item->Pos + item->Size > oldSize) {
        unreadable.push_back(i);
        continue;
      }
      old->Seek(basePos_ + item->Pos);
      item->Pos = stream_->GetPos() - newBase;
      stream_->CopyFrom(*old, item->Size);
    }
    for (auto it = unreadable.rbegin(); it != unreadable.rend(); ++it) index_.AtFree(*it);
    indexPos_ = stream_->GetPos() - newBase;
  } else {
    // The header is written anew by the next flush; only the objects count.
    const uint8_t zeros[kHeaderSize] = {};
    stream_->Seek(newBase);
    stream_->Write(zeros, kHeaderSize);
    if (old && indexPos_ > kHeaderSize) {
      old->Seek(basePos_ + kHeaderSize);
      stream_->CopyFrom(*old, indexPos_ - kHeaderSize);
    }
  }
  basePos_ = newBase;
  modified_ = true;
  return old;
}
