// The print spooler: five output ports, each with its queue of print jobs,
// fed one byte per port on every idle pass of the event loop, so that the
// user keeps working while the printers print. A job is a memory stream
// starting with its TPrintJobHeader; the port it is queued at owns it.
//
// The ports talk to the printers only through the BIOS printer and serial
// services (platform/bios); a byte that a port did not take is offered again
// on a later pass, never dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/object.h"
#include "platform/tv/stream.h"
#include "printing/print_job_header.h"

class TPrintPort : public TObject {
 public:
  ~TPrintPort() override;

  // The BIOS answered with an error for the byte just sent: send it again.
  virtual bool Failed() = 0;
  // Reads the status into Status; true when a byte may be sent.
  virtual bool Ready() = 0;
  virtual void Send(uint8_t byte) = 0;
  // StatusText for the current Status.
  virtual void UpdateStatusText() = 0;

  // 0 LPT1 ... 4 COM2: the PortIndex of the job header.
  int PortIndex() const;
  // The header of the waiting job at position index (read from its stream,
  // which is left positioned where it was); the current job's is
  // CurrentHeader.
  std::unique_ptr<TPrintJobHeader> HeaderOf(int index) const;

  uint8_t Mask = 0;
  uint8_t PortNumber = 0;
  uint8_t Status = 0;
  std::string StatusText = "???";
  std::vector<std::unique_ptr<TMemoryStream>> Queue;
  TMemoryStream* CurrentJob = nullptr;
  std::unique_ptr<TPrintJobHeader> CurrentHeader;
  int32_t ToSend = 0;
  int32_t Sent = 0;
  uint8_t Pending = 0;
  bool NeedByte = true;
  uint8_t ShownStatus = 255;

 protected:
  TPrintPort(uint8_t mask, uint8_t number);
};

class TParallelPort : public TPrintPort {
 public:
  // Number 0 to 2; anything else is a fault of the caller.
  explicit TParallelPort(uint8_t number);
  bool Failed() override;
  bool Ready() override;
  void Send(uint8_t byte) override;
  void UpdateStatusText() override;
};

class TSerialPort : public TPrintPort {
 public:
  // Number 0 or 1; anything else is a fault of the caller.
  TSerialPort(uint8_t number, uint8_t initParam);
  bool Failed() override;
  bool Ready() override;
  void Send(uint8_t byte) override;
  void UpdateStatusText() override;

  // 3: 110 baud, no parity, one stop bit, eight data bits.
  uint8_t InitParam;
  bool MouseHere;
};

class TPrintSpooler : public TObject {
 public:
  static constexpr int kPortCount = 5;

  TPrintSpooler();
  ~TPrintSpooler() override;

  // LPT1, LPT2, LPT3, COM1, COM2: the order of PortIndex.
  TPrintPort* Port(int index) const;

  // Takes the job in every case; true when it was queued.
  bool SubmitJob(std::unique_ptr<TMemoryStream> job);
  // One step of every port, LPT1 to COM2.
  void PumpAll();

  std::unique_ptr<TPrintPort> Ports[kPortCount];
};

// The one spooler, from start-up to shut-down.
inline std::unique_ptr<TPrintSpooler> Spooler;

// The union of the Mask bits of the ports that are printing; 0 when idle.
inline uint8_t PortsBusy = 0;

// The start-up and shut-down steps of the spooler.
void CreateSpooler();
void DisposeSpooler();

// The spooler's operations on the program's one spooler. SubmitJob takes
// the job in every case (also without a spooler) and is true when it was
// queued; jobs without data, without copies or with a port index outside
// 0..4 are dropped.
bool SubmitJob(std::unique_ptr<TMemoryStream> job);
// True when nothing prints.
bool SpoolerIdle();
// The spooler's part of the idle work: passes of PumpAll while ports are
// busy, for at most a few milliseconds, so that a key press is still
// answered at once. It also tells the framework whether the next idle
// pass may wait for input.
void SpoolerIdleWork();

bool QueueJob(TPrintPort& port, std::unique_ptr<TMemoryStream> job);
void StartNextJob(TPrintPort& port);
void PumpPort(TPrintPort& port);
// Drops every job of the port, the one printing included.
void ClearPort(TPrintPort& port);
// Deletes the waiting job at index (1 or more); the printing one stays.
void DeleteJob(TPrintPort& port, int index);
// Moves the waiting job at index (2 or more) right behind the printing one.
void RushJob(TPrintPort& port, int index);

// The serial port the mouse uses (0 COM1, 1 COM2), or 255.
uint8_t MousePort();
