/*
 * Hands out the bytes of a print job and turns a port's state into the German text shown for it.
 * Single bytes come through a window that FillWindow refills, blocks through OfferBlock; both work
 * from Sent, the count of bytes handed out, so they can alternate within a copy. The text is
 * chosen in a fixed order: failed job, trouble of the sink, then the port's own state.
 */
#include "printing/print_port.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "common/cp_literal.h"
#include "common/stream_error.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/port_table.h"

namespace {

// A port outside the BIOS table is a programming error; going on would
// print into a port that does not exist.
[[noreturn]] void PortNumberTooLarge(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

const std::string kJobFailedText = "Fehlgeschlagen";

}  // namespace

TPrintPort::TPrintPort(uint8_t mask, uint8_t number, bool serial)
    : Mask(mask), PortNumber(number), serial_(serial) {
  Queue.reserve(10);
}

uint8_t TPrintPort::FillWindow() {
  // The window is empty: the stream stands at the first byte not yet read.
  const int32_t unread = ToSend - Sent;
  // At least 1, since windowNext_ becomes 1 below and must not pass windowEnd_. With ToSend 1000,
  // the first fill reads 512 bytes and the next, at Sent 512, reads 488.
  const uint32_t count = unread < 1 ? 1 : unread > kWindowSize ? kWindowSize : unread;
  CurrentJob->Read(window_, count);
  windowEnd_ = static_cast<uint16_t>(count);
  windowNext_ = 1;
  return window_[0];
}

// With ToSend 1000, Sent and windowNext_ 100, windowEnd_ 512 and room for 600, 412 bytes come from
// the window and 188 from the stream; Sent becomes 700.
uint32_t TPrintPort::OfferBlock(bios::PortSink& sink) {
  const int32_t unread = ToSend - Sent;
  if (unread <= 0) return 0;
  const uint32_t count =
      static_cast<uint32_t>(std::min<size_t>(sink.RoomSize(), static_cast<uint32_t>(unread)));
  uint8_t* to = sink.Room();
  // Bytes read ahead come first, then the stream.
  const uint32_t ahead = std::min<uint32_t>(count, windowEnd_ - windowNext_);
  std::memcpy(to, window_ + windowNext_, ahead);
  windowNext_ = static_cast<uint16_t>(windowNext_ + ahead);
  if (count > ahead) CurrentJob->Read(to + ahead, count - ahead);
  sink.Took(count);
  Sent += static_cast<int32_t>(count);
  Status = serial_ ? bios::kLineTransmitEmpty : bios::kPrnSelected;
  return count;
}

void TPrintPort::ShowJobState(bios::SinkState state) {
  const bool failed = state == bios::SinkState::Failed;
  if (failed != JobFailed) ShownStatus = 255;  // the text changes with the same byte
  JobFailed = failed;
  if (!serial_) {
    Status = bios::PortTable::ParallelStatus(state);
  } else {
    const bool going = state == bios::SinkState::Busy || state == bios::SinkState::Ready;
    Status = going ? bios::kLineTransmitEmpty : 0;
  }
}

TPrintPort::~TPrintPort() = default;

void TPrintPort::SetStatusText(std::string text) {
  // Must come before the move, which leaves text with no dependable value.
  StatusParams.assign(1, TFormatParam(text));
  StatusText = std::move(text);
}

bool TPrintPort::ShowSinkTrouble() {
  const char* trouble = bios::SinkTrouble(PortIndex());
  // Stored even when null: TroubleChanged compares pointers, and so also notices that trouble has
  // ended.
  shownTrouble_ = trouble;
  if (trouble) SetStatusText(trouble);
  return trouble != nullptr;
}

int TPrintPort::PortIndex() const { return std::countr_zero(static_cast<unsigned>(Mask)); }

std::unique_ptr<TPrintJobHeader> TPrintPort::HeaderOf(int index) const {
  if (index < 0 || index >= static_cast<int>(Queue.size())) return nullptr;
  TMemoryStream& job = *Queue[index];
  const int32_t pos = job.GetPos();
  std::unique_ptr<TPrintJobHeader> header;
  {
    TStreamErrorsOff off;
    job.Seek(0);
    header = job.GetAs<TPrintJobHeader>();
  }
  // Job 0 may be printing, and its next FillWindow reads on from here.
  job.Seek(pos);
  return header;
}

// The base is built before the range check runs, so the number is masked to keep the shift within
// eight bits.
TParallelPort::TParallelPort(uint8_t number)
    : TPrintPort(static_cast<uint8_t>(1u << (number & 7)), number, false) {
  if (number > 2) PortNumberTooLarge("Nummer für parallelen Ausgang zu groß!"_cp);
}

void TParallelPort::UpdateStatusText() {
  if (JobFailed) {
    SetStatusText(kJobFailedText);
    return;
  }
  if (ShowSinkTrouble()) return;
  // The whole byte must match; of the values listed, only 0x10 and 0x90 pass ReadyAt.
  switch (Status) {
    case 0x10: SetStatusText("Druck läuft"_cp); break;
    case 0x90: SetStatusText("ON-LINE"); break;
    case 0x18: SetStatusText("OFF-LINE"); break;
    case 0x80:
    case 0xC8: SetStatusText("Ausgeschaltet"); break;
    case 0x30:
    case 0xB0: SetStatusText("Keine Verbindung"); break;
    case 0x38: SetStatusText("Kein Papier"); break;
    case 0x02: SetStatusText("Nicht vorhanden"); break;
    default: SetStatusText(" "); break;
  }
}

// The serial bits follow the three parallel ones: number 1 gives 16, which PortIndex turns into 4.
TSerialPort::TSerialPort(uint8_t number, uint8_t initParam)
    : TPrintPort(static_cast<uint8_t>(8u << (number & 3)), number, true),
      InitParam(initParam),
      MouseHere(MousePort() == number) {
  if (number > 1) PortNumberTooLarge("Nummer für seriellen Ausgang zu groß!"_cp);
}

void TSerialPort::UpdateStatusText() {
  if (JobFailed) {
    SetStatusText(kJobFailedText);
    return;
  }
  if (ShowSinkTrouble()) return;
  if (MouseHere)
    SetStatusText("Maus");
  else if (Status == 0)
    SetStatusText("Keine Verbindung");
  else if (Status == bios::kLineTransmitEmpty)
    SetStatusText("Ok");
  else
    SetStatusText(std::to_string(Status));
}

// On a PC, COM1 uses interrupt 4 and COM2 interrupt 3. 255 equals no valid port number, so
// MouseHere is then false.
uint8_t MousePort() {
  const bios::MouseInformation info = bios::ReadMouseInformation();
  if (info.type != 2) return 255;
  if (info.interrupt == 4) return 0;
  if (info.interrupt == 3) return 1;
  return 255;
}
