/*
 * Checks the stamp text directly and then the field inside a running dialog. The dialog tests fill
 * a byte record, run the dialog on a headless terminal and look at the screen from a scripted
 * step. That step also sends the closing key, and the record is examined after RunDialog returns.
 */
#include "common/change_stamp.h"

#include "common/control_test_support.h"
#include "common/file_helpers.h"
#include "platform/dos/file_time.h"
#include "platform/tv/button.h"
#include "platform/tv/input_line.h"

namespace {

using control_test::RunDialog;

TEST(ChangeStampTest, TextOfAPackedStamp) {
  // The seconds never reach the text: 14:07:10 reads 14:07.
  const struct {
    dos::DateTime when;
    const char* text;
  } cases[] = {
      {{2024, 3, 5, 14, 7, 10}, "05.03.24  14:07"},
      {{1999, 12, 31, 23, 59, 58}, "31.12.99  23:59"},
      {{1980, 1, 1, 0, 0, 2}, "01.01.80  00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TChangeStamp::StampText(dos::PackTime(c.when)), c.text);
  EXPECT_EQ(TChangeStamp::StampText(0), "--.--.--  --:--");
}

// Follows the insertion order of MakeDialog: an input line of 5 characters takes a length byte and
// 5 more, then come the 4 stamp bytes. Inserting another control with data before the stamp would
// shift it.
struct Rec {
  uint8_t name[6];
  uint8_t stamp[4];
  uint32_t Stamp() const {
    return stamp[0] | stamp[1] << 8 | stamp[2] << 16 | static_cast<uint32_t>(stamp[3]) << 24;
  }
};

class ChangeStampDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { app.Init(); }
  // 40 x 9 at the desktop's top left: the stamp at (22, 6), screen row 7.
  std::unique_ptr<TDialog> MakeDialog() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 9), "Stamm");
    d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 9, 3), 5));
    stamp = InsertChangeStamp(40, 9, *d);
    d->Insert(std::make_unique<TButton>(TRect(2, 6, 12, 8), "O~K~", cmOK, bfDefault));
    d->SelectNext(false);
    return d;
  }
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TChangeStamp* stamp = nullptr;
};

TEST_F(ChangeStampDialogTest, ConfirmingStampsTheRecordAndCancellingLeavesIt) {
  const uint32_t old = dos::PackTime({2024, 3, 5, 14, 7, 10});
  for (uint16_t key : {kbEnter, kbEsc}) {
    Rec rec{{}, {static_cast<uint8_t>(old), static_cast<uint8_t>(old >> 8),
                 static_cast<uint8_t>(old >> 16), static_cast<uint8_t>(old >> 24)}};
    // Taken before the dialog opens, so that the new stamp must lie between this value and a
    // second reading afterwards. Packed times compare as plain numbers because the year is in the
    // highest bits and the seconds in the lowest.
    const uint32_t before = PackedNow();
    RunDialog(app, MakeDialog(), &rec, {[&] {
                                          // The label starts one row below its dialog row 5 on the
                                          // screen; 0x8E is the code page 437 capital Ä.
                                          EXPECT_EQ(app.Row(6).substr(22, 15), "Letzte \x8Enderung");
                                          EXPECT_EQ(app.Row(7).substr(22, 15), "05.03.24  14:07");
                                          app.Key(key);
                                        }});
    if (key == kbEsc) {
      EXPECT_EQ(rec.Stamp(), old);
    } else {
      EXPECT_GE(rec.Stamp(), before);
      EXPECT_LE(rec.Stamp(), PackedNow());
    }
  }
}

TEST_F(ChangeStampDialogTest, NoStampYetShowsDashes) {
  Rec rec{};
  RunDialog(app, MakeDialog(), &rec, {[&] {
                                        EXPECT_EQ(app.Row(7).substr(22, 15), "--.--.--  --:--");
                                        app.Key(kbEsc);
                                      }});
}

}  // namespace
