/*
 * Lets the user pick a company from a list box, and leaves the deleting to the application.
 * TakeList keeps the collection in list_ and gives the list box a bare pointer to it inside a
 * TListBoxRec. SetData then sizes the dialog by the number of items the list box has just taken
 * in, and FocusedItem reads the choice back from list_.
 */
#include "companies/company_select_dialog.h"

#include <vector>

#include "common/cp_literal.h"
#include "common/guarded_button.h"
#include "common/hardware_helpers.h"
#include "common/program_commands.h"
#include "companies/company_store.h"
#include "platform/tv/list_box.h"
#include "platform/tv/program.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/static_text.h"

namespace {

constexpr int kWidth = 46;

}  // namespace

TCompanySelectDialog::TCompanySelectDialog()
    : TDialog(TRect(0, 0, kWidth, 10), "Mandanten-Auswahl") {
  options |= ofCentered;
  helpCtx = hcDialog;
  Insert(std::make_unique<TStaticText>(TRect(4, 2, 30, 3), "Suchname  Firma"));
  auto* bar = Insert(std::make_unique<TScrollBar>(TRect(42, 3, 43, 6)));
  ListBox = Insert(std::make_unique<TListBox>(TRect(3, 3, 42, 6), 1, bar));
  // The bottom edge follows the dialog's when SetData resizes it, so extra rows go to the list
  // while the buttons only move down.
  ListBox->growMode = gfGrowHiY;
  struct ButtonDef {
    TRect bounds;
    std::string title;
    uint16_t command;
    uint8_t flags;
  };
  const std::vector<ButtonDef> buttons = {
      {TRect(3, 7, 13, 9), "O~k~", cmOK, bfDefault},
      {TRect(14, 7, 25, 9), "~A~bbruch", cmCancel, bfNormal},
      {TRect(26, 7, 37, 9), "~L~öschen"_cp, cmDeleteButton, bfNormal},
  };
  for (const ButtonDef& b : buttons) {
    auto* button = Insert(std::make_unique<TGuardedButton>(b.bounds, b.title, b.command, b.flags));
    button->growMode = gfGrowLoY | gfGrowHiY;
  }
  SelectNext(false);
}

void TCompanySelectDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmDeleteButton) {
    ClearEvent(event);
    Message(TProgram::application, evCommand, cmDeleteCompany, static_cast<TDialog*>(this));
  }
}

// Seven rows go to the frame, heading and buttons, the rest to the list: 5 companies give 12 rows
// with 5 visible, 20 give 21 rows with 14 visible.
int TCompanySelectDialog::HeightFor(int items) {
  if (items <= 3) return 10;
  if (items <= 14) return 7 + items;
  return 21;
}

void TCompanySelectDialog::SetData(void* rec) {
  TDialog::SetData(rec);
  // ItemCount reads the list box's range, which the base call has just updated; taken earlier, the
  // height would follow the previous list.
  TRect r(0, 0, kWidth, HeightFor(ItemCount()));
  if (owner) {
    CentreRect(r, owner->size);
    Locate(r);
  } else {
    Locate(TRect(origin.x, origin.y, origin.x + r.b.x, origin.y + r.b.y));
  }
  // The list box was filled while it still had its old height: once it has
  // grown, it shows the list from the top again as far as the focused item
  // lets it.
  if (ListBox) {
    const int focused = ListBox->focused;
    ListBox->topItem = 0;
    ListBox->FocusItemNum(focused);
    ListBox->DrawView();
  }
}

void TCompanySelectDialog::TakeList(TCompanyListRec& rec) {
  // The list box points at the old collection until SetData hands it the new one, so the old one
  // is held here and freed on return.
  std::unique_ptr<TStringCollection> old = std::move(list_);
  list_ = std::move(rec.Items);
  std::vector<uint8_t> data(TListBoxRec::kSize);
  TListBoxRec::Set(data.data(), list_.get(), static_cast<uint16_t>(rec.Focused));
  SetData(data.data());
}

std::string TCompanySelectDialog::FocusedItem() const {
  if (!list_ || !ListBox) return {};
  const std::string* item = list_->At(ListBox->focused);
  return item ? *item : std::string();
}

int TCompanySelectDialog::ItemCount() const { return ListBox ? ListBox->range : 0; }
