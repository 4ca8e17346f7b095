// The trade-tax program.
#include <unistd.h>

#include <string>

#include "common/console_text.h"
#include "common/instance_lock.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/video_bios.h"
#include "platform/dos/program_info.h"
#include "platform/term/terminal.h"
#include "shell/stale_temp_files.h"
#include "shell/trade_tax_app.h"

namespace {

int Fail(const std::string& message) {
  // ConsoleSafe is applied to the message alone, so the CR LF added after it stays a line end. The
  // 1 returned below becomes the exit status.
  const std::string line = "Error: " + ConsoleSafe(message) + "\r\n";
  (void)!::write(STDOUT_FILENO, line.data(), line.size());
  return 1;
}

}  // namespace

int main() {
  bios::InitFreeMemory();
  const std::string programDir = dos::ProgramDir();
  // Two programs on one directory would interleave their writes to the
  // settings, the company data and the multiplier file.
  TInstanceLock lock;
  if (!lock.Acquire(programDir)) {
    return Fail("Program directory already in use by another tarvopg (" + programDir + ")");
  }
  // This waits for the lock, so that temporary files still in use by another tarvopg on the same
  // directory are not removed.
  RemoveStaleTempFiles(programDir);
  std::unique_ptr<term::Terminal> terminal = term::OpenTerminal();
  if (!terminal) return Fail("Not a terminal");
  bios::SetVideoAdapter(bios::AdapterForTerminal(terminal->HasColour()));
  bios::SetBeepHook([t = terminal.get()] { t->Bell(); });
  TProgram::freeMemory = bios::FreeMemory;
  {
    // The block ends the app's life before that of the terminal it refers to; the lock, declared
    // first, is released last of the three.
    TTradeTaxApp app(*terminal);
    app.Init();
    app.Run();
    app.Done();
  }
  return 0;
}
