// Arbitrary bytes read as stream objects, as a resource file and as a
// string list: every reader must end in a status or a nil object.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/tv/collection.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/stream.h"
#include "platform/tv/string_list.h"

namespace {

// Stands for the program's fixed-size records: a counted string of at most
// 4 characters and a 32-bit count.
class TFuzzEntry : public TObject {
 public:
  TFuzzEntry() = default;
  explicit TFuzzEntry(TStream& s) : Text(s.ReadStr(4)), Count(s.ReadI32()) {}
  void Store(TStream& s) const {
    s.WriteStr(Text);
    s.WriteI32(Count);
  }
  std::string Text;
  int32_t Count = 0;
};

void Touch(TObject* obj) {
  if (auto* list = dynamic_cast<TStringList*>(obj)) {
    for (const TStrIndexRec& e : list->Index()) {
      list->Get(e.Key);
      list->Get(static_cast<uint16_t>(e.Key + e.Count - 1));
    }
  } else if (auto* c = dynamic_cast<TCollectionBase*>(obj)) {
    for (int i = 0; i < c->Count(); ++i) c->GetText(i);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterCollections();
    RegisterStringLists();
    RegisterType(MakeStreamRec<TFuzzEntry>(3200));
    return true;
  }();
  (void)registered;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  {
    TMemoryStream s(bytes);
    for (int i = 0; i < 8 && s.Status == stOk; ++i) {
      std::unique_ptr<TObject> obj = s.Get();
      Touch(obj.get());
      // What was read must be writable again.
      TMemoryStream out;
      if (obj && !dynamic_cast<TStringList*>(obj.get())) out.Put(obj.get());
    }
  }

  {
    TResourceFile rf(std::make_unique<TMemoryStream>(bytes));
    for (int i = 0; i < rf.Count() && i < 64; ++i) {
      std::unique_ptr<TObject> obj = rf.Get(rf.KeyAt(i));
      Touch(obj.get());
    }
    if (rf.Stream()->Status == stOk) {
      TFuzzEntry entry;
      rf.Put(&entry, rf.Count() > 0 ? rf.KeyAt(0) : std::string("K"));
      if (rf.Count() > 1) rf.Delete(rf.KeyAt(1));
      rf.SwitchTo(std::make_unique<TMemoryStream>(), true);
      rf.Flush();
      int count = rf.Count();
      std::string packed = static_cast<TMemoryStream*>(rf.Stream())->Bytes();
      TResourceFile reread(std::make_unique<TMemoryStream>(packed));
      if (rf.Stream()->Status == stOk && reread.Count() != count) __builtin_trap();
    }
  }

  {
    TMemoryStream s(bytes);
    TStringList list(s);
    Touch(&list);
  }
  return 0;
}
