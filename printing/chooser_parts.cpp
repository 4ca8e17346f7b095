/*
 * Each control is handed to the dialog, which owns it, and the pointer Insert returns links the
 * next one. So the bar must come before its list, and the list before its label.
 */
#include "printing/chooser_parts.h"

#include <memory>

#include "common/guarded_button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/label.h"
#include "platform/tv/list_box.h"
#include "platform/tv/scroll_bar.h"

void InsertChooserParts(TDialog& d, int listRight, const TRect& labelBounds, std::string label,
                        uint8_t okFlags) {
  auto* bar = d.Insert(std::make_unique<TScrollBar>(TRect(listRight, 3, listRight + 1, 12)));
  auto* list = d.Insert(std::make_unique<TListBox>(TRect(3, 3, listRight, 12), 1, bar));
  d.Insert(std::make_unique<TLabel>(labelBounds, std::move(label), list));
  d.Insert(std::make_unique<TGuardedButton>(TRect(3, 14, 13, 16), "~O~k", cmOK, okFlags));
  d.Insert(std::make_unique<TGuardedButton>(TRect(14, 14, 25, 16), "~A~bbruch", cmCancel, bfNormal));
  // Runs last, once there are controls to choose from, and puts the focus on the first.
  d.SelectNext(false);
}
