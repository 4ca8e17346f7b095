/*
 * Connects the parallel and serial ports of a DOS program to sinks on the host and answers its
 * BIOS calls from what those sinks report. The bindings come from PORTS.INI, each parsed into a
 * sink that the table then owns. A printer or serial call passes a BIOS port number, which is
 * turned into a table index; the sink is polled or written, and its SinkState becomes a status
 * byte or word. The job calls take the table index directly. One table serves the program: g_ports
 * owns it and detail::programPorts points to it, so the two must change together.
 */
#include "platform/bios/port_table.h"

#include <fstream>
#include <vector>

#include "platform/bios/pdf_sink.h"
#include "platform/dos/host_names.h"
#include "platform/dos/program_info.h"

namespace bios {

namespace {

// The result points into the caller's text. A carriage return is cut only at the end, where a line
// with DOS line ends leaves one.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// The position in kNames is the table index, so the order must agree with kLpt1 to kCom2. Case
// does not matter but the length must match: "lpt2" gives 1, "LPT2:" gives -1.
int PortIndexOfName(std::string_view name) {
  static constexpr std::string_view kNames[kPortCount] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2"};
  for (int i = 0; i < kPortCount; ++i) {
    if (name.size() != kNames[i].size()) continue;
    bool same = true;
    for (size_t k = 0; k < name.size(); ++k)
      if (dos::UpCaseName(name[k]) != kNames[i][k]) same = false;
    if (same) return i;
  }
  return -1;
}

uint8_t ParallelStatusOf(SinkState s) { return PortTable::ParallelStatus(s); }

// After a write. A byte taken reads as selected and busy ("Druck läuft").
// A byte that did not fit must be offered again: the spooler sends a byte
// again only when I/O error or out of paper is set, so a busy sink answers
// with a time-out and an I/O error instead of the plain time-out a BIOS gave
// after waiting (which would lose the byte).
uint8_t ParallelWriteStatusOf(SinkState s) {
  switch (s) {
    case SinkState::Ready: return kPrnSelected;
    case SinkState::Busy: return kPrnSelected | kPrnIoError | kPrnTimeOut;
    // Each remaining state sets I/O error or out of paper, so the refused byte is offered again.
    default: return ParallelStatusOf(s);
  }
}

// A parallel port the BIOS does not have leaves the function number in AH.
constexpr uint8_t kNoPrinterStatus = 2;
constexpr uint8_t kNoPrinterWrite = 0;

}  // namespace

// The text of the running-jobs window depends on the exact value: 90h
// "ON-LINE", 10h "Druck läuft", C8h "Ausgeschaltet", 30h "Keine Verbindung",
// 38h "Kein Papier". A failed job is an I/O error of a printer that is
// there and answers.
uint8_t PortTable::ParallelStatus(SinkState s) {
  switch (s) {
    case SinkState::Ready: return kPrnNotBusy | kPrnSelected;
    case SinkState::Busy: return kPrnSelected;
    case SinkState::Off: return kPrnNotBusy | kPrnAcknowledge | kPrnIoError;
    case SinkState::Missing: return kPrnOutOfPaper | kPrnSelected;
    case SinkState::Full: return kPrnOutOfPaper | kPrnSelected | kPrnIoError;
    // 40h + 10h + 08h = 58h, which differs from all the values listed above.
    case SinkState::Failed: return kPrnAcknowledge | kPrnSelected | kPrnIoError;
  }
  return 0;
}

// Returns null for an unknown kind or an empty argument. The prefixes are case-sensitive. Relative
// file and pdf paths start at programDir; a device path is used as written.
std::unique_ptr<PortSink> PortTable::ParseSink(std::string_view binding,
                                               const std::string& programDir) {
  binding = Trim(binding);
  if (StartsWith(binding, "file:")) {
    const std::string path(Trim(binding.substr(5)));
    if (path.empty()) return nullptr;
    return std::make_unique<FileSink>(path.front() == '/' ? path : dos::JoinHost(programDir, path));
  }
  if (StartsWith(binding, "pdf:")) {
    const std::string dir(Trim(binding.substr(4)));
    if (dir.empty()) return nullptr;
    return std::make_unique<PdfSink>(dir.front() == '/' ? dir : dos::JoinHost(programDir, dir));
  }
  if (StartsWith(binding, "device:")) {
    const std::string path(Trim(binding.substr(7)));
    if (path.empty()) return nullptr;
    return std::make_unique<DeviceSink>(path);
  }
  if (StartsWith(binding, "command:")) {
    std::vector<std::string> argv;
    std::string_view rest = binding.substr(8);
    while (!rest.empty()) {
      const size_t start = rest.find_first_not_of(" \t");
      if (start == std::string_view::npos) break;
      rest.remove_prefix(start);
      // The last word has no blank after it; the minimum turns npos into the end of the text.
      // There is no quoting: "command:lp -s" gives "lp" and "-s", and an argument cannot contain a
      // blank.
      const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
      argv.emplace_back(rest.substr(0, end));
      rest.remove_prefix(end);
    }
    if (argv.empty()) return nullptr;
    return std::make_unique<CommandSink>(std::move(argv));
  }
  return nullptr;
}

std::unique_ptr<PortTable> PortTable::Load(const std::string& programDir) {
  auto table = std::make_unique<PortTable>();
  const auto ini = dos::LookupExisting(programDir, "PORTS.INI");
  std::ifstream in;
  if (ini) in.open(*ini);
  if (!in.is_open()) {
    // Without a readable PORTS.INI only LPT1 exists. A file that is there but binds nothing leaves
    // no ports at all.
    table->Bind(kLpt1, std::make_unique<FileSink>(dos::FindExisting(programDir, "LPT1.PRN")));
    return table;
  }
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view s = Trim(line);
    if (s.empty() || s.front() == ';' || s.front() == '#') continue;
    const size_t eq = s.find('=');
    if (eq == std::string_view::npos) continue;
    const int index = PortIndexOfName(Trim(s.substr(0, eq)));
    if (index < 0) continue;
    // A later line for the same port replaces the earlier one, and a binding that does not parse
    // leaves the port unbound.
    table->Bind(index, ParseSink(s.substr(eq + 1), programDir));
  }
  return table;
}

// The sink bound before is destroyed here, which for a file makes a last attempt to write its
// collected bytes and for a command ends its process.
void PortTable::Bind(int portIndex, std::unique_ptr<PortSink> sink) {
  if (portIndex >= 0 && portIndex < kPortCount) sinks_[portIndex] = std::move(sink);
}

PortSink* PortTable::Sink(int portIndex) const {
  return portIndex >= 0 && portIndex < kPortCount ? sinks_[portIndex].get() : nullptr;
}

// The highest bound port counts, not the number of bound ones: with only LPT2 bound the answer is
// 2, and LPT1 answers as a port the BIOS does not have.
int PortTable::ParallelCount() const {
  for (int i = kLpt3; i >= kLpt1; --i)
    if (sinks_[i]) return i - kLpt1 + 1;
  return 0;
}

int PortTable::SerialCount() const {
  for (int i = kCom2; i >= kCom1; --i)
    if (sinks_[i]) return i - kCom1 + 1;
  return 0;
}

uint8_t PortTable::AskPrinterStatus(uint16_t port) {
  // The check comes before the addition because port 3 would otherwise reach COM1. Poll is more
  // than a query: it may open the device or hand on collected bytes.
  PortSink* sink = port <= 2 ? Sink(kLpt1 + port) : nullptr;
  return sink ? ParallelStatusOf(sink->Poll()) : kNoPrinterStatus;
}

uint8_t PortTable::AskPrinterWrite(uint16_t port, uint8_t byte) {
  PortSink* sink = port <= 2 ? Sink(kLpt1 + port) : nullptr;
  return sink ? ParallelWriteStatusOf(sink->Write(byte)) : kNoPrinterWrite;
}

void PortTable::SerialInit(uint16_t port, uint8_t param) {
  if (PortSink* sink = port <= 1 ? Sink(kCom1 + port) : nullptr) sink->ConfigureSerial(param);
}

// Line status is in the high byte, modem status in the low one. A port without a sink gives 0,
// while a sink in trouble gives a time-out.
uint16_t PortTable::AskSerialStatus(uint16_t port) {
  PortSink* sink = port <= 1 ? Sink(kCom1 + port) : nullptr;
  if (!sink) return 0;
  switch (sink->Poll()) {
    case SinkState::Ready:
      return kSerialReady;
    case SinkState::Busy:  // the other side holds clear-to-send back
      return kModemDataSetReady;
    default:
      return uint16_t(kLineTimeOut << 8);
  }
}

uint8_t PortTable::AskSerialSend(uint16_t port, uint8_t byte) {
  PortSink* sink = port <= 1 ? Sink(kCom1 + port) : nullptr;
  if (!sink) return kLineTimeOut;
  // Exactly "transmit holding register empty" reads as "Ok" in the window.
  return sink->Write(byte) == SinkState::Ready ? kLineTransmitEmpty : kLineTimeOut;
}

void PortTable::BeginJob(int portIndex, std::string_view title) {
  if (PortSink* sink = Sink(portIndex)) sink->BeginJob(title);
}

void PortTable::EndJob(int portIndex) {
  if (PortSink* sink = Sink(portIndex)) sink->EndJob();
}

SinkState PortTable::JobState(int portIndex) {
  PortSink* sink = Sink(portIndex);
  // A port without a sink has nothing outstanding, so a caller waiting for the job is not held up.
  return sink ? sink->JobState() : SinkState::Ready;
}

void PortTable::AbortJob(int portIndex) {
  if (PortSink* sink = Sink(portIndex)) sink->AbortJob();
}

namespace {
std::unique_ptr<PortTable> g_ports;
}

PortTable& detail::LoadProgramPorts() {
  // PORTS.INI is read only when no table is held, so one put in place by InstallPorts is kept.
  if (!g_ports) g_ports = PortTable::Load(dos::ProgramDir());
  programPorts = g_ports.get();
  return *g_ports;
}

void InstallPorts(std::unique_ptr<PortTable> ports) {
  // This destroys the old table with its sinks; pointers obtained from it must not be used
  // afterwards.
  g_ports = std::move(ports);
  detail::programPorts = g_ports.get();
}

void SerialInit(uint16_t port, uint8_t param) { Ports().SerialInit(port, param); }
void BeginJob(int portIndex, std::string_view title) { Ports().BeginJob(portIndex, title); }
void EndJob(int portIndex) { Ports().EndJob(portIndex); }

const char* SinkTrouble(int portIndex) {
  const PortSink* sink = Ports().Sink(portIndex);
  return sink ? sink->Trouble() : nullptr;
}

uint16_t EquipmentList() {
  const PortTable& ports = Ports();
  // Printers go in bits 14-15, serial ports from bit 9: LPT1 and COM2 bound give 4000h + 0400h =
  // 4400h.
  return static_cast<uint16_t>((ports.ParallelCount() << 14) | (ports.SerialCount() << 9));
}

}  // namespace bios
