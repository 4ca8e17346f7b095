// "Drucker-Treiber": the list of all definitions in the driver file, with
// buttons to create, change and delete them. Its data record is that of its
// list box: DriverNames and the selection. The list shown is always the
// current DriverNames; the pointer in the record is never used afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/command_set.h"
#include "platform/tv/dialog.h"

class TListBox;

inline constexpr uint16_t cmDriverNew = 100, cmDriverEdit = 101, cmDriverDelete = 102;
inline constexpr uint16_t hcDriverListDialog = 62001;

class TDriverListDialog : public TDialog {
 public:
  TDriverListDialog();
  // Gives back the command states it found, so that the OK buttons of the
  // dialogs that follow are not left grey.
  ~TDriverListDialog() override;

  void HandleEvent(TEvent& event) override;
  void SetData(void* rec) override;
  // The focused key; empty for an empty list.
  std::string FocusedName() const;

  TListBox* list;

 private:
  void NewDriver();
  void ChangeDriver();
  void DeleteFocused();
  // Shows a fresh DriverNames, which then replaces the old list.
  void ShowFreshNames();
  void UpdateCommands();

  TCommandSet savedCommands_;
};
