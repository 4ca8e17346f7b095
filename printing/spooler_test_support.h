// For the printing tests and benchmarks: ports bound to sinks the test
// controls or to one real sink, and print jobs made from a header and bytes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/port_table.h"
#include "printing/print_job_header.h"
#include "printing/print_spooler.h"

namespace spooler_test {

// A printer that takes what its state lets it take. Every byte it takes is
// kept, and also logged with its port in a log shared by all fake sinks.
class FakeSink : public bios::PortSink {
 public:
  FakeSink(int port, std::vector<std::pair<int, char>>* log) : port_(port), log_(log) {}

  bios::SinkState Poll() override { return state; }
  bios::SinkState Write(uint8_t byte) override {
    ++writes;
    if (state != bios::SinkState::Ready) return state;
    if (refuseEvery && writes % refuseEvery == 0) return bios::SinkState::Busy;
    got.push_back(static_cast<char>(byte));
    if (log_) log_->emplace_back(port_, static_cast<char>(byte));
    return bios::SinkState::Ready;
  }
  void EndJob() override { ++jobsEnded; }
  void ConfigureSerial(uint8_t param) override { serialParams.push_back(param); }

  bios::SinkState state = bios::SinkState::Ready;
  // Every n-th write does not fit (as a full pipe would), 0 never.
  int refuseEvery = 0;
  int writes = 0;
  int jobsEnded = 0;
  std::string got;
  std::vector<uint8_t> serialParams;

 private:
  int port_;
  std::vector<std::pair<int, char>>* log_;
};

// Binds fake sinks to the given ports (the others stay unbound) and makes a
// fresh spooler on them; the spooler goes when the fixture goes.
class FakePorts {
 public:
  explicit FakePorts(std::initializer_list<int> ports) {
    auto table = std::make_unique<bios::PortTable>();
    for (int p : ports) {
      auto sink = std::make_unique<FakeSink>(p, &log);
      sinks[p] = sink.get();
      table->Bind(p, std::move(sink));
    }
    bios::InstallPorts(std::move(table));
    bios::SetPrintScreenStatus(0);
    RegisterPrintJobHeader();
    CreateSpooler();
  }
  ~FakePorts() {
    DisposeSpooler();
    bios::InstallPorts(std::make_unique<bios::PortTable>());
  }

  TPrintPort& Port(int index) { return *Spooler->Port(index); }
  // Idle passes until nothing prints (at most limit).
  int PumpUntilIdle(int limit = 100000) {
    int passes = 0;
    while (PortsBusy && passes < limit) {
      Spooler->PumpAll();
      ++passes;
    }
    return passes;
  }

  FakeSink* sinks[bios::kPortCount] = {};
  std::vector<std::pair<int, char>> log;
};

// The sink on the port, every other port unbound.
inline void BindOnly(int port, std::unique_ptr<bios::PortSink> sink) {
  auto table = std::make_unique<bios::PortTable>();
  table->Bind(port, std::move(sink));
  bios::InstallPorts(std::move(table));
}

inline std::unique_ptr<TMemoryStream> Job(int port, int copies, const std::string& data,
                                          const std::string& title = "Job", int paperFeed = 1) {
  TJobHeaderRec rec;
  rec.SetPortIndex(static_cast<uint16_t>(port));
  rec.SetCopies(static_cast<uint16_t>(copies));
  rec.SetPaperFeed(static_cast<uint16_t>(paperFeed));
  rec.SetTitle(title);
  auto job = NewPrintJob(rec);
  job->Write(data.data(), static_cast<uint32_t>(data.size()));
  return job;
}

}  // namespace spooler_test
