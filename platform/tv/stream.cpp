/*
 * Supplies what streams have in common: status checks, little-endian numbers, counted strings and
 * the storing and loading of objects, all on top of the Do functions of a derived stream. Numbers
 * and strings pass through Read and Write, which test Status, so a caller can make a run of calls
 * and check Status once at the end. Put and Get look classes up in one registry shared by all
 * streams, so RegisterType must have run for a class before its objects are stored or loaded.
 */
#include "platform/tv/stream.h"

#include <algorithm>
#include <cstring>
#include <map>

TStreamErrorProc StreamError = nullptr;

namespace {

// Deeper nesting than any real desktop or collection can only come from a
// hostile file; it would otherwise exhaust the stack.
constexpr int kMaxGetDepth = 64;

struct Registry {
  std::map<uint16_t, std::unique_ptr<TObject> (*)(TStream&)> loaders;
  struct Writer {
    uint16_t id;
    void (*store)(const TObject&, TStream&);
  };
  std::map<std::type_index, Writer> writers;
};

// The registry is built on the first call, so static initialisers in other source files can
// register types whatever order they run in.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool RegisterType(const TStreamRec& rec) {
  Registry& r = TheRegistry();
  if (rec.ObjType == 0) return false;
  // Both conflicts are checked before either map changes, so a refused record leaves no half
  // registration behind.
  if (rec.Load && r.loaders.count(rec.ObjType)) return false;
  if (rec.Store && r.writers.count(rec.Type)) return false;
  if (rec.Load) r.loaders[rec.ObjType] = rec.Load;
  if (rec.Store) r.writers.emplace(rec.Type, Registry::Writer{rec.ObjType, rec.Store});
  return true;
}

uint16_t RegisteredTypeId(const TObject& obj) {
  const Registry& r = TheRegistry();
  // The match is on the exact dynamic type: an object of a derived class is not found through its
  // base's registration.
  auto it = r.writers.find(typeid(obj));
  return it == r.writers.end() ? 0 : it->second.id;
}

void TStream::Error(int code, int info) {
  // The status is set before the hook runs, so the hook can read the failure from the stream.
  Status = code;
  ErrorInfo = info;
  if (StreamError) StreamError(*this);
}

void TStream::Read(void* buf, uint32_t count) {
  if (count == 0) return;
  if (Status == stOk) DoRead(static_cast<uint8_t*>(buf), count);
  // Whatever a failed read leaves behind must not be mistaken for data.
  if (Status != stOk) std::memset(buf, 0, count);
}

void TStream::Write(const void* buf, uint32_t count) {
  if (count == 0 || Status != stOk) return;
  DoWrite(static_cast<const uint8_t*>(buf), count);
}

uint8_t TStream::ReadU8() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TStream::ReadU16() {
  uint8_t b[2];
  Read(b, 2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t TStream::ReadU32() {
  uint8_t b[4];
  Read(b, 4);
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

void TStream::WriteU8(uint8_t v) { Write(&v, 1); }

void TStream::WriteU16(uint16_t v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  Write(b, 2);
}

void TStream::WriteU32(uint32_t v) {
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                  static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  Write(b, 4);
}

std::string TStream::ReadStr(uint8_t maxLen) {
  uint8_t len = ReadU8();
  char text[255];
  Read(text, len);
  if (Status != stOk) return {};
  // With a length byte of 10 and maxLen 8, 11 bytes are consumed and the first 8 characters
  // returned.
  return std::string(text, std::min(len, maxLen));
}

void TStream::WriteStr(std::string_view s) {
  uint8_t len = static_cast<uint8_t>(std::min<size_t>(s.size(), 255));
  WriteU8(len);
  Write(s.data(), len);
}

std::string TStream::StrRead() {
  // A length of 0 yields an empty string, so a nil text and an empty one read back alike.
  uint8_t len = ReadU8();
  char text[255];
  Read(text, len);
  if (Status != stOk) return {};
  // The text ends at its zero byte; one missing its zero ends with the field.
  return std::string(text, strnlen(text, len));
}

void TStream::StrWrite(std::string_view s) {
  // The length byte also counts the terminating zero, which leaves 254 characters: "abc" is
  // written as 4, the three letters, 0.
  size_t chars = std::min<size_t>(s.size(), 254);
  WriteU8(static_cast<uint8_t>(chars + 1));
  Write(s.data(), static_cast<uint32_t>(chars));
  WriteU8(0);
}

void TStream::StrWrite(const char* s) {
  if (s == nullptr)
    WriteU8(0);
  else
    StrWrite(std::string_view(s));
}

void TStream::Put(const TObject* obj) {
  if (obj == nullptr) {
    WriteU16(0);
    return;
  }
  const Registry& r = TheRegistry();
  auto it = r.writers.find(typeid(*obj));
  if (it == r.writers.end()) {
    // Fails before the id is written, so the unregistered object adds no bytes to the stream.
    Error(stPutError, 0);
    return;
  }
  WriteU16(it->second.id);
  it->second.store(*obj, *this);
}

std::unique_ptr<TObject> TStream::Get() {
  uint16_t id = ReadU16();
  if (Status != stOk || id == 0) return nullptr;
  const Registry& r = TheRegistry();
  auto it = r.loaders.find(id);
  if (it == r.loaders.end()) {
    Error(stGetError, id);
    return nullptr;
  }
  // The depth counts the loads now running, so 64 may be nested and the 65th fails.
  if (getDepth_ >= kMaxGetDepth) {
    Error(stReadError, 0);
    return nullptr;
  }
  ++getDepth_;
  std::unique_ptr<TObject> obj = it->second(*this);
  --getDepth_;
  // A half-read object would carry garbage into the program.
  if (Status != stOk) return nullptr;
  return obj;
}

void TStream::Seek(int32_t pos) {
  if (Status != stOk) return;
  if (pos < 0) {
    Error(stError, 0);
    return;
  }
  DoSeek(pos);
}

int32_t TStream::GetPos() { return Status == stOk ? DoGetPos() : -1; }

int32_t TStream::GetSize() { return Status == stOk ? DoGetSize() : -1; }

void TStream::Truncate() {
  if (Status == stOk) DoTruncate();
}

void TStream::Flush() {
  if (Status == stOk) DoFlush();
}

void TStream::Sync() {
  if (Status == stOk) DoSync();
}

// Copies in pieces: 2500 bytes go as 1024, 1024 and 452. Pieces written before a failure stay in
// this stream, and a count of 0 or less copies nothing.
void TStream::CopyFrom(TStream& source, int32_t count) {
  uint8_t buf[1024];
  while (count > 0 && Status == stOk) {
    uint32_t n = static_cast<uint32_t>(std::min<int32_t>(count, sizeof buf));
    if (source.Status == stOk) source.Read(buf, n);
    if (source.Status != stOk) {
      // A copy with a hole is no copy: whoever checks this stream must see it.
      OsError = source.OsError;
      Error(source.Status, source.ErrorInfo);
      return;
    }
    Write(buf, n);
    count -= static_cast<int32_t>(n);
  }
}
