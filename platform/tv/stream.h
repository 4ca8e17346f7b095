// Streams: the byte-exact, little-endian object files the programs share
// with every other program built on this framework. A stream that has
// failed keeps its status and does nothing (reads give zeros) until Reset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/tv/object.h"

// TStream.Status codes.
inline constexpr int stOk = 0;
inline constexpr int stError = -1;       // access error
inline constexpr int stInitError = -2;   // cannot initialise stream
inline constexpr int stReadError = -3;   // read beyond end of stream
inline constexpr int stWriteError = -4;  // cannot expand stream
inline constexpr int stGetError = -5;    // unregistered type read
inline constexpr int stPutError = -6;    // unregistered type written

// File stream access modes (the DOS create/open function codes).
inline constexpr uint16_t stCreate = 0x3C00;     // create, read and write
inline constexpr uint16_t stOpenRead = 0x3D00;   // existing file, read only
inline constexpr uint16_t stOpenWrite = 0x3D01;  // existing file, write only
inline constexpr uint16_t stOpen = 0x3D02;       // existing file, read and write

class TStream;

// Called by TStream::Error with the failing stream; nullptr when the
// program has switched error reporting off.
using TStreamErrorProc = void (*)(TStream&);
extern TStreamErrorProc StreamError;

class TStream : public TObject {
 public:
  int Status = stOk;
  int ErrorInfo = 0;
  // The system's error number behind a failed file access, 0 when the
  // failure did not come from the system; for a message that says why.
  int OsError = 0;

  // Raw bytes. A read that cannot be satisfied fills the rest with zeros.
  void Read(void* buf, uint32_t count);
  void Write(const void* buf, uint32_t count);

  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteU32(uint32_t v);
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }

  // Counted string: a length byte and that many characters. All of them are
  // consumed; at most maxLen are kept, so a damaged length byte can never
  // spill into the field that follows.
  std::string ReadStr(uint8_t maxLen = 255);
  // Writes at most 255 characters; an empty string is the single byte 0.
  void WriteStr(std::string_view s);

  // Zero-terminated text: a length byte L, then L bytes, the characters and
  // their terminating zero. L = 0 stands for a nil text.
  std::string StrRead();
  void StrWrite(std::string_view s);  // at most 254 characters
  void StrWrite(const char* s);       // nullptr writes the nil text

  // Objects: the 16-bit registered type id, then the object's own form;
  // id 0 is nil.
  void Put(const TObject* obj);
  std::unique_ptr<TObject> Get();
  // Get, keeping the object only when it is a T (or derived from T).
  template <class T>
  std::unique_ptr<T> GetAs() {
    std::unique_ptr<TObject> obj = Get();
    if (T* t = dynamic_cast<T*>(obj.get())) {
      obj.release();
      return std::unique_ptr<T>(t);
    }
    return nullptr;
  }

  // Positions are byte offsets from the start; -1 while the stream has failed.
  void Seek(int32_t pos);
  int32_t GetPos();
  int32_t GetSize();
  void Truncate();  // cuts the stream at the current position
  void Flush();
  // Flush, then wait until the bytes are on the disk itself, not only in the
  // system's cache: what is written after a sync can never be found on the
  // disk without what was written before it.
  void Sync();
  void Reset() {
    Status = stOk;
    ErrorInfo = 0;
    OsError = 0;
  }
  // Copies count bytes from source's current position to this stream.
  void CopyFrom(TStream& source, int32_t count);

  // Sets the status and calls the StreamError hook.
  virtual void Error(int code, int info);

 protected:
  // Called only while Status is stOk; they report failures through Error.
  virtual void DoRead(uint8_t* buf, uint32_t count) = 0;
  virtual void DoWrite(const uint8_t* buf, uint32_t count) = 0;
  virtual void DoSeek(int32_t pos) = 0;
  virtual int32_t DoGetPos() = 0;
  virtual int32_t DoGetSize() = 0;
  virtual void DoTruncate() = 0;
  virtual void DoFlush() {}
  virtual void DoSync() { DoFlush(); }

 private:
  int getDepth_ = 0;  // nesting of Get, bounded against hostile files
};

// A stream on a host file, unbuffered. A file that cannot be opened gives
// stInitError with the DOS error code (2, 3, 5 ...) as ErrorInfo.
class TDosStream : public TStream {
 public:
  TDosStream(const std::string& hostPath, uint16_t mode);
  ~TDosStream() override;
  TDosStream(const TDosStream&) = delete;
  TDosStream& operator=(const TDosStream&) = delete;

 protected:
  void DoRead(uint8_t* buf, uint32_t count) override;
  void DoWrite(const uint8_t* buf, uint32_t count) override;
  void DoSeek(int32_t pos) override;
  int32_t DoGetPos() override;
  int32_t DoGetSize() override;
  void DoTruncate() override;
  void DoSync() override;

  // Sets OsError to err and fails with code and err's DOS code.
  void SystemError(int code, int err, const std::string& path = {});

  // Direct file access at an offset, used by the buffered stream.
  bool ReadAt(int32_t pos, uint8_t* buf, uint32_t count, uint32_t& got);
  bool WriteAt(int32_t pos, const uint8_t* buf, uint32_t count);
  int32_t FileSize();

  int handle_ = -1;
  int32_t pos_ = 0;
};

// A host file stream with a read/write buffer of bufSize bytes; pending
// writes reach the file on Flush, Seek outside the buffer, or destruction.
// A write of at least bufSize bytes goes to the file at once, in one piece.
class TBufStream : public TDosStream {
 public:
  TBufStream(const std::string& hostPath, uint16_t mode, uint16_t bufSize);
  ~TBufStream() override;

 protected:
  void DoRead(uint8_t* buf, uint32_t count) override;
  void DoWrite(const uint8_t* buf, uint32_t count) override;
  int32_t DoGetSize() override;
  void DoTruncate() override;
  void DoFlush() override;
  void DoSync() override;

 private:
  bool FlushBuffer();
  std::vector<uint8_t> buffer_;
  int32_t bufStart_ = 0;   // file offset of buffer_[0]
  uint32_t bufLen_ = 0;    // valid bytes in the buffer
  bool dirty_ = false;
};

// A stream in memory that grows in steps of blockSize bytes.
class TMemoryStream : public TStream {
 public:
  explicit TMemoryStream(int32_t limit = 0, uint16_t blockSize = 8192);
  // A stream holding a copy of the given bytes, positioned at 0.
  explicit TMemoryStream(std::string_view bytes);

  // The stream's contents (GetSize bytes).
  std::string Bytes() const { return std::string(data_.begin(), data_.begin() + size_); }

 protected:
  void DoRead(uint8_t* buf, uint32_t count) override;
  void DoWrite(const uint8_t* buf, uint32_t count) override;
  void DoSeek(int32_t pos) override;
  int32_t DoGetPos() override { return pos_; }
  int32_t DoGetSize() override { return size_; }
  void DoTruncate() override { size_ = pos_; }

 private:
  std::vector<uint8_t> data_;
  uint32_t blockSize_;
  int32_t size_ = 0;
  int32_t pos_ = 0;
};

// Type registration. Get finds the load function by the id read; Put finds
// the id and store function by the object's dynamic type, so the classes
// need no common virtual beyond TObject's destructor.
struct TStreamRec {
  uint16_t ObjType = 0;
  std::type_index Type = typeid(void);
  std::unique_ptr<TObject> (*Load)(TStream&) = nullptr;   // nullptr: never read
  void (*Store)(const TObject&, TStream&) = nullptr;      // nullptr: never written
};

// False (and nothing registered) when the id is 0, when the id already has
// a load function and rec brings another, or when rec's class is already
// registered for storing. One id may so have a reading and a writing class
// (the string list and its maker).
bool RegisterType(const TStreamRec& rec);

// The record for a class with a stream constructor T(TStream&) and
// void Store(TStream&) const.
template <class T>
TStreamRec MakeStreamRec(uint16_t id) {
  TStreamRec rec;
  rec.ObjType = id;
  rec.Type = typeid(T);
  rec.Load = [](TStream& s) -> std::unique_ptr<TObject> { return std::make_unique<T>(s); };
  rec.Store = [](const TObject& obj, TStream& s) { static_cast<const T&>(obj).Store(s); };
  return rec;
}

// The id under which objects of this dynamic type are stored, or 0.
uint16_t RegisteredTypeId(const TObject& obj);
