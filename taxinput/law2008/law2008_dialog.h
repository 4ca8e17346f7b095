// The dialog "Gewerbesteuer ab 2008 (Euro)": the year, the profit, the
// multiplier override, the loss carried forward and the prepayments, and for
// each of the three groups what the computation takes of it in the year
// shown, with the button that opens the group's dialog. Its
// data record is TLaw2008DialogData, made from and put back into the
// GEWST08.DAT record, whose reserved fields it never touches.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/tv/dialog.h"
#include "taxlaw/gewst08_record.h"

class TLaw2008DialogData {
 public:
  // The record's fields in the order of the dialog's controls: the five
  // lines, then for each group the text beside it (19 bytes) and its fields.
  static constexpr std::size_t kLines = 5;
  static constexpr std::size_t kSumText = 19;
  static constexpr int kFinancingFirst = TGewSt08Record::kDebtCharges;   // 6 fields
  static constexpr int kOtherFirst = TGewSt08Record::kKGaAShares;        // 6 fields
  static constexpr int kReductionsFirst = TGewSt08Record::kPropertyValue;  // 8 fields
  static constexpr std::size_t kSize = 8 * kLines + 3 * kSumText + 8 * (6 + 6 + 8);

  // Filled from the record, the sum texts as the dialog shows them.
  explicit TLaw2008DialogData(const TGewSt08Record& record);
  // The values into the record; everything else of it stays.
  void PutInto(TGewSt08Record& record) const;

  std::uint8_t* Bytes() { return bytes_.data(); }

 private:
  std::array<std::uint8_t, kSize> bytes_{};
};

class TEuroGroupButton;
class TEuroInputLine;

class TLaw2008Dialog : public TDialog {
 public:
  TLaw2008Dialog();
  void HandleEvent(TEvent& event) override;

 private:
  const TEuroInputLine* yearLine = nullptr;
  std::vector<TEuroGroupButton*> groups;
  std::int64_t shownYear = 0;  // the year the figures beside the buttons are for
};
