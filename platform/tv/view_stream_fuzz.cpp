// Arbitrary bytes read as a stored desktop: every reader must end in a
// status or a whole object, and whatever was read must store again into
// bytes that read back to the same object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/collection.h"
#include "platform/tv/stream.h"
#include "platform/tv/stream_registration.h"
#include "platform/tv/view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterViews();
    RegisterDialogs();
    RegisterApp();
    RegisterMenus();
    RegisterValidators();
    RegisterCollections();
    return true;
  }();
  (void)registered;

  TMemoryStream in(std::string_view(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<TObject> obj = in.Get();
  if (!obj || !dynamic_cast<TView*>(obj.get())) return 0;

  TMemoryStream once;
  once.Put(obj.get());
  if (once.Status != stOk) return 0;  // e.g. a list box showing no list of a stored kind
  const std::string first = once.Bytes();
  TMemoryStream again(first);
  std::unique_ptr<TObject> reread = again.Get();
  if (!reread) __builtin_trap();
  TMemoryStream twice;
  twice.Put(reread.get());
  if (twice.Bytes() != first) __builtin_trap();
  return 0;
}
