/*
 * Shows the print queues of the ports in one window and applies the delete, clear and rush
 * commands to the port whose list is current. Job text is copied: JobLines turns a queue into
 * numbered lines, ShowJobs hands them to the port's list, and a spooler broadcast has this done
 * again for the port that changed. Status text is not copied: the status lines point into the
 * port's StatusParams, so CloseWindow takes the pointers away before the window goes. One index
 * means the same port in kPlaces, Lists, StatusLines and Spooler->Port.
 */
#include "printing/print_jobs_dialog.h"

#include "common/cp_literal.h"
#include "common/guarded_button.h"
#include "common/param_ptr_text.h"
#include "common/program_commands.h"
#include "platform/bios/bios_data_area.h"
#include "platform/bios/port_table.h"
#include "platform/tv/desk_top.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "printing/print_spooler.h"

namespace {

// The scroll bar, label and status line are placed relative to x and y. For COM1 at 37, 2 the list
// covers columns 37 to 66, its bar column 67, and its label starts at column 36 in row 1.
struct PortPlace {
  int x;  // left edge of the list
  int y;  // top row of the list
  const char* label;
};

// LPT1 to LPT3 down the left half, COM1 and COM2 down the right.
constexpr PortPlace kPlaces[TPrintJobsDialog::kPortCount] = {
    {3, 2, "~L~PT1"}, {3, 8, "L~P~T2"}, {3, 14, "LP~T~3"}, {37, 2, "~C~OM1"}, {37, 8, "CO~M~2"}};

// If a button became current, PortOfCurrentList would find no list and return -1, and the button's
// own command would do nothing.
std::unique_ptr<TGuardedButton> JobButton(const TRect& r, std::string title, uint16_t command,
                                          uint8_t flags) {
  auto button = std::make_unique<TGuardedButton>(r, std::move(title), command, flags);
  // The focus always stays on a list, which the commands act on.
  button->options &= static_cast<uint16_t>(~ofSelectable);
  return button;
}

// The copies are passed apart from the record because the printing job shows one more than its
// record holds. Number 2, title "Liste" and 2 copies give "2. Liste 2x".
std::string JobLine(int number, const TJobHeaderRec& rec, int copies) {
  return std::to_string(number) + ". " + rec.Title() + " " + std::to_string(copies) + "x";
}

}  // namespace

std::string TJobLines::GetText(int index) const {
  const std::string* s = At(index);
  return s ? *s : std::string();
}

TJobLines::ItemPtr TJobLines::GetItem(TStream& s) { return std::make_unique<std::string>(s.ReadStr()); }

// A null item is written as an empty text, so the items behind it keep their positions when the
// list is read back.
void TJobLines::PutItem(TStream& s, const std::string* item) const {
  s.WriteStr(item ? *item : std::string());
}

std::unique_ptr<TJobLines> JobLines(const TPrintPort& port) {
  if (port.Queue.empty()) return nullptr;
  auto lines = std::make_unique<TJobLines>();
  for (int k = 1; k <= static_cast<int>(port.Queue.size()); ++k) {
    if (k == 1 && port.CurrentHeader && port.JobFailed) {
      // In front, where the narrow list does not cut it off.
      lines->Insert(std::make_unique<std::string>("1. Fehler: " + port.CurrentHeader->Rec.Title()));
      continue;
    }
    // The header counts only copies still to be started, so the one in progress is added: a job of
    // three shows 3x while Copies() is 2, and 1x during its last copy, when Copies() is 0.
    if (k == 1 && port.CurrentHeader) {
      lines->Insert(std::make_unique<std::string>(
          JobLine(1, port.CurrentHeader->Rec, port.CurrentHeader->Rec.Copies() + 1)));
      continue;
    }
    // Line k stands for queue index k - 1. A job without a header still gets a line, made from a
    // default record, because DeleteJob and RushJob are given the line's position as the job's.
    const auto header = port.HeaderOf(k - 1);
    const TJobHeaderRec rec = header ? header->Rec : TJobHeaderRec();
    lines->Insert(std::make_unique<std::string>(JobLine(k, rec, rec.Copies())));
  }
  return lines;
}

TPrintJobsDialog::TPrintJobsDialog()
    : TDialog(TRect(0, 0, 71, 21), "Laufende Druckaufträge"_cp) {
  options |= ofCentered;
  // So that the close command before quitting reaches it also when another
  // window is in front (it answers nothing else in that phase).
  options |= ofPostProcess;
  // The order matters within a round: the list needs its scroll bar and the label its list, and
  // Insert returns the pointers that link them.
  for (int i = 0; i < kPortCount; ++i) {
    const PortPlace& p = kPlaces[i];
    auto* bar = Insert(std::make_unique<TScrollBar>(TRect(p.x + 30, p.y, p.x + 31, p.y + 5)));
    Lists[i] = Insert(std::make_unique<TListBox>(TRect(p.x, p.y, p.x + 30, p.y + 5), 1, bar));
    Insert(std::make_unique<TLabel>(TRect(p.x - 1, p.y - 1, p.x + 5, p.y), p.label, Lists[i]));
    const int statusRight = i < 3 ? p.x + 34 : p.x + 33;
    StatusLines[i] = Insert(std::make_unique<TParamPtrText>(
        TRect(p.x + 7, p.y - 1, statusRight, p.y), "Status: %-s", 1));
  }
  Insert(JobButton(TRect(36, 15, 52, 17), "~O~k", cmClose, bfDefault));
  Insert(JobButton(TRect(52, 15, 68, 17), "~E~ilauftrag", cmJobRush, bfNormal));
  Insert(JobButton(TRect(36, 18, 52, 20), "L~ö~schen"_cp, cmJobDelete, bfNormal));
  Insert(JobButton(TRect(52, 18, 68, 20), "~A~lle löschen"_cp, cmJobDeleteAll, bfNormal));
  SelectNext(false);
  StartStatusRefresh();
}

TPrintJobsDialog::~TPrintJobsDialog() {
  if (TProgram::application) TProgram::application->KillTimer(refreshTimer_);
}

void TPrintJobsDialog::StartStatusRefresh() {
  if (TProgram::application)
    refreshTimer_ = TProgram::application->SetTimer(kStatusRefreshMs, kStatusRefreshMs);
}

// The links must be read in the order Store writes them: all lists, then all status lines.
// ShowPorts uses them unchecked, so it runs only when every link is there and the stream is still
// good.
TPrintJobsDialog::TPrintJobsDialog(TStream& s) : TDialog(s) {
  for (auto& list : Lists) GetSubViewPtr(s, list);
  for (auto& line : StatusLines) GetSubViewPtr(s, line);
  // The queues it showed are gone; it shows the ports as they are now.
  bool complete = true;
  for (int i = 0; i < kPortCount; ++i) complete = complete && Lists[i] && StatusLines[i];
  if (complete && s.Status == stOk) ShowPorts();
  StartStatusRefresh();
}

void TPrintJobsDialog::Store(TStream& s) const {
  TDialog::Store(s);
  for (auto* list : Lists) PutSubViewPtr(s, list);
  for (auto* line : StatusLines) PutSubViewPtr(s, line);
}

void TPrintJobsDialog::ShowPorts() {
  for (int i = 0; i < kPortCount; ++i) {
    TPrintPort* port = Spooler ? Spooler->Port(i) : nullptr;
    const std::vector<TFormatParam>* status = port ? &port->StatusParams : nullptr;
    StatusLines[i]->SetData(&status);
    ShowJobs(i);
  }
}

// Replaces the whole list, so a line the user had focused further down loses the focus to the
// first one.
void TPrintJobsDialog::ShowJobs(int portIndex) {
  TPrintPort* port = Spooler ? Spooler->Port(portIndex) : nullptr;
  Lists[portIndex]->NewList(port ? JobLines(*port) : nullptr);
}

void TPrintJobsDialog::CloseWindow() {
  for (auto* list : Lists) list->NewList(nullptr);
  // The status lines must not outlive the texts they point to.
  const std::vector<TFormatParam>* none = nullptr;
  for (auto* line : StatusLines) line->SetData(&none);
  Close();
}

int TPrintJobsDialog::PortOfCurrentList() const {
  for (int i = 0; i < kPortCount; ++i)
    if (current == Lists[i]) return i;
  return -1;
}

void TPrintJobsDialog::HandleEvent(TEvent& event) {
  if (owner && owner->phase == phaseType::phPostProcess) {
    if (event.what == evCommand && event.message.command == cmClosePrintJobs) {
      ClearEvent(event);
      CloseWindow();
    }
    return;
  }
  // Taken before TDialog::HandleEvent sees it, so that closing goes through CloseWindow and the
  // status pointers are cleared first.
  if (event.what == evCommand &&
      (event.message.command == cmClose || event.message.command == cmClosePrintJobs)) {
    // Its own: from the frame or the keys (this or nil) or from its "~O~k"
    // button, which names itself; any other is another window's close.
    const auto* from = static_cast<TView*>(event.message.infoPtr);
    if (event.message.command == cmClose && from && from != this && IndexOf(from) < 0) return;
    ClearEvent(event);
    CloseWindow();
    return;
  }
  if (TProgram::IsTimerEvent(event, refreshTimer_)) {
    ClearEvent(event);  // the wake was all it was for
    return;
  }
  TDialog::HandleEvent(event);
  if (event.what == evBroadcast) {
    auto* port = static_cast<TPrintPort*>(event.message.infoPtr);
    switch (event.message.command) {
      // Clearing the event leaves this window in infoPtr, which Message returns to ShowPrintJobs
      // as the answer.
      case cmFindPrintJobs:
        ClearEvent(event);
        break;
      case cmPrintJobsChanged:
        if (port && port->PortIndex() < kPortCount) ShowJobs(port->PortIndex());
        ClearEvent(event);
        break;
      case cmPortStatusChanged:
        if (port && port->PortIndex() < kPortCount) {
          const std::vector<TFormatParam>* status = &port->StatusParams;
          StatusLines[port->PortIndex()]->SetData(&status);
        }
        ClearEvent(event);
        break;
      default:
        break;
    }
    return;
  }
  if (event.what != evCommand) return;
  const uint16_t command = event.message.command;
  if (command != cmJobDelete && command != cmJobDeleteAll && command != cmJobRush) return;
  ClearEvent(event);
  const int index = PortOfCurrentList();
  TPrintPort* port = Spooler && index >= 0 ? Spooler->Port(index) : nullptr;
  if (!port) return;
  TListBox& list = *Lists[index];
  const int lines = list.List() ? list.List()->Count() : 0;
  if (lines == 0) return;
  switch (command) {
    case cmJobDelete:
      if (list.focused < 1) return;
      DeleteJob(*port, list.focused);
      break;
    case cmJobDeleteAll:
      ClearPort(*port);
      // Only clearing LPT1 resets the print-screen status; the other ports leave it alone.
      if (index == bios::kLpt1) bios::SetPrintScreenStatus(0);
      break;
    case cmJobRush:
      if (list.focused < 2) return;
      RushJob(*port, list.focused);
      break;
  }
  ShowJobs(index);
}

void ShowPrintJobs() {
  TDeskTop* desk = TProgram::deskTop;
  if (!desk || !TProgram::application) return;
  if (auto* open = static_cast<TView*>(Message(desk, evBroadcast, cmFindPrintJobs, nullptr))) {
    if (desk->current != open) open->Select();
    return;
  }
  auto window = std::make_unique<TPrintJobsDialog>();
  // The constructor leaves lists and status lines empty; they must be filled here, since
  // broadcasts report only later changes.
  window->ShowPorts();
  TProgram::application->InsertWindow(std::move(window));
}

void RegisterPrintJobsDialog() {
  static const bool done =
      RegisterType(MakeStreamRec<TPrintJobsDialog>(TPrintJobsDialog::kStreamType));
  (void)done;
}
