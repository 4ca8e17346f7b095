// The trade-tax program object: starts the system in a fixed order, builds
// the menu bar and the status line, hands menu commands to the code that
// serves them, runs the idle work and shuts the system down in a fixed
// order.
//
//   TTradeTaxApp app(terminal);
//   if (app.Start()) app.Run();
//   app.Done();
#pragma once

#include <memory>
#include <string>

#include "companies/company_commands.h"
#include "shell/base_application.h"
#include "taxinput/tax_input_commands.h"

class TMenuBar;
class TStatusLine;

class TTradeTaxApp : public TBaseApplication {
 public:
  explicit TTradeTaxApp(term::Terminal& terminal);
  ~TTradeTaxApp() override;

  // The start-up steps; the program's data is open afterwards.
  void Init() override;
  std::unique_ptr<TMenuBar> InitMenuBar(TRect r) override;
  std::unique_ptr<TStatusLine> InitStatusLine(TRect r) override;
  void HandleEvent(TEvent& event) override;
  // Menu command cmPrinterAssign.
  void ExecPrinterAssign() override;
  // The quit check asks the spooler; menu command cmPrintJobs.
  bool SpoolerIdle() override;
  void ShowPrintJobs() override;
  // The framework's idle work, the free-memory figure, the spooler's step;
  // and a hang-up or SIGTERM ends the program here, its data saved.
  void Idle() override;
  // The shut-down steps; safe to call more than once.
  void Done();

  // Saves what the program holds without touching the screen: the settings,
  // the open company's tax data and the data files. For a hang-up, when
  // there is no screen to ask on any more.
  void SaveDataWithoutScreen();

  std::string CompanyExt;

 protected:
  // The file the hint list is read from (HINT.RES in the current directory).
  virtual std::string HintFileName() { return "HINT.RES"; }
  // Ends the program after a termination signal; tests override it.
  [[noreturn]] virtual void ExitAfterSignal(int signal);

  // The tax report (F4): options, then window, print job or text file.
  virtual void TaxReport();
  // The multiplier list: options, then window, print job or text file.
  virtual void MultiplierList();
  void About();

 private:
  void RefreshFreeMemory();
  void ConnectStoreHooks();
  void DisconnectStoreHooks();
  // Broadcasts the open company's line (or an empty one) to the desktop.
  void AnnounceCompany();

  bool started_ = false;
  bool done_ = false;
};

// The text of the company line for the open company: short name, a bar,
// name lines 1 and 2.
std::string CompanyLineText();
