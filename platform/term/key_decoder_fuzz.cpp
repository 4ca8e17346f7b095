// Arbitrary bytes, cut into reads at arbitrary times: the decoder must never
// crash, never hold bytes back for ever, and give only well-formed events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/term/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  term::KeyDecoder d;
  int64_t now = 0;
  size_t i = 0;
  auto check = [](const term::InputEvent& e) {
    if (e.kind == term::InputKind::None || e.kind == term::InputKind::Resize) std::abort();
    if (e.x < 0 || e.y < 0) std::abort();
    if (e.kind == term::InputKind::Key && e.keyCode == 0) std::abort();
  };
  while (i < size) {
    // First byte of each chunk: its length and the pause before it.
    const size_t len = data[i] & 0x0F;
    now += data[i] >> 4;
    ++i;
    const size_t n = len < size - i ? len : size - i;
    d.Feed(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
    i += n;
    term::InputEvent e;
    while (d.Next(e, now)) check(e);
  }
  now += term::KeyDecoder::kEscTimeoutMs;
  term::InputEvent e;
  while (d.Next(e, now)) check(e);
  if (d.TimeoutMs(now) != -1) std::abort();
  return 0;
}
