// The printer and serial ports (interrupts 17h and 14h) and the equipment
// list (interrupt 11h). PORTS.INI in the program directory binds each of
// LPT1..LPT3, COM1, COM2 to a sink:
//
//   LPT1=file:/var/spool/tarvo/lpt1.prn     bytes appended to a file
//   LPT2=device:/dev/usb/lp0                a character device
//   COM1=device:/dev/ttyUSB0                a serial line (set up by SerialInit)
//   LPT3=command:lp -d raw -o raw           each job on a command's standard input
//   LPT2=pdf:PDF                            each job a PDF file in a directory
//
// Without the file LPT1 appends to LPT1.PRN in the program directory and no
// other port exists. The status bytes keep their BIOS meaning.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bios/port_sink.h"

namespace bios {

// The port order of the print job header.
inline constexpr int kLpt1 = 0;
inline constexpr int kLpt2 = 1;
inline constexpr int kLpt3 = 2;
inline constexpr int kCom1 = 3;
inline constexpr int kCom2 = 4;
inline constexpr int kPortCount = 5;

// Parallel status bits (AH of interrupt 17h).
inline constexpr uint8_t kPrnTimeOut = 0x01;
inline constexpr uint8_t kPrnIoError = 0x08;
inline constexpr uint8_t kPrnSelected = 0x10;
inline constexpr uint8_t kPrnOutOfPaper = 0x20;
inline constexpr uint8_t kPrnAcknowledge = 0x40;
inline constexpr uint8_t kPrnNotBusy = 0x80;

// Serial line status (AH) and modem status (AL) bits of interrupt 14h.
inline constexpr uint8_t kLineTransmitEmpty = 0x20;
inline constexpr uint8_t kLineShiftEmpty = 0x40;
inline constexpr uint8_t kLineTimeOut = 0x80;
inline constexpr uint8_t kModemClearToSend = 0x10;
inline constexpr uint8_t kModemDataSetReady = 0x20;

class PortTable {
 public:
  // No port bound.
  PortTable() = default;
  // The ports as PORTS.INI in programDir binds them, or the default LPT1.
  static std::unique_ptr<PortTable> Load(const std::string& programDir);
  // One binding ("file:...", "device:...", "command:...", "pdf:..."); relative
  // file and directory paths are taken from programDir. Null for anything
  // else.
  static std::unique_ptr<PortSink> ParseSink(std::string_view binding,
                                             const std::string& programDir);

  void Bind(int portIndex, std::unique_ptr<PortSink> sink);
  PortSink* Sink(int portIndex) const;

  // As many ports as reach up to the highest one bound, so that a bound
  // port is always within the count.
  int ParallelCount() const;
  int SerialCount() const;

  // Interrupt 17h functions 2 and 0 for LPT1..LPT3 (port 0..2).
  uint8_t PrinterStatus(uint16_t port) {
    const PortSink* sink = port <= 2 ? sinks_[kLpt1 + port].get() : nullptr;
    return sink && sink->HasRoom() ? kPrnNotBusy | kPrnSelected : AskPrinterStatus(port);
  }
  uint8_t PrinterWrite(uint16_t port, uint8_t byte) {
    PortSink* sink = port <= 2 ? sinks_[kLpt1 + port].get() : nullptr;
    if (!sink || !sink->HasRoom()) return AskPrinterWrite(port, byte);
    sink->Put(byte);
    return kPrnSelected;
  }
  // Interrupt 14h functions 0, 3 (AH line status, AL modem status) and 1
  // (the line status) for COM1, COM2 (port 0, 1).
  void SerialInit(uint16_t port, uint8_t param);
  uint16_t SerialStatus(uint16_t port) {
    const PortSink* sink = port <= 1 ? sinks_[kCom1 + port].get() : nullptr;
    return sink && sink->HasRoom() ? kSerialReady : AskSerialStatus(port);
  }
  uint8_t SerialSend(uint16_t port, uint8_t byte) {
    PortSink* sink = port <= 1 ? sinks_[kCom1 + port].get() : nullptr;
    if (!sink || !sink->HasRoom()) return AskSerialSend(port, byte);
    sink->Put(byte);
    return kLineTransmitEmpty;
  }

  // The spooler starts a job (title in code page 437) on the port.
  void BeginJob(int portIndex, std::string_view title);
  // The spooler has sent the last byte of a job to the port.
  void EndJob(int portIndex);
  // After EndJob: whether the printer has the whole job (Ready), is still at
  // it (Busy) or why not; Ready for a port without a sink.
  SinkState JobState(int portIndex);
  // The job the port is printing is cut short.
  void AbortJob(int portIndex);
  // The parallel status byte that reads as the sink state.
  static uint8_t ParallelStatus(SinkState s);

 private:
  static constexpr uint16_t kSerialReady = uint16_t((kLineTransmitEmpty | kLineShiftEmpty) << 8) |
                                           (kModemClearToSend | kModemDataSetReady);
  // The services for a sink without room: it is asked.
  uint8_t AskPrinterStatus(uint16_t port);
  uint8_t AskPrinterWrite(uint16_t port, uint8_t byte);
  uint16_t AskSerialStatus(uint16_t port);
  uint8_t AskSerialSend(uint16_t port, uint8_t byte);

  std::array<std::unique_ptr<PortSink>, kPortCount> sinks_{};
};

namespace detail {
// The table Ports() answers with, nil until it is loaded or installed.
inline PortTable* programPorts = nullptr;
PortTable& LoadProgramPorts();
}  // namespace detail

// The program's ports, loaded from the program directory on first use.
inline PortTable& Ports() {
  return detail::programPorts ? *detail::programPorts : detail::LoadProgramPorts();
}
// Replaces them (tests, or a program that keeps its own table).
void InstallPorts(std::unique_ptr<PortTable> ports);

// The BIOS services on the program's ports.
inline uint8_t PrinterStatus(uint16_t port) { return Ports().PrinterStatus(port); }
inline uint8_t PrinterWrite(uint16_t port, uint8_t byte) {
  return Ports().PrinterWrite(port, byte);
}
void SerialInit(uint16_t port, uint8_t param);
inline uint16_t SerialStatus(uint16_t port) { return Ports().SerialStatus(port); }
inline uint8_t SerialSend(uint16_t port, uint8_t byte) { return Ports().SerialSend(port, byte); }
void BeginJob(int portIndex, std::string_view title);
void EndJob(int portIndex);
inline SinkState JobState(int portIndex) { return Ports().JobState(portIndex); }
inline void AbortJob(int portIndex) { Ports().AbortJob(portIndex); }
// What the port's sink says about why it cannot print, or nil.
const char* SinkTrouble(int portIndex);

// The equipment word of interrupt 11h: parallel ports in bits 14-15, serial
// ports in bits 9-11.
uint16_t EquipmentList();

}  // namespace bios
