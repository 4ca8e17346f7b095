// Arbitrary bytes read as a report window from a desktop file: reading
// ends in a status or a whole window whose report was built afresh, drawing
// it stays inside its records, and what was read stores again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/tv/stream.h"
#include "platform/tv/stream_registration.h"
#include "reports/report_test_support.h"
#include "reports/report_view.h"
#include "reports/report_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterViews();
    report_test::RegisterLinesReport();
    report_test::body = report_test::Lines(70);
    return true;
  }();
  (void)registered;

  TMemoryStream in(std::string_view(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<TObject> obj = in.Get();
  if (!obj) return 0;
  TReportView* view = nullptr;
  if (auto* w = dynamic_cast<TReportWindow*>(obj.get())) view = w->View();
  if (!view) view = dynamic_cast<TReportView*>(obj.get());
  if (auto* r = dynamic_cast<TReport*>(obj.get())) {
    if (r->Buffer->GetSize() != int32_t{r->LineCount} * r->Width) __builtin_trap();
    r->SeekLine(r->LineCount > 0 ? r->LineCount - 1 : 0);
    if (r->LineCount > 0 && r->ReadLine().size() != r->Width) __builtin_trap();
  }
  if (view) view->Draw();

  TMemoryStream out;
  out.Put(obj.get());
  return 0;
}
