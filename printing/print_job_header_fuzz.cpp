// Arbitrary bytes handed to the spooler as print jobs: whatever the header
// says, a job is queued or dropped, prints each of its data bytes once per
// copy, and leaves the spooler idle with every port's lines readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "printing/print_jobs_dialog.h"
#include "printing/spooler_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static spooler_test::FakePorts* ports =
      new spooler_test::FakePorts{bios::kLpt1, bios::kLpt2, bios::kLpt3, bios::kCom1, bios::kCom2};
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Copies above a few would only make the run slow.
  std::string job = bytes;
  if (job.size() >= 6) job[4] = static_cast<char>(static_cast<uint8_t>(job[4]) % 4), job[5] = 0;
  // The fake printers keep what they took; each input starts them empty, so
  // a long run does not pile up every byte it ever printed.
  ports->log.clear();
  for (int p = 0; p < bios::kPortCount; ++p) ports->sinks[p]->got.clear();

  const bool queued = SubmitJob(std::make_unique<TMemoryStream>(job));
  for (int p = 0; p < bios::kPortCount; ++p) (void)JobLines(ports->Port(p));
  ports->PumpUntilIdle(1 << 20);
  if (!SpoolerIdle()) std::abort();

  size_t printed = 0;
  for (int p = 0; p < bios::kPortCount; ++p) printed += ports->sinks[p]->got.size();
  if (!queued && printed != 0) std::abort();
  if (queued) {
    const size_t copies = static_cast<uint8_t>(job[4]);
    if (printed != copies * (job.size() - kJobHeaderSize)) std::abort();
  }
  return 0;
}
