/*
 * Takes the program from start to shut-down and routes its commands in between. Init connects the
 * store callbacks, opens the data files in a fixed order and then restores or builds the desktop.
 * HandleEvent passes commands on to the modules that serve them, while Idle keeps the memory
 * figure and the print spooler going and looks for a termination signal. Two paths close the data,
 * Done with the screen and SaveDataWithoutScreen without it; they share started_ and done_, so
 * whichever comes first does the work and the other returns at once.
 */
#include "shell/trade_tax_app.h"

#include <unistd.h>

#include "common/cp_literal.h"
#include "common/german_framework_texts.h"
#include "common/german_message_box.h"
#include "common/hardware_helpers.h"
#include "common/program_commands.h"
#include "common/store_hooks.h"
#include "common/stream_error.h"
#include "companies/company_commands.h"
#include "companies/company_line.h"
#include "companies/company_store.h"
#include "multipliers/list/multiplier_list_command.h"
#include "multipliers/multiplier_commands.h"
#include "multipliers/multiplier_store.h"
#include "platform/bios/port_table.h"
#include "platform/term/terminal.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/menu_bar.h"
#include "platform/tv/window.h"
#include "printing/driver_file.h"
#include "printing/print_jobs_dialog.h"
#include "printing/print_spooler.h"
#include "printing/printer_assign.h"
#include "reports/report_output.h"
#include "shell/about_box.h"
#include "shell/hint_status_line.h"
#include "shell/stream_registration.h"
#include "shell/text_table.h"
#include "taxcalc/report/tax_report_command.h"
#include "taxinput/law2008/law2008_help.h"
#include "taxinput/law2008/law2008_input_command.h"
#include "taxlaw/report/law2008_report_command.h"
#include "taxinput/tax_data_file.h"
#include "taxinput/tax_input_commands.h"

// \xB3 is the code-page byte of the vertical bar: "ACME", "Acme GmbH" and "Hauptstr. 1" give "ACME
// │ Acme GmbH Hauptstr. 1". The blanks stay when a name line is empty.
std::string CompanyLineText() {
  return CurrentMaster.ShortName() + " \xB3 " + CurrentMaster.Line1() + " " +
         CurrentMaster.Line2();
}

TTradeTaxApp::TTradeTaxApp(term::Terminal& terminal) : TBaseApplication(terminal) {}

TTradeTaxApp::~TTradeTaxApp() {
  // Returns at once if the caller has already called Done.
  Done();
  // The terminal it gives back may not outlive the program object.
  SetStreamErrorShutdown(nullptr);
}

void TTradeTaxApp::Init() {
  // The memory split of the old real-mode heap has no counterpart here.
  InstallStreamErrorReporting();
  // Set before the data files are opened, so that a fatal stream error gives the terminal back
  // before its message is printed.
  SetStreamErrorShutdown([this] { Terminal().Suspend(); });
  // LoadDesktop below can rebuild objects only from registered type numbers.
  RegisterTarvoTypes();
  UseGermanFrameworkTexts();
  TBaseApplication::Init();
  MinWinSize.y = 5;
  ReadEquipment();
  const int display = DetectDisplay();
  if (display == dtEGA || display == dtVGA) EnableCommand(cmScreenMode);
  BaseName = "TARVOPG";
  CompanyExt = ".MAN";
  // ProgramDir stays the directory of the running executable: cutting the
  // file name's length off the program path, as the program once did, goes
  // wrong whenever the program file has another name.
  ConnectStoreHooks();
  // Needs BaseName, set above: "TARVOPG" gives TARVOPG.RES.
  OpenTextTable(BaseName + ".RES");
  // 10
  CreateSpooler();
  // 11
  OpenDriverFile();
  // There is no stream at hand to report, so an empty one is given the status of a failed open and
  // StreamFileName the path to be named.
  if (!OpenMultiplierStore()) {
    StreamFileName = MultiplierStorePath();
    TMemoryStream failed;
    failed.Status = stInitError;
    ReportStreamError(failed);
  }
  ConnectCompanyTaxData();
  SwitchCompany("");
  // From here on there is data to save; Done after a start that stopped earlier leaves the stores
  // alone.
  started_ = true;
  // A stored desktop without a company line (none of ours wrote it) gets
  // one too, so that the open company is always shown.
  if (!LoadDesktop() ||
      !deskTop->FirstThat([](TView* v) { return dynamic_cast<TCompanyLine*>(v) != nullptr; }))
    InsertCompanyLine(*deskTop);
  // The line shows the company actually open, not what it showed when the
  // desktop was stored, nor nothing when a company was re-opened.
  AnnounceCompany();
  // Replaces any message the store callbacks left on the status line.
  statusLine->DrawView();
}

// Each NewItem takes its successor as the last argument, so the chains are built from the inside
// out. The key text is for display and the key code next to it does the work: change both
// together. A code of 0 means no hot key.
std::unique_ptr<TMenuBar> TTradeTaxApp::InitMenuBar(TRect r) {
  auto file = NewMenu(
      NewItem("~N~eu", "Alt+F3", kbAltF3, cmNewCompany, hcNewCompany,
      NewItem("Ö~f~fnen"_cp, "F3", kbF3, cmOpenCompany, hcOpenCompany,
      NewItem("Zwischen~s~peichern", "F2", kbF2, cmSaveCompany, hcSaveCompany,
      NewLine(
      NewItem("~B~eenden", "Alt+F4", kbAltF4, cmQuit, hcQuit))))));
  auto master = NewMenu(
      NewItem("~F~irmenstamm", "", 0, cmCompanyMaster, hcCompanyMaster,
      NewItem("~D~rucker-Zuordnung", "", 0, cmPrinterAssign, hcPrinterAssign,
      NewItem("~H~ebesätze"_cp, "", 0, cmMultipliers, hcMultipliers))));
  auto input = NewMenu(
      NewItem("Gewerbe~k~apital", "F5", kbF5, cmTradeCapital, hcTradeCapital,
      NewItem("Gewerbe~e~rtrag", "F6", kbF6, cmTradeEarnings, hcTradeEarnings,
      NewLine(
      NewItem("Gewerbesteuer ab ~2~008 (Euro)...", "", 0, cmLaw2008Input, hcLaw2008Input)))));
  auto lists = NewMenu(
      NewItem("~S~teuerberechnung", "F4", kbF4, cmTaxReport, hcTaxReport,
      NewItem("~H~ebesatz-Liste", "", 0, cmMultiplierList, hcMultiplierList,
      NewItem("Gewerbesteuer ab ~2~008...", "", 0, cmLaw2008Report, hcLaw2008Report))));
  auto other = NewMenu(
      NewItem("~L~aufende Druckaufträge"_cp, "", 0, cmPrintJobs, hcPrintJobs,
      NewItem("~B~ildschirm-Modus", "", 0, cmScreenMode, hcScreenMode,
      NewLine(
      NewItem("~I~nfo über Tarvo"_cp, "", 0, cmAbout, hcAbout)))));
  // As wide as the screen: a bar of 80 columns on a wider screen left the
  // rest of the row to the desktop, and a later shrink cut it short.
  return std::make_unique<TMenuBar>(
      TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1),
      NewMenu(
          NewSubMenu("~D~atei", hcFileMenu, std::move(file),
          NewSubMenu("~S~tammdaten", hcMasterMenu, std::move(master),
          NewSubMenu("~E~ingabe", hcInputMenu, std::move(input),
          NewSubMenu("~L~isten", hcListsMenu, std::move(lists),
          NewSubMenu("S~o~nstiges", hcOtherMenu, std::move(other))))))));
}

// Takes the last row: a bottom edge of 25 gives row 24. The three ranges cover the help contexts 0
// to 65535 without a gap, and menu contexts from 20000 on show no keys. The Esc entry has no text,
// so it is not drawn but still sends cmClose.
std::unique_ptr<TStatusLine> TTradeTaxApp::InitStatusLine(TRect r) {
  const int y = r.b.y - 1;
  return std::make_unique<THintStatusLine>(
      TRect(r.a.x, y, r.b.x, y + 1),
      NewStatusDef(0, 19999,
          NewStatusKey("~F3~ Öffnen"_cp, kbF3, cmOpenCompany,
          NewStatusKey("~F10~ Menü"_cp, kbF10, cmMenu,
          NewStatusKey("~Alt+F4~ Ende", kbAltF4, cmQuit,
          NewStatusKey("", kbEsc, cmClose)))),
      NewStatusDef(20000, 60000, nullptr,
      NewStatusDef(60001, 65535, nullptr))),
      HintFileName());
}

// The base class goes first and clears what it has handled, so the switch sees what is left.
// Commands missing here, such as cmPrinterAssign and cmPrintJobs, reach this class through the
// overrides below.
void TTradeTaxApp::HandleEvent(TEvent& event) {
  TBaseApplication::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmAbout: About(); break;
    // The cast is unchecked: the sender must put a TDialog into infoPtr.
    case cmDeleteCompany: CmDeleteCompany(static_cast<TDialog*>(event.message.infoPtr)); break;
    case cmMultiplierList: MultiplierList(); break;
    case cmTradeEarnings: CmTradeEarnings(); break;
    case cmCompanyMaster: CmCompanyMaster(); break;
    case cmMultipliers: ExecMultiplierMaintenance(); break;
    case cmTradeCapital: CmTradeCapital(); break;
    case cmNewCompany: CmNewCompany(); break;
    case cmOpenCompany: CmOpenCompany(); break;
    case cmTaxReport: TaxReport(); break;
    case cmLaw2008Input: CmLaw2008Input(); break;
    case cmLaw2008Report: Law2008ReportCommand(); break;
    case cmSaveCompany: CmSaveCompany(); break;
    default: return;
  }
  ClearEvent(event);
}

// The leading :: selects the free function; without it the method would call itself without end.
// The same holds for the next two.
void TTradeTaxApp::ExecPrinterAssign() { ::ExecPrinterAssign(); }

bool TTradeTaxApp::SpoolerIdle() { return ::SpoolerIdle(); }

void TTradeTaxApp::ShowPrintJobs() { ::ShowPrintJobs(); }

void TTradeTaxApp::TaxReport() { TaxReportCommand(); }

void TTradeTaxApp::MultiplierList() { MultiplierListCommand(); }

void TTradeTaxApp::About() { ExecuteDialog(MakeAboutBox(false), nullptr); }

void TTradeTaxApp::Idle() {
  TBaseApplication::Idle();
  RefreshFreeMemory();
  SpoolerIdleWork();
  // Zero means no signal. Acting on it here, in the event loop, allows ordinary file work.
  if (const int sig = term::TakePendingTerminationSignal()) {
    SaveDataWithoutScreen();
    ExitAfterSignal(sig);
  }
}

// Compares with the last figure so that an unchanged one causes no redraw on every idle pass.
// Without a freeMemory function the figure is 0.
void TTradeTaxApp::RefreshFreeMemory() {
  const auto now = static_cast<int32_t>(freeMemory ? freeMemory() : 0);
  if (now == LastMemAvail) return;
  if (auto* line = dynamic_cast<THintStatusLine*>(statusLine)) line->ForceUpdate();
  LastMemAvail = now;
}

void TTradeTaxApp::SaveDataWithoutScreen() {
  if (!started_ || done_) return;
  // Disconnected first, so that messages from the closing stores cannot reach the screen.
  DisconnectStoreHooks();
  ShutdownCompanyStore();
  CloseMultiplierStore();
  CloseDriverFile();
  done_ = true;
}

// _exit runs no destructors, so Done is not reached and the data must be saved beforehand. The
// exit code is 1 whatever the signal.
void TTradeTaxApp::ExitAfterSignal(int) {
  Terminal().Suspend();
  // The ports go first: a file gets the bytes it holds, a print command
  // that is still running is ended rather than left behind.
  bios::InstallPorts(nullptr);
  ::_exit(1);
}

// Unlike the path without a screen, this keeps the callbacks and the text table until the stores
// are closed, as closing may still show messages.
void TTradeTaxApp::Done() {
  if (done_) return;
  done_ = true;
  if (started_) {
    ShutdownCompanyStore();
    if (statusLine) statusLine->DrawView();
    CloseMultiplierStore();
    CloseDriverFile();
    DisposeSpooler();
  }
  DisconnectStoreHooks();
  CloseTextTable();
}

void TTradeTaxApp::AnnounceCompany() {
  // A null text stands for no open company and empties the line.
  auto* text = CurrentCompany.empty() ? nullptr : new std::string(CompanyLineText());
  // Whoever handles the broadcast takes the text over.
  if (!Message(deskTop, evBroadcast, cmCompanyChanged, text)) delete text;
}

void TTradeTaxApp::ConnectStoreHooks() {
  store_hooks::ProgramDir = ProgramDir;
  store_hooks::ShowStatusMessage = [](const std::string& t) { ShowStatusMessage(t); };
  store_hooks::RestoreStatusLine = [] {
    if (statusLine) statusLine->DrawView();
  };
  store_hooks::ShowError = [](const std::string& t) { GermanMessageBox(t, gmError | gmOKButton); };
  store_hooks::Text = [](int key) { return Text(static_cast<uint16_t>(key)); };
  // The line belongs to the caller, so the receiver of the broadcast gets a copy of its own.
  store_hooks::CompanyChanged = [](const std::string* line) {
    auto* text = line ? new std::string(*line) : nullptr;
    if (!deskTop || !Message(deskTop, evBroadcast, cmCompanyChanged, text)) delete text;
  };
  NextReportWindowNumber = [this] { return NextWindowNumber(); };
}

// NextReportWindowNumber holds this object's address and must not outlast it. The Text callback
// stays: it captures nothing and gives empty texts once the table is closed.
void TTradeTaxApp::DisconnectStoreHooks() {
  store_hooks::ShowStatusMessage = nullptr;
  store_hooks::RestoreStatusLine = nullptr;
  store_hooks::ShowError = nullptr;
  store_hooks::CompanyChanged = nullptr;
  NextReportWindowNumber = nullptr;
}
