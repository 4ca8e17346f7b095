// The list of all municipalities with buttons to add, change and delete
// entries; from the menu it maintains the store, from the company master
// dialog it picks a municipality (OK returns the focused one).
#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/dialog.h"

class TListBox;

inline constexpr uint16_t cmNewMultiplier = 100, cmChangeMultiplier = 101,
                          cmDeleteMultiplier = 102;

class TMultiplierListDialog : public TDialog {
 public:
  // Focuses the key that FindMunicipality finds in the name (a town text).
  explicit TMultiplierListDialog(const std::string& name);
  // Leaves cmOK, 101 and 102 enabled for the dialogs that follow.
  ~TMultiplierListDialog() override;

  void HandleEvent(TEvent& event) override;
  // Mirrors the entry at key position i in CurrentMultiplierEntry (an empty
  // entry outside the store) and enables what may be done with it.
  void UpdateCurrent(int i);
  // The focused key, at most 30 characters; empty for an empty store.
  std::string FocusedName();

  TListBox* list;

 private:
  void NewEntry();
  void ChangeEntry();
  void DeleteEntry();
  // A fresh key list with the item at index focused and mirrored.
  void ShowKeys(int index);
};
