// For the tests of the reports: a report whose body is a list of lines
// given by the test, buffers that cannot be made or cannot grow, and a
// buffer that counts how it is read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/tv/stream.h"
#include "platform/tv/test_bytes.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/program.h"
#include "reports/report.h"
#include "reports/report_window.h"

namespace report_test {

using Body = std::vector<std::pair<std::string, uint8_t>>;

// What the next build of a TLinesReport adds, line by line with its keep.
inline Body body;

inline std::string LineText(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "L%03d", n);
  return buf;
}
// Lines L001 ... with keep 0.
inline Body Lines(int n) {
  Body b;
  for (int i = 1; i <= n; ++i) b.emplace_back(LineText(i), 0);
  return b;
}

class TLinesReport : public TReport {
 public:
  static constexpr uint16_t kStreamType = 1399;

  static std::unique_ptr<TLinesReport> Init(uint8_t destination, uint8_t width,
                                            std::string title = "Test") {
    auto r = std::make_unique<TLinesReport>(destination);
    if (!r->Build(std::move(title), width)) return nullptr;
    return r;
  }
  explicit TLinesReport(uint8_t destination) : TReport(destination) {}
  explicit TLinesReport(TStream& s) : TReport(s) {}

  void Body() override {
    for (const auto& [text, keep] : body) AddLine(text, keep);
  }
};

inline void RegisterLinesReport() {
  static const bool done = [] {
    RegisterReports();
    return RegisterType(MakeReportStreamRec<TLinesReport>(TLinesReport::kStreamType));
  }();
  (void)done;
}

// A memory stream that cannot grow beyond a limit, as a full heap would
// refuse it.
class TLimitedStream : public TMemoryStream {
 public:
  explicit TLimitedStream(int32_t limit) : TMemoryStream(2048, 1024), limit_(limit) {}

 protected:
  void DoWrite(const uint8_t* buf, uint32_t count) override {
    if (GetPos() + static_cast<int64_t>(count) > limit_) {
      Error(stWriteError, 0);
      return;
    }
    TMemoryStream::DoWrite(buf, count);
  }

 private:
  int32_t limit_;
};

// While it lives, new report buffers cannot grow beyond `limit` bytes; a
// negative limit makes them fail at once, as a memory stream that cannot be
// created.
class BufferLimit {
 public:
  explicit BufferLimit(int32_t limit) : saved_(TReport::NewBuffer) {
    limit_ = limit;
    TReport::NewBuffer = [] {
      auto s = std::make_unique<TLimitedStream>(limit_ < 0 ? 0 : limit_);
      if (limit_ < 0) s->Status = stInitError;
      return std::unique_ptr<TMemoryStream>(std::move(s));
    };
  }
  ~BufferLimit() { TReport::NewBuffer = saved_; }

 private:
  static inline int32_t limit_ = 0;
  std::unique_ptr<TMemoryStream> (*saved_)();
};

// A memory stream that counts the seeks and reads made on it.
class TCountingStream : public TMemoryStream {
 public:
  TCountingStream() : TMemoryStream(2048, 1024) {}
  int seeks = 0;
  int reads = 0;

 protected:
  void DoSeek(int32_t pos) override {
    ++seeks;
    TMemoryStream::DoSeek(pos);
  }
  void DoRead(uint8_t* buf, uint32_t count) override {
    ++reads;
    TMemoryStream::DoRead(buf, count);
  }
};

// While it lives, new report buffers count their seeks and reads; the last
// one made is `last`.
class CountingBuffers {
 public:
  CountingBuffers() : saved_(TReport::NewBuffer) {
    TReport::NewBuffer = [] {
      auto s = std::make_unique<TCountingStream>();
      last = s.get();
      return std::unique_ptr<TMemoryStream>(std::move(s));
    };
  }
  ~CountingBuffers() { TReport::NewBuffer = saved_; }
  static inline TCountingStream* last = nullptr;

 private:
  std::unique_ptr<TMemoryStream> (*saved_)();
};

// The front report window on the desktop, or nullptr.
inline TReportWindow* FirstReportWindow() {
  return static_cast<TReportWindow*>(TProgram::deskTop->FirstThat(
      [](TView* v) { return dynamic_cast<TReportWindow*>(v) != nullptr; }));
}

}  // namespace report_test
