// The installer, run as ./install from the distribution directory.
#include <unistd.h>

#include <string>

#include "install/install_app.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/video_bios.h"
#include "platform/dos/program_info.h"
#include "platform/term/terminal.h"

// Terminal set-up comes before the app is built, and the bell hook keeps a bare pointer to the
// terminal, which main owns until it returns.
int main() {
  bios::InitFreeMemory();
  std::unique_ptr<term::Terminal> terminal = term::OpenTerminal();
  if (!terminal) {
    const std::string line = "Error: Not a terminal\r\n";
    (void)!::write(STDOUT_FILENO, line.data(), line.size());
    return kInstallNotCompleted;
  }
  bios::SetVideoAdapter(bios::AdapterForTerminal(terminal->HasColour()));
  bios::SetBeepHook([t = terminal.get()] { t->Bell(); });
  TProgram::freeMemory = bios::FreeMemory;
  // Declared outside the block so that the result survives the app, which is destroyed at the
  // closing brace while its terminal still exists.
  int code;
  {
    TInstallApp app(*terminal, dos::ProgramDir());
    app.Init();
    app.Run();
    code = app.ExitCode();
  }
  return code;
}
