#include "platform/tv/resource_file.h"

#include <algorithm>
#include <climits>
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
  if (stream_->Status != stOk || size <= basePos_) return;
  char header[kHeaderSize] = {};
  stream_->Read(header, static_cast<uint32_t>(std::min<int32_t>(size - basePos_, kHeaderSize)));
  if (stream_->Status != stOk) return;
  if (std::all_of(header, header + kHeaderSize, [](char c) { return c == 0; })) return;
  if (size - basePos_ < kHeaderSize ||
      std::string_view(header, 4) != std::string_view(kHeaderMagic, 4)) {
    start_ = TResourceStart::Foreign;
    return;
  }
  start_ = TResourceStart::Header;
  const int32_t indexPos = static_cast<int32_t>(
      uint32_t(uint8_t(header[8])) | uint32_t(uint8_t(header[9])) << 8 |
      uint32_t(uint8_t(header[10])) << 16 | uint32_t(uint8_t(header[11])) << 24);
  // A header pointing into itself or past the end: the index is gone.
  if (indexPos < kHeaderSize || int64_t{basePos_} + indexPos > size) {
    stream_->Error(stReadError, 0);
    return;
  }
  ReadIndex(indexPos, size);
}

// The index in one read: a large store's index would otherwise come in as
// many reads as it has buffers.
void TResourceFile::ReadIndex(int32_t indexPos, int32_t size) {
  // No index is longer than 65535 keys of 255 characters can make it.
  constexpr int32_t kMaxIndexSize = 7 + 65535 * (9 + 255);
  std::string bytes(static_cast<size_t>(std::min(size - basePos_ - indexPos, kMaxIndexSize)),
                    '\0');
  stream_->Seek(basePos_ + indexPos);
  stream_->Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (stream_->Status != stOk) return;
  TMemoryStream block(bytes);
  index_.LoadFrom(block);
  if (block.Status != stOk) {
    index_.FreeAll();
    stream_->Error(block.Status, block.ErrorInfo);
    return;
  }
  endPos_ = indexPos + block.GetPos() + 8;
  for (int i = 0; i < index_.Count(); ++i) {
    const TResourceItem* item = index_.At(i);
    const int64_t end = int64_t{item->Pos} + item->Size;
    // An entry that lies outside the file has nothing to protect.
    if (item->Pos >= 0 && item->Size >= 0 && basePos_ + end <= size && end > endPos_)
      endPos_ = static_cast<int32_t>(end);
  }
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
  if (stream_->Status != stOk || item->Pos < 0 || item->Size < 0) return nullptr;
  // The size is asked for again only when an entry seems to lie beyond it:
  // a list of every entry would otherwise ask the file system once per
  // entry. A file that shrank behind our back fails the read instead.
  const int64_t end = int64_t{basePos_} + item->Pos + item->Size;
  if (end > knownSize_) {
    knownSize_ = stream_->GetSize();
    if (stream_->Status != stOk) return nullptr;
    if (end > knownSize_) return nullptr;
  }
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
  stream_->Seek(basePos_ + endPos_);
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
  item->Pos = endPos_;
  endPos_ = end - basePos_;
  item->Size = endPos_ - item->Pos;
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
  const int32_t indexPos = endPos_;
  TMemoryStream block;
  index_.Store(block);
  const int32_t resSize = indexPos + block.GetSize();
  block.Write(kTrailerMagic, 4);
  block.WriteI32(resSize + 8);
  const std::string bytes = block.Bytes();
  stream_->Seek(basePos_ + indexPos);
  stream_->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  stream_->Sync();
  if (stream_->Status != stOk) return;
  TMemoryStream header;
  header.Write(kHeaderMagic, 4);
  header.WriteI32(resSize);
  header.WriteI32(indexPos);
  stream_->Seek(basePos_);
  stream_->Write(header.Bytes().data(), kHeaderSize);
  stream_->Sync();
  if (stream_->Status != stOk) return;
  endPos_ = resSize + 8;
  start_ = TResourceStart::Header;
  modified_ = false;
}

int32_t TResourceFile::LiveSize() const {
  int64_t size = kHeaderSize + 7 + 8;  // header, count, limit, delta, Duplicates, trailer
  for (int i = 0; i < index_.Count(); ++i) {
    const TResourceItem* item = index_.At(i);
    size += 9 + static_cast<int64_t>(item->Key.size()) + std::max(item->Size, 0);
  }
  return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

int32_t TResourceFile::DeadSize() const { return std::max(endPos_ - LiveSize(), 0); }

std::unique_ptr<TStream> TResourceFile::SwitchTo(std::unique_ptr<TStream> aStream, bool pack) {
  std::unique_ptr<TStream> old = std::move(stream_);
  stream_ = std::move(aStream);
  knownSize_ = -1;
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
    endPos_ = stream_->GetPos() - newBase;
  } else {
    // The header is written anew by the next flush; only the objects count.
    const uint8_t zeros[kHeaderSize] = {};
    stream_->Seek(newBase);
    stream_->Write(zeros, kHeaderSize);
    // A file cut short after its index has no trailer to copy.
    const int32_t end = old ? std::min(endPos_, old->GetSize() - basePos_) : 0;
    if (end > kHeaderSize) {
      old->Seek(basePos_ + kHeaderSize);
      stream_->CopyFrom(*old, end - kHeaderSize);
    }
  }
  basePos_ = newBase;
  modified_ = true;
  return old;
}
