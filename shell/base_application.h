// The lower layer of the program object: the program directory, the desktop
// file, the screen mode and the numbering of report windows. The trade-tax
// program builds on it (TTradeTaxApp).
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/program.h"

// The stream types whose windows take part in the numbering.
inline constexpr uint16_t kReportWindowTypeId = 1301;
inline constexpr uint16_t kEditWindowTypeId = 74;

class TBaseApplication : public TApplication {
 public:
  explicit TBaseApplication(term::Terminal& terminal);
  ~TBaseApplication() override;

  // The framework's start, then the program directory; cmScreenMode starts
  // disabled.
  void Init() override;
  // cmQuit: the quit check; then the framework; then cmScreenMode,
  // cmPrinterAssign and cmPrintJobs.
  void HandleEvent(TEvent& event) override;

  // Reads BaseName.DSK from the current directory. True when it held a
  // valid desktop, which then replaces the current one; otherwise cmAbout is
  // queued and the desktop stays.
  bool LoadDesktop();
  // Writes the desktop to BaseName.DSK, replacing the old file only when
  // the new one is complete; failures are not reported.
  void SaveDesktop();
  // 25 lines <-> 43/50 lines; frame corners are rounded from then on.
  void ToggleScreenMode();
  // The smallest N >= 1 that no report window (and no visible editor
  // window) on the desktop has as its number.
  int NextWindowNumber();

  // Directory of the program file as a host path ending with "/".
  std::string ProgramDir;
  std::string BaseName;
  int32_t LastMemAvail = 0;

  // The one application object, from construction to destruction.
  static TBaseApplication* app;

 protected:
  // Where the program's files are: the directory of the running executable.
  // Whatever the program file is called, this is the right directory.
  virtual std::string FindProgramDir();
  // What the printing code will provide; until it exists nothing prints.
  virtual bool SpoolerIdle() { return true; }
  virtual void ShowPrintJobs() {}
  virtual void ExecPrinterAssign() {}

 private:
  // True when the quit may go on.
  bool QuitCheck();
};
