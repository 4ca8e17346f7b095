// One output port of the spooler with its queue of print jobs: three
// parallel ports (interrupt 17h) and two serial ports (interrupt 14h). The
// port owns its jobs; the first one is the job being printed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

 protected:
  TPrintPort(uint8_t mask, uint8_t number);
  void SetStatusText(std::string text);
};

class TParallelPort : public TPrintPort {
 public:
  // Number 0 to 2; any other number is a fault of the caller and stops
  // the program.
  explicit TParallelPort(uint8_t number);
  bool Failed() override;
  bool Ready() override;
  void Send(uint8_t byte) override;
  void UpdateStatusText() override;
};

class TSerialPort : public TPrintPort {
 public:
  // Number 0 or 1; any other number is a fault of the caller and stops the
  // program.
  TSerialPort(uint8_t number, uint8_t initParam);
  bool Failed() override;
  bool Ready() override;
  void Send(uint8_t byte) override;
  void UpdateStatusText() override;

  // The BIOS initialisation byte; the spooler uses 3 (110 baud, no parity,
  // one stop bit, eight data bits).
  uint8_t InitParam;
  // The serial mouse is on this port.
  bool MouseHere;
};

// The serial port the mouse driver reports for a serial mouse (0 COM1,
// 1 COM2), or 255.
uint8_t MousePort();
