// The groups of the current-law inputs: the additions of § 8 Nr. 1, the
// other additions of § 8 and the reductions of § 9, each a detail dialog of
// euro amounts opened from the main dialog. The layout is that of the
// earnings groups; the data record is the group's fields of GEWST08.DAT,
// signed 64-bit amounts, first field first.
#pragma once

#include "platform/tv/dialog.h"
#include "taxinput/amount_group_dialog.h"

// The labels name the share or the value the law of the year uses: the rent
// share of § 8 Nr. 1 e went from 13/20 to 1/2 in 2010, and the property the
// reduction of § 9 Nr. 1 is taken on from the Einheitswert to the
// Grundsteuerwert in 2025.
const TAmountGroupLayout& FinancingAdditionsLayout(int year);
const TAmountGroupLayout& OtherAdditionsLayout(int year);
const TAmountGroupLayout& Law2008ReductionsLayout(int year);

class TEuroGroupDialog : public TDialog {
 public:
  explicit TEuroGroupDialog(const TAmountGroupLayout& layout);
};
