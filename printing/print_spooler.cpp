#include "printing/print_spooler.h"

// Placeholder bodies; the spooler proper follows.
TPrintPort::TPrintPort(uint8_t mask, uint8_t number) : Mask(mask), PortNumber(number) {}
TPrintPort::~TPrintPort() = default;
int TPrintPort::PortIndex() const { return 0; }
std::unique_ptr<TPrintJobHeader> TPrintPort::HeaderOf(int) const { return nullptr; }
TParallelPort::TParallelPort(uint8_t number) : TPrintPort(uint8_t(1u << number), number) {}
bool TParallelPort::Failed() { return false; }
bool TParallelPort::Ready() { return false; }
void TParallelPort::Send(uint8_t) {}
void TParallelPort::UpdateStatusText() {}
TSerialPort::TSerialPort(uint8_t number, uint8_t initParam)
    : TPrintPort(uint8_t(8u << number), number), InitParam(initParam), MouseHere(false) {}
bool TSerialPort::Failed() { return false; }
bool TSerialPort::Ready() { return false; }
void TSerialPort::Send(uint8_t) {}
void TSerialPort::UpdateStatusText() {}
TPrintSpooler::TPrintSpooler() = default;
TPrintSpooler::~TPrintSpooler() = default;
TPrintPort* TPrintSpooler::Port(int index) const {
  return index >= 0 && index < kPortCount ? Ports[index].get() : nullptr;
}
bool TPrintSpooler::SubmitJob(std::unique_ptr<TMemoryStream>) { return false; }
void TPrintSpooler::PumpAll() {}
void CreateSpooler() { Spooler = std::make_unique<TPrintSpooler>(); }
void DisposeSpooler() { Spooler.reset(); }
bool SubmitJob(std::unique_ptr<TMemoryStream> job) {
  return Spooler && Spooler->SubmitJob(std::move(job));
}
bool SpoolerIdle() { return PortsBusy == 0; }
void SpoolerIdleWork() {}
bool QueueJob(TPrintPort&, std::unique_ptr<TMemoryStream>) { return false; }
void StartNextJob(TPrintPort&) {}
void PumpPort(TPrintPort&) {}
void ClearPort(TPrintPort&) {}
void DeleteJob(TPrintPort&, int) {}
void RushJob(TPrintPort&, int) {}
uint8_t MousePort() { return 255; }
