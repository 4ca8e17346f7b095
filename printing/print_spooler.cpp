#include "printing/print_spooler.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "common/program_commands.h"
#include "common/stream_error.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/port_table.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/program.h"

namespace {

// Bytes the ports took, counted so that the idle work sees whether any
// printer is making progress.
uint64_t bytesTaken = 0;
// Idle work in a row in which no printer took a byte.
int stalledNaps = 0;

void JobsChanged(TPrintPort& port) {
  Message(TProgram::application, evBroadcast, cmPrintJobsChanged, &port);
}

bool IsLpt1(const TPrintPort& port) { return port.PortIndex() == bios::kLpt1; }

// The header at the start of a job, read with the stream reporting off: a
// job that does not start with one is dropped, not a fatal stream error.
std::unique_ptr<TPrintJobHeader> ReadHeader(TMemoryStream& job) {
  TStreamErrorsOff off;
  job.Seek(0);
  auto header = job.GetAs<TPrintJobHeader>();
  if (job.Status != stOk) return nullptr;
  return header;
}

// The ports whose job has gone out whole and whose printer is still
// finishing it (a command that has not ended yet, a device that has not
// taken the last block); they send nothing, they are asked how it went.
uint8_t portsFinishing = 0;

enum class Step : uint8_t { None, Byte, Block };

// A sink with room takes the next bytes of the copy at once.
[[gnu::noinline]] Step SendBlock(TPrintPort& port, bios::PortSink& sink) {
  port.OfferBlock(sink);
  if (port.Sent >= port.ToSend) StartNextJob(port);
  return Step::Block;
}

// One step of a port with a job, the spooler's inner loop; whether the
// printer took a byte or a block. Every byte a job prints comes here: it is
// inlined into the burst (as are the port's and the port layer's parts),
// since a call per byte costs as much as the step itself.
[[gnu::always_inline]] inline Step SendStep(TPrintPort& port) {
  if (port.NeedByte) {
    if (bios::PortSink* sink = bios::Ports().Sink(port.PortIndex()); sink && sink->HasRoom())
      return SendBlock(port, *sink);
    port.Pending = port.NextByte();
    ++port.Sent;
    port.NeedByte = false;
  }
  if (!port.Offer(port.Pending)) return Step::None;
  port.NeedByte = true;
  if (port.Sent >= port.ToSend) StartNextJob(port);
  return Step::Byte;
}

void StatusChanged(TPrintPort& port) {
  port.UpdateStatusText();
  port.ShownStatus = port.Status;
  Message(TProgram::deskTop, evBroadcast, cmPortStatusChanged, &port);
}

inline void ShowStatus(TPrintPort& port) {
  if (port.Status != port.ShownStatus) StatusChanged(port);
}

struct Pass {
  int took = 0;         // ports whose printer took a byte or a block
  int stalled = 0;      // ports whose printer took none
  bool blocks = false;  // a block went, which takes longer than a byte
};

// The ports that send: printing and not finishing.
inline unsigned SendingPorts() { return PortsBusy & ~unsigned{portsFinishing}; }

// One step of each port that sends, LPT1 to COM2. The ports are looked at
// again after each step, as a port that finishes or starts a job changes them.
[[gnu::always_inline]] inline Pass PumpBusy(
    const std::unique_ptr<TPrintPort> (&ports)[TPrintSpooler::kPortCount]) {
  Pass pass;
  for (unsigned busy = SendingPorts(); busy != 0;) {
    const int i = std::countr_zero(busy);
    TPrintPort& port = *ports[i];
    switch (SendStep(port)) {
      case Step::None: ++pass.stalled; break;
      case Step::Byte: ++pass.took; break;
      case Step::Block:
        ++pass.took;
        pass.blocks = true;
        break;
    }
    ShowStatus(port);
    busy = SendingPorts() & (~1u << i);
  }
  return pass;
}

// Whether the printer has the whole job now; if not, the port shows why
// and is asked again on the next pass.
bool JobFinished(TPrintPort& port) {
  const bios::SinkState state = bios::JobState(port.PortIndex());
  if (state == bios::SinkState::Ready) {
    portsFinishing &= static_cast<uint8_t>(~port.Mask);
    port.JobFailed = false;
    return true;
  }
  portsFinishing |= port.Mask;
  const bool wasFailed = port.JobFailed;
  port.ShowJobState(state);
  // The window's line of the job says that it failed.
  if (port.JobFailed != wasFailed) JobsChanged(port);
  return false;
}

void RemoveFinishedJob(TPrintPort& port) {
  port.Queue.erase(port.Queue.begin());
  port.CurrentJob = nullptr;
}

}  // namespace

TPrintSpooler::TPrintSpooler() {
  Ports[0] = std::make_unique<TParallelPort>(0);
  Ports[1] = std::make_unique<TParallelPort>(1);
  Ports[2] = std::make_unique<TParallelPort>(2);
  Ports[3] = std::make_unique<TSerialPort>(0, kSerialInitParam);
  Ports[4] = std::make_unique<TSerialPort>(1, kSerialInitParam);
}

// The jobs go with their ports. The port layer is not told: the spooler may
// outlive it at the program's end, and a sink ends its job itself when it
// goes.
TPrintSpooler::~TPrintSpooler() = default;

TPrintPort* TPrintSpooler::Port(int index) const {
  return index >= 0 && index < kPortCount ? Ports[index].get() : nullptr;
}

bool TPrintSpooler::SubmitJob(std::unique_ptr<TMemoryStream> job) {
  if (!job) return false;
  const std::unique_ptr<TPrintJobHeader> header = ReadHeader(*job);
  if (!header || header->Rec.Copies() == 0) return false;
  TPrintPort* port = Port(header->Rec.PortIndex());
  if (!port) return false;
  if (auto* serial = dynamic_cast<TSerialPort*>(port))
    bios::SerialInit(serial->PortNumber, serial->InitParam);
  return QueueJob(*port, std::move(job));
}

void TPrintSpooler::PumpAll() {
  for (auto& port : Ports) PumpPort(*port);
}

int TPrintSpooler::PumpBusyPorts() {
  const Pass pass = PumpBusy(Ports);
  bytesTaken += pass.took;
  return pass.stalled;
}

void CreateSpooler() {
  PortsBusy = 0;
  portsFinishing = 0;
  Spooler = std::make_unique<TPrintSpooler>();
}

void DisposeSpooler() {
  if (PortsBusy & (1u << bios::kLpt1)) bios::SetPrintScreenStatus(0);
  Spooler.reset();
  PortsBusy = 0;
  portsFinishing = 0;
}

bool SubmitJob(std::unique_ptr<TMemoryStream> job) {
  return Spooler && Spooler->SubmitJob(std::move(job));
}

bool SpoolerIdle() { return PortsBusy == 0; }

void SpoolerIdleWork() {
  if (!Spooler) return;
  const uint64_t before = bytesTaken;
  Spooler->PumpAll();
  if (SendingPorts()) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(BurstBudgetMs);
    // A pass of bytes costs far less than a look at the clock, unless a
    // printer made the port layer wait for it: then the clock is read after
    // that pass, as it is after a pass that handed on a block. A pass in
    // which no printer took a byte ends the burst, and so does input.
    const auto& ports = Spooler->Ports;
    constexpr int kPassesPerLook = 256;
    constexpr auto kInputLookEvery = std::chrono::microseconds(250);
    auto nextInputLook = start + kInputLookEvery;
    int untilLook = kPassesPerLook;
    uint64_t taken = 0;
    while (SendingPorts()) {
      const Pass pass = PumpBusy(ports);
      if (pass.took == 0) break;
      taken += static_cast<unsigned>(pass.took);
      if (pass.stalled > 0 || pass.blocks || --untilLook == 0) {
        const auto now = Clock::now();
        if (now >= end) break;
        if (now >= nextInputLook) {
          if (TProgram::InputPending()) break;
          nextInputLook = now + kInputLookEvery;
        }
        untilLook = kPassesPerLook;
      }
    }
    bytesTaken += taken;
  }
  // Printers that take nothing (switched off, out of paper, still finishing
  // a job) are asked again after a nap rather than in a loop that would keep
  // a processor busy for as long as they stay so. The naps grow to their
  // length, so that a printer that only needed a moment is not kept waiting
  // for long; a key ends a nap.
  if (PortsBusy && bytesTaken == before) {
    TProgram::NapUnlessInput(std::min(StalledNapMs, 1 << std::min(stalledNaps, 5)));
    ++stalledNaps;
  } else {
    stalledNaps = 0;
  }
  TProgram::RequestIdleWithoutWaiting(PortsBusy != 0);
}

bool QueueJob(TPrintPort& port, std::unique_ptr<TMemoryStream> job) {
  if (!job || job->GetSize() <= kJobHeaderSize) return false;
  port.Queue.push_back(std::move(job));
  if (!port.CurrentJob) StartNextJob(port);
  JobsChanged(port);
  return true;
}

void StartNextJob(TPrintPort& port) {
  if (port.CurrentJob && !port.Queue.empty()) {
    if (!port.CurrentHeader || port.CurrentHeader->Rec.Copies() == 0) {
      // The printer's job is complete: a file is closed, a command ends.
      // The job goes once the printer has it all.
      bios::EndJob(port.PortIndex());
      if (!JobFinished(port)) return;
      RemoveFinishedJob(port);
    }
    JobsChanged(port);
  }
  StartFirstJob(port);
}

void StartFirstJob(TPrintPort& port) {
  if (!port.Queue.empty()) {
    port.CurrentHeader = ReadHeader(*port.Queue.front());
    if (!port.CurrentHeader) {
      // Only a job that was read before gets here; should its header be
      // gone, the job goes rather than printing without a count.
      RemoveFinishedJob(port);
      StartFirstJob(port);
      return;
    }
    PortsBusy |= port.Mask;
    if (IsLpt1(port)) bios::SetPrintScreenStatus(1);
    TMemoryStream& job = *port.Queue.front();
    // A job's first copy: the printer learns what comes (a PDF its name).
    if (!port.CurrentJob) bios::BeginJob(port.PortIndex(), port.CurrentHeader->Rec.Title());
    port.CurrentJob = &job;
    TJobHeaderRec& rec = port.CurrentHeader->Rec;
    if (rec.Copies() > 0) rec.SetCopies(static_cast<uint16_t>(rec.Copies() - 1));
    job.Seek(0);
    job.Put(port.CurrentHeader.get());
    port.ToSend = job.GetSize() - kJobHeaderSize;
  } else {
    PortsBusy &= static_cast<uint8_t>(~port.Mask);
    if (IsLpt1(port)) bios::SetPrintScreenStatus(0);
    port.CurrentJob = nullptr;
    port.ToSend = 0;
  }
  port.Sent = 0;
  port.NeedByte = true;
  port.DropWindow();
}

void PumpPort(TPrintPort& port) {
  if (portsFinishing & port.Mask) {
    if (JobFinished(port)) {
      RemoveFinishedJob(port);
      JobsChanged(port);
      StartFirstJob(port);
    }
  } else if (port.CurrentJob) {
    if (SendStep(port) != Step::None) ++bytesTaken;
  } else if (Message(TProgram::deskTop, evBroadcast, cmFindPrintJobs, nullptr)) {
    // Only for the window, so that it shows the state of an idle printer.
    port.Ready();
  }
  // Once a pass, not for every byte of a burst: the port layer's words for
  // a printer that cannot print.
  if (port.TroubleChanged())
    StatusChanged(port);
  else
    ShowStatus(port);
}

void ClearPort(TPrintPort& port) {
  const bool hadJob = port.CurrentJob != nullptr;
  portsFinishing &= static_cast<uint8_t>(~port.Mask);
  if (port.JobFailed) port.ShownStatus = 255;  // the text no longer holds
  port.JobFailed = false;
  port.Queue.clear();
  port.CurrentJob = nullptr;
  port.ToSend = 0;
  port.Sent = 0;
  port.NeedByte = true;
  port.DropWindow();
  PortsBusy &= static_cast<uint8_t>(~port.Mask);
  // The printer decides what becomes of what reached it so far: printed
  // paper is the job (a file keeps it, a command still at it is ended), a
  // document is thrown away; the next one starts anew.
  if (hadJob) bios::AbortJob(port.PortIndex());
}

void DeleteJob(TPrintPort& port, int index) {
  if (index < 1 || index >= static_cast<int>(port.Queue.size())) return;
  port.Queue.erase(port.Queue.begin() + index);
}

void RushJob(TPrintPort& port, int index) {
  if (index < 2 || index >= static_cast<int>(port.Queue.size())) return;
  auto job = std::move(port.Queue[index]);
  port.Queue.erase(port.Queue.begin() + index);
  port.Queue.insert(port.Queue.begin() + 1, std::move(job));
}
