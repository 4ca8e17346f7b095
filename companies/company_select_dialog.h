// "Mandanten-Auswahl": the list of companies with Ok, Abbruch and Löschen.
// The dialog owns the list it shows; a deletion hands it a new one, and its
// height follows the number of companies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tv/collection.h"
#include "platform/tv/dialog.h"

class TListBox;
struct TCompanyListRec;

class TCompanySelectDialog : public TDialog {
 public:
  TCompanySelectDialog();

  // Löschen asks the application to delete the focused company; the dialog
  // stays open.
  void HandleEvent(TEvent& event) override;
  // The list box's record (collection and focused index), then the height:
  // 10 rows up to 3 companies, 7 + N up to 14, 21 from 15 on.
  void SetData(void* rec) override;

  // Takes rec's collection over and shows it with rec's focused item; the
  // collection shown before is disposed.
  void TakeList(TCompanyListRec& rec);
  // The focused item's text, empty when the list is empty.
  std::string FocusedItem() const;
  int ItemCount() const;

  static int HeightFor(int items);

  TListBox* ListBox = nullptr;

 private:
  std::unique_ptr<TStringCollection> list_;
};
