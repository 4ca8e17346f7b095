// One output port of the spooler with its queue of print jobs: three
// parallel ports (interrupt 17h) and two serial ports (interrupt 14h). The
// port owns its jobs; the first one is the job being printed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bios/port_table.h"
#include "platform/tv/format_str.h"
#include "platform/tv/object.h"
#include "platform/tv/stream.h"
#include "printing/print_job_header.h"

class TPrintPort : public TObject {
 public:
  ~TPrintPort() override;

  // The BIOS answered with an error for the byte just sent: it is sent
  // again on a later pass.
  virtual bool Failed() = 0;
  // Reads the status into Status; true when a byte may be sent.
  virtual bool Ready() = 0;
  virtual void Send(uint8_t byte) = 0;
  // StatusText for the current Status.
  virtual void UpdateStatusText() = 0;
  // Whether the port layer's own words for a printer that cannot print (a
  // missing font) are other than those StatusText took into account: they
  // may change while the status byte stays.
  bool TroubleChanged() const { return bios::SinkTrouble(PortIndex()) != shownTrouble_; }

  // 0 LPT1 ... 4 COM2, as the job header names the ports.
  int PortIndex() const;
  // The header of the job at position index, read from its own stream,
  // which is left where it stood; nil when there is none or it is damaged.
  std::unique_ptr<TPrintJobHeader> HeaderOf(int index) const;

  // This port's bit in PortsBusy: LPT1 1, LPT2 2, LPT3 4, COM1 8, COM2 16.
  uint8_t Mask = 0;
  // The BIOS port number: 0 to 2 parallel, 0 and 1 serial.
  uint8_t PortNumber = 0;
  // The last status byte of the BIOS.
  uint8_t Status = 0;
  // What the running-jobs window shows, and the same text as the parameter
  // list of its status line, which keeps the address of StatusParams.
  std::string StatusText = "???";
  std::vector<TFormatParam> StatusParams{TFormatParam("???")};
  std::vector<std::unique_ptr<TMemoryStream>> Queue;
  // The first job of Queue while it prints, nil when none.
  TMemoryStream* CurrentJob = nullptr;
  // The current job's header as read when its current copy started.
  std::unique_ptr<TPrintJobHeader> CurrentHeader;
  // Data bytes of the current job, and those read during the current copy.
  int32_t ToSend = 0;
  int32_t Sent = 0;
  // The byte waiting to be sent, and whether the next one must be read.
  uint8_t Pending = 0;
  bool NeedByte = true;
  // The Status that StatusText describes; 255 so that the first pass builds it.
  uint8_t ShownStatus = 255;
  // The printer took the current job whole and reported that it failed; the
  // job stays until the user deletes it.
  bool JobFailed = false;

  // The current job's byte after the last one read: the job's stream is read
  // a block at a time, not once for every byte.
  uint8_t NextByte() { return windowNext_ < windowEnd_ ? window_[windowNext_++] : FillWindow(); }
  // Forgets the bytes read ahead, as a new copy or job starts at its first.
  void DropWindow() { windowNext_ = windowEnd_ = 0; }
  // Ready, Send and Failed for one byte, as the spooler does for every byte
  // it prints, without a virtual call; true when the printer took the byte.
  inline bool Offer(uint8_t byte);
  // The next bytes of the current copy straight into the room the sink
  // offers (see PortSink::HasRoom), as many as fit; Status as after a byte
  // taken. The number of bytes.
  uint32_t OfferBlock(bios::PortSink& sink);
  // Status and StatusText while the printer finishes the job: what the
  // sink says of it.
  void ShowJobState(bios::SinkState state);

 protected:
  void SetStatusText(std::string text);
  // Those words as StatusText; false when there are none.
  bool ShowSinkTrouble();

 private:
  friend class TParallelPort;
  friend class TSerialPort;
  // Only the two kinds exist, which lets Offer call them directly.
  TPrintPort(uint8_t mask, uint8_t number, bool serial);
  // Reads the next block of the current job and answers its first byte.
  uint8_t FillWindow();
  template <class Port>
  inline bool OfferAs(uint8_t byte);

  static constexpr int kWindowSize = 512;
  bool serial_;
  const char* shownTrouble_ = nullptr;
  uint16_t windowNext_ = 0;
  uint16_t windowEnd_ = 0;
  uint8_t window_[kWindowSize];
};

// Each kind names its BIOS status query and write and reads their status
// bytes; the virtual functions and Offer are made of these.
class TParallelPort final : public TPrintPort {
 public:
  // Number 0 to 2; any other number is a fault of the caller and stops
  // the program.
  explicit TParallelPort(uint8_t number);
  bool Failed() override { return FailedAt(Status); }
  bool Ready() override { return ReadyAt(Status = Query(bios::Ports(), PortNumber)); }
  void Send(uint8_t byte) override { Status = Write(bios::Ports(), PortNumber, byte); }
  void UpdateStatusText() override;

  static uint8_t Query(bios::PortTable& ports, uint8_t number) {
    return ports.PrinterStatus(number);
  }
  static uint8_t Write(bios::PortTable& ports, uint8_t number, uint8_t byte) {
    return ports.PrinterWrite(number, byte);
  }
  static bool ReadyAt(uint8_t status) { return (status & 0x38) == 0x10; }
  static bool FailedAt(uint8_t status) { return (status & 0x28) != 0; }
};

class TSerialPort final : public TPrintPort {
 public:
  // Number 0 or 1; any other number is a fault of the caller and stops the
  // program.
  TSerialPort(uint8_t number, uint8_t initParam);
  bool Failed() override { return FailedAt(Status); }
  bool Ready() override { return ReadyAt(Status = Query(bios::Ports(), PortNumber)); }
  void Send(uint8_t byte) override { Status = Write(bios::Ports(), PortNumber, byte); }
  void UpdateStatusText() override;

  static uint8_t Query(bios::PortTable& ports, uint8_t number) {
    return static_cast<uint8_t>(ports.SerialStatus(number));
  }
  static uint8_t Write(bios::PortTable& ports, uint8_t number, uint8_t byte) {
    return ports.SerialSend(number, byte);
  }
  static bool ReadyAt(uint8_t status) { return (status & bios::kModemClearToSend) != 0; }
  static bool FailedAt(uint8_t status) { return (status & bios::kLineTransmitEmpty) == 0; }

  // The BIOS initialisation byte; the spooler uses 3 (110 baud, no parity,
  // one stop bit, eight data bits).
  uint8_t InitParam;
  // The serial mouse is on this port.
  bool MouseHere;
};

// Status is stored once the port layer has answered: to the compiler a
// store to a byte could change any memory, and it would look up the port
// layer afresh for the write.
template <class Port>
[[gnu::always_inline]] inline bool TPrintPort::OfferAs(uint8_t byte) {
  bios::PortTable& ports = bios::Ports();
  const uint8_t number = PortNumber;
  const uint8_t ready = Port::Query(ports, number);
  if (!Port::ReadyAt(ready)) {
    Status = ready;
    return false;
  }
  Status = Port::Write(ports, number, byte);
  return !Port::FailedAt(Status);
}

[[gnu::always_inline]] inline bool TPrintPort::Offer(uint8_t byte) {
  return serial_ ? OfferAs<TSerialPort>(byte) : OfferAs<TParallelPort>(byte);
}

// The serial port the mouse driver reports for a serial mouse (0 COM1,
// 1 COM2), or 255.
uint8_t MousePort();
