#include "printing/print_spooler.h"

#include <bit>
#include <chrono>
#include <thread>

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

// One step of a port with a job, the spooler's inner loop; true when the
// printer took the byte. Every byte a job prints comes here: it is inlined
// into the burst (as are the port's and the port layer's parts), since a
// call per byte costs as much as the step itself.
[[gnu::always_inline]] inline bool SendStep(TPrintPort& port) {
  if (port.NeedByte) {
    port.Pending = port.NextByte();
    ++port.Sent;
    port.NeedByte = false;
  }
  if (!port.Offer(port.Pending)) return false;
  port.NeedByte = true;
  if (port.Sent >= port.ToSend) StartNextJob(port);
  return true;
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
  int took = 0;     // ports whose printer took a byte
  int stalled = 0;  // ports whose printer took none
};

// One step of each port that is printing, LPT1 to COM2. PortsBusy is read
// again after each step, as a port that finishes or starts a job changes it.
[[gnu::always_inline]] inline Pass PumpBusy(
    const std::unique_ptr<TPrintPort> (&ports)[TPrintSpooler::kPortCount]) {
  Pass pass;
  for (unsigned busy = PortsBusy; busy != 0;) {
    const int i = std::countr_zero(busy);
    TPrintPort& port = *ports[i];
    if (SendStep(port))
      ++pass.took;
    else
      ++pass.stalled;
    ShowStatus(port);
    busy = PortsBusy & (~1u << i);
  }
  return pass;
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
  Spooler = std::make_unique<TPrintSpooler>();
}

void DisposeSpooler() {
  if (PortsBusy & (1u << bios::kLpt1)) bios::SetPrintScreenStatus(0);
  Spooler.reset();
  PortsBusy = 0;
}

bool SubmitJob(std::unique_ptr<TMemoryStream> job) {
  return Spooler && Spooler->SubmitJob(std::move(job));
}

bool SpoolerIdle() { return PortsBusy == 0; }

void SpoolerIdleWork() {
  if (!Spooler) return;
  const uint64_t before = bytesTaken;
  Spooler->PumpAll();
  if (PortsBusy) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(BurstBudgetMs);
    // A pass costs far less than a look at the clock, unless a printer made
    // the port layer wait for it: then the clock is read after that pass.
    // A pass in which no printer took a byte ends the burst.
    const auto& ports = Spooler->Ports;
    constexpr int kPassesPerLook = 256;
    int untilLook = kPassesPerLook;
    uint64_t taken = 0;
    while (PortsBusy) {
      const Pass pass = PumpBusy(ports);
      if (pass.took == 0) break;
      taken += static_cast<unsigned>(pass.took);
      if (pass.stalled > 0 || --untilLook == 0) {
        if (Clock::now() >= end) break;
        untilLook = kPassesPerLook;
      }
    }
    bytesTaken += taken;
    // Printers that take nothing (switched off, out of paper) are asked again
    // after a nap rather than in a loop that would keep a processor busy for
    // as long as they stay off.
    if (PortsBusy && bytesTaken == before)
      std::this_thread::sleep_for(std::chrono::milliseconds(StalledNapMs));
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
      port.Queue.erase(port.Queue.begin());
      port.CurrentJob = nullptr;
      // The printer's job is complete: a file is closed, a command ends.
      bios::EndJob(port.PortIndex());
    }
    JobsChanged(port);
  }
  if (!port.Queue.empty()) {
    port.CurrentHeader = ReadHeader(*port.Queue.front());
    if (!port.CurrentHeader) {
      // Only a job that was read before gets here; should its header be
      // gone, the job goes rather than printing without a count.
      port.Queue.erase(port.Queue.begin());
      port.CurrentJob = nullptr;
      StartNextJob(port);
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
  if (port.CurrentJob) {
    if (SendStep(port)) ++bytesTaken;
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
  port.Queue.clear();
  port.CurrentJob = nullptr;
  port.ToSend = 0;
  port.Sent = 0;
  port.NeedByte = true;
  port.DropWindow();
  PortsBusy &= static_cast<uint8_t>(~port.Mask);
  // The printer decides what becomes of what reached it so far: printed
  // paper is the job, a document is thrown away; the next one starts anew.
  if (hadJob) bios::CancelJob(port.PortIndex());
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
