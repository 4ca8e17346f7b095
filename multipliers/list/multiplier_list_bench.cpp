// The multiplier list of about every German municipality (11,000 entries,
// some 185 pages) built for the screen in both orders, and what one redraw
// of its window costs on the buffer.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/store_hooks.h"
#include "multipliers/elapsed_for_bench.h"
#include "multipliers/list/multiplier_list.h"
#include "multipliers/multiplier_store.h"
#include "multipliers/municipalities_for_bench.h"
#include "platform/term/headless_terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/program.h"
#include "platform/tv/resource_file.h"
#include "reports/report_test_support.h"
#include "reports/report_view.h"
#include "reports/report_window.h"
#include "settings/settings_file.h"

namespace {

using bench_store::kMunicipalities;

// The best of a few builds, so that a busy machine does not count.
double BuildMs(uint16_t order, int& pages) {
  MultiplierListOptionsBlock.SetListOrder(order);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto t = std::chrono::steady_clock::now();
    auto list = TMultiplierList::Init(rdScreen);
    const double ms = MsSince(t);
    if (!list) return -1;
    pages = list->PageNumber;
    if (ms < best) best = ms;
  }
  return best;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "tarvo-multiplier-list-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  store_hooks::ProgramDir = dir.string() + "/";
  store_hooks::Text = [](int key) { return key == 670 ? std::string("Hebes\x84tze") : std::string(); };
  RegisterMultiplierEntry();
  bench_store::WriteMunicipalities(/*refCounts=*/true);
  if (!OpenMultiplierStore()) return 1;

  int pages = 0;
  const double byName = BuildMs(0, pages);
  std::printf("list of %d by name, screen:       %7.1f ms, %d pages\n", kMunicipalities, byName,
              pages);
  const double byMultiplier = BuildMs(1, pages);
  std::printf("list of %d by multiplier, screen: %7.1f ms, %d pages\n", kMunicipalities,
              byMultiplier, pages);

  // One redraw of a full-screen window on that list, far down.
  term::HeadlessTerminal terminal{80, 25};
  TApplication app(terminal);
  app.Init();
  report_test::CountingBuffers counting;
  MultiplierListOptionsBlock.SetListOrder(0);
  auto window = TReportWindow::Init(TProgram::deskTop->GetExtent(), 1, TMultiplierList::Init(rdScreen));
  if (!window) return 1;
  TReportView* view = window->View();
  view->ScrollTo(0, 9000);
  report_test::CountingBuffers::last->seeks = 0;
  report_test::CountingBuffers::last->reads = 0;
  const auto t = std::chrono::steady_clock::now();
  view->Draw();
  std::printf("one redraw of %d rows:              %7.3f ms, %d seek(s), %d reads\n",
              view->size.y, MsSince(t), report_test::CountingBuffers::last->seeks,
              report_test::CountingBuffers::last->reads);

  CloseMultiplierStore();
  fs::remove_all(dir);
  return 0;
}
