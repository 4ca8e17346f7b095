// The running-jobs window "Laufende Druckaufträge": for each of the five
// ports its status and its queue, one line per job; the user deletes a
// waiting job, clears a port or moves a waiting job to the front. It is a
// window on the desktop, not a modal dialog, and follows the spooler through
// its broadcasts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/collection.h"
#include "platform/tv/dialog.h"

class TListBox;
class TParamPtrText;
class TPrintPort;

inline constexpr uint16_t cmJobDelete = 5057;
inline constexpr uint16_t cmJobDeleteAll = 5058;
inline constexpr uint16_t cmJobRush = 5059;

// The lines of one port's list in queue order (line k is the k-th job, so
// the list is not sorted).
class TJobLines : public TCollectionOf<std::string> {
 public:
  TJobLines() : TCollectionOf(10, 10) {}
  std::string GetText(int index) const override;

 protected:
  ItemPtr GetItem(TStream& s) override;
  void PutItem(TStream& s, const std::string* item) const override;
};

// "1. Title 3x" for the job printing (the copies left, the one in progress
// included), "k. Title nx" for the waiting ones; nil for an empty queue.
std::unique_ptr<TJobLines> JobLines(const TPrintPort& port);

class TPrintJobsDialog : public TDialog {
 public:
  static constexpr uint16_t kStreamType = 3001;
  static constexpr int kPortCount = 5;

  // While it exists the window's timer wakes the program a few times a
  // second: the spooler's idle step, which runs after every wake, reads the
  // state of the idle printers while this window is open, so that their
  // status lines follow a printer switched on or off without a key press.
  static constexpr int kStatusRefreshMs = 250;

  TPrintJobsDialog();
  ~TPrintJobsDialog() override;
  // Stream form: the dialog's, then the five lists and the five status
  // lines as subview links. A window read back shows the spooler's ports.
  explicit TPrintJobsDialog(TStream& s);
  void Store(TStream& s) const;

  void HandleEvent(TEvent& event) override;

  // Each list and status line shows its port of the spooler anew.
  void ShowPorts();
  // The list of one port gets its job lines anew, the first one focused.
  void ShowJobs(int portIndex);

  std::array<TListBox*, kPortCount> Lists{};
  std::array<TParamPtrText*, kPortCount> StatusLines{};

 private:
  void CloseWindow();
  int PortOfCurrentList() const;
  void StartStatusRefresh();

  uint32_t refreshTimer_ = 0;
};

// The window of menu command 5055: brought to the front when it is open,
// otherwise made and put on the desktop.
void ShowPrintJobs();

// Registers 3001; repeated calls do nothing.
void RegisterPrintJobsDialog();
