// Arbitrary printer bytes onto PDF pages: whatever the control sequences,
// the document is finished, starts as a PDF does, and has no more pages
// than the bytes could fill (each page needs a byte that put something on
// it or moved the paper).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pdf/text_pdf.h"

namespace {

class Collect : public pdf::ByteOutput {
 public:
  void Take(const uint8_t* data, size_t size) override {
    if (bytes.size() < 8) bytes.append(reinterpret_cast<const char*>(data), std::min<size_t>(size, 8));
    total += size;
  }
  std::string bytes;
  size_t total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  Collect out;
  auto doc = pdf::TextPdf::Create(out, "Fuzz");
  if (!doc) return 0;  // no font on this machine
  // In two pieces, as the port hands over its blocks.
  doc->Feed(data, size / 2);
  doc->Feed(data + size / 2, size - size / 2);
  if (!doc->Finish()) std::abort();
  if (out.bytes.compare(0, 5, "%PDF-") != 0) std::abort();
  if (static_cast<size_t>(doc->Pages()) > size) std::abort();
  return 0;
}
