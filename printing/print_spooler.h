// The print spooler: five output ports, each with its queue of print jobs,
// fed one byte per port on every idle pass of the event loop (or, to a
// printer whose port layer collects bytes in a block, as many as the block
// has room for), so that the user keeps working while the printers print. A
// job is a memory stream starting with its TPrintJobHeader; from SubmitJob
// on the spooler owns it.
//
// The ports talk to the printers only through the BIOS printer and serial
// services (platform/bios); a byte that a port did not take is offered again
// on a later pass, never dropped. A job leaves its queue once the printer
// has it whole; one the printer failed stays until the user deletes it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"
#include "printing/print_port.h"

class TPrintSpooler : public TObject {
 public:
  static constexpr int kPortCount = 5;
  // The serial ports' initialisation byte.
  static constexpr uint8_t kSerialInitParam = 3;

  TPrintSpooler();
  ~TPrintSpooler() override;

  // LPT1, LPT2, LPT3, COM1, COM2: the order of PortIndex; nil outside it.
  TPrintPort* Port(int index) const;

  bool SubmitJob(std::unique_ptr<TMemoryStream> job);
  // One step of every port, LPT1 to COM2.
  void PumpAll();
  // One step of each port that is printing; the number of those whose
  // printer took no byte.
  int PumpBusyPorts();

  std::unique_ptr<TPrintPort> Ports[kPortCount];
};

// The one spooler, from start-up to shut-down.
inline std::unique_ptr<TPrintSpooler> Spooler;

// The union of the Mask bits of the ports that are printing; 0 when idle.
inline uint8_t PortsBusy = 0;

// Start-up and shut-down. Disposing drops every job still queued.
void CreateSpooler();
void DisposeSpooler();

// Takes the job in every case (also when there is no spooler); true when it
// was queued. A job without data, without copies, with a port index outside
// 0..4 or with a header that cannot be read is dropped without a message.
bool SubmitJob(std::unique_ptr<TMemoryStream> job);
// True when nothing prints.
bool SpoolerIdle();
// The spooler's share of the idle work: one PumpAll, then further steps of
// the printing ports for at most BurstBudgetMs, so that a job goes out at
// the speed of the port while a key press is still answered at once (input
// that arrives ends the burst). It also
// tells the framework whether the idle loop may wait for input: not while a
// port is printing, also when its printer is off, which must be noticed
// when it comes back; then the idle work naps instead (StalledNapMs).
void SpoolerIdleWork();
inline int BurstBudgetMs = 10;
// While no printing port takes a byte, each pass of the idle work ends with
// a nap, 1 ms at first and doubling up to this long (short enough for a key
// press to be answered at once; a key ends it).
inline int StalledNapMs = 20;

bool QueueJob(TPrintPort& port, std::unique_ptr<TMemoryStream> job);
// After a copy: the next copy, or (once the printer has the job whole) the
// next job.
void StartNextJob(TPrintPort& port);
// Starts the first job of the queue; the port goes idle when there is none.
void StartFirstJob(TPrintPort& port);
void PumpPort(TPrintPort& port);
// Drops every job of the port, the one printing included, and the byte it
// had read; the print-screen byte is the caller's.
void ClearPort(TPrintPort& port);
// Deletes the waiting job at index (1 or more); the printing one stays.
void DeleteJob(TPrintPort& port, int index);
// Moves the waiting job at index (2 or more) right behind the printing one.
void RushJob(TPrintPort& port, int index);
