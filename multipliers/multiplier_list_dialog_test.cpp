/*
 * Drives the dialog with scripted keys on a headless 80 by 25 screen, against a real store file in
 * a temporary directory. A test fills the store and hands Run a list of steps; keys pressed in one
 * step take effect before the next, which checks the outcome. Checks look at the screen text, the
 * open dialog and the stored entries. CurrentMultiplierEntry, MultipliersChanged and the enabled
 * commands are shared with the code under test and outlive a dialog, so several tests also look at
 * them after closing.
 */
#include "multipliers/multiplier_list_dialog.h"

#include <map>

#include "common/control_test_support.h"
#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/store_hooks.h"
#include "multipliers/multiplier_commands.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/list_box.h"
#include "platform/tv/resource_file.h"

namespace {

using control_test::Keys;
using control_test::RunDialog;

// The letters between tildes are the hot keys, and the steps depend on them: Alt+N for New, Alt+D
// for Change and Alt+L for Delete. Changing a marked letter here means changing the keys pressed
// below.
const std::map<int, std::string> kTexts = {
    {600, "Hebes\x84tze"},         {601, "~G~emeinden"},
    {610, "L\x94schen?"},          {620, "Hebesatz"},
    {621, "~G~emeinde"},           {622, "~H~ebes."},
    {623, "~B~enutzt"},            {630, "Diese Gemeinde ist bereits angelegt!"},
    {60000, "  ~O~K  "},           {60001, "~A~bbruch"},
    {60002, "~N~eu"},              {60003, "\x8En~d~ern"},
    {60004, "~L~\x94schen"}};

// One store entry in short form; refs above zero means that the entry is in use and may not be
// deleted.
struct Entry {
  const char* key;
  const char* multiplier;
  int32_t refs;
};

class MultiplierListDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    store_hooks::Text = [](int key) {
      auto it = kTexts.find(key);
      // An unlisted number gives an empty text, so a dialog that asks for one still opens.
      return it == kTexts.end() ? std::string() : it->second;
    };
    ASSERT_TRUE(OpenMultiplierStore());
    app.Init();
  }
  void TearDown() override {
    // The store is closed here, while the temporary directory that holds its file still exists.
    CloseMultiplierStore();
    store_hooks::Text = nullptr;
  }

  // Adds to whatever the store already holds, and an existing key is overwritten. Tests that need
  // an empty store recreate the file first.
  void Fill(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) {
      TMultiplierEntry m;
      m.SetMultiplierText(e.multiplier);
      m.SetRefCount(e.refs);
      m.SetStamp(0x58650000);
      PutMultiplierEntry(m, e.key);
    }
    // PutMultiplierEntry has just set the flag; it is cleared so that a later true can only come
    // from what the dialog did.
    MultipliersChanged = false;
  }
  // Runs the list dialog as the picker does, keeping a link to it.
  uint16_t Run(const std::string& name, const std::vector<std::function<void()>>& steps) {
    auto d = std::make_unique<TMultiplierListDialog>(name);
    // The dialog is handed over in the next line, so this pointer may be used only inside the
    // steps. Values needed after Run are copied out by a step.
    dialog = d.get();
    return RunDialog(app, std::move(d), nullptr, steps);
  }
  static void TypeText(ScriptedApp& app, const std::string& s) {
    // The cast keeps characters above 0x7F, such as \x81, from turning into negative key codes
    // where char is signed.
    for (char c : s) app.Key(static_cast<uint8_t>(c));
  }
  static bool Enabled(uint16_t c) { return TView::CommandEnabled(c); }
  static int Count() { return MultiplierStore()->Count(); }
  // Rows are searched one by one, so a text that wraps onto a second row is not found.
  bool Shows(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
      if (app.Row(y).find(text) != std::string::npos) return true;
    return false;
  }

  dos::TempDirForTest dir;
  // Declared before app, which is constructed with a reference to it.
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  TMultiplierListDialog* dialog = nullptr;
};

TEST_F(MultiplierListDialogTest, EmptyStoreLeavesOnlyNewAndCancel) {
  // A leftover value that the dialog has to replace with an empty entry; without it the comparison
  // below could pass by chance.
  CurrentMultiplierEntry.SetMultiplierText("999");
  Run("", {[&] {
             EXPECT_FALSE(Enabled(cmOK));
             EXPECT_FALSE(Enabled(cmChangeMultiplier));
             EXPECT_FALSE(Enabled(cmDeleteMultiplier));
             EXPECT_TRUE(Enabled(cmNewMultiplier));
             EXPECT_EQ(CurrentMultiplierEntry, TMultiplierData());
             // Enter, Change and Delete in turn, all of them disabled at this point.
             Keys(app, {kbEnter, kbAltD, kbAltL});
           },
           [&] {
             EXPECT_TRUE(Shows("Hebes\x84tze"));  // still open, nothing else came up
             // This text marks the entry dialog. The title of the list dialog has \x84 in place of
             // the second a, so it cannot match.
             EXPECT_FALSE(Shows("Hebesatz "));
             // An empty name confirmed adds nothing and leaves OK as it was.
             app.Key(kbAltN);
           },
           [&] { app.Key(kbEnter); },
           [&] {
             EXPECT_EQ(Count(), 0);
             // NewEntry enabled OK for the entry dialog and has to take that back, as there is
             // still nothing to pick.
             EXPECT_FALSE(Enabled(cmOK));
             app.Key(kbEsc);
           }});
  // Leaving the dialog gives the commands back to the dialogs that follow.
  EXPECT_TRUE(Enabled(cmOK));
  EXPECT_TRUE(Enabled(cmChangeMultiplier));
  EXPECT_TRUE(Enabled(cmDeleteMultiplier));
  EXPECT_FALSE(MultipliersChanged);
}

TEST_F(MultiplierListDialogTest, NewEntryIsStoredUnderItsCapitalsAndFocused) {
  // The last column is the position in key order: HAMBURG falls between BERLIN and KIEL and so
  // gets 1. The other rows cover an empty store, a letter outside ASCII and blanks around the
  // name.
  const struct {
    std::initializer_list<Entry> existing;
    const char* typed;
    const char* key;
    int focused;
  } cases[] = {
      {{{"BERLIN", "410", 1}, {"KIEL", "430", 0}}, "Hamburg", "HAMBURG", 1},
      // Goes in at the focused position: the entry shown must still be the new one.
      {{{"BERLIN", "410", 3}}, "Aachen", "AACHEN", 0},
      {{}, "M\x81nchen", "M\x9ANCHEN", 0},
      {{{"BERLIN", "410", 0}}, "  Bonn  ", "BONN", 1},
  };
  for (const auto& c : cases) {
    CloseMultiplierStore();
    // Removing the file gives each case an empty store; otherwise the keys of the case before
    // would shift the positions and the count. The store is closed first.
    std::remove(MultiplierStorePath().c_str());
    ASSERT_TRUE(OpenMultiplierStore());
    Fill(c.existing);
    const uint32_t before = PackedNow();
    TMultiplierData mirrored;
    Run("", {[&] { app.Key(kbAltN); },
             [&] {
               TypeText(app, c.typed);
               // Tab moves from the name to the multiplier, and Enter confirms the entry dialog.
               Keys(app, {kbTab, '6', '0', '0', kbEnter});
             },
             [&] {
               EXPECT_EQ(dialog->list->focused, c.focused) << c.typed;
               EXPECT_EQ(dialog->FocusedName(), c.key);
               EXPECT_TRUE(Enabled(cmOK));
               EXPECT_TRUE(Enabled(cmChangeMultiplier));
               // A new entry has no references, so Delete is available even where BERLIN, with
               // three, had the focus before.
               EXPECT_TRUE(Enabled(cmDeleteMultiplier));
               // Copied while the dialog is open, to compare what it mirrored at that moment with
               // what was stored.
               mirrored = CurrentMultiplierEntry;
               app.Key(kbEsc);
             }});
    auto stored = GetMultiplierEntry(c.key);
    ASSERT_TRUE(stored) << c.key;
    EXPECT_EQ(stored->MultiplierText(), "600");
    EXPECT_EQ(stored->RefCount(), 0);
    EXPECT_GE(stored->Stamp(), before);
    EXPECT_EQ(mirrored, stored->Data);
    EXPECT_EQ(Count(), static_cast<int>(c.existing.size()) + 1);
    EXPECT_TRUE(MultipliersChanged);
  }
}

TEST_F(MultiplierListDialogTest, NameThatIsAlreadyAKeyIsRefused) {
  Fill({{"HAMBURG", "470", 0}});
  Run("", {[&] { app.Key(kbAltN); },
           [&] {
             // Typed in small letters on purpose: the clash shows only once the name is compared
             // in capitals.
             TypeText(app, "hamburg");
             app.Key(kbEnter);
           },
           [&] {
             EXPECT_TRUE(Shows("Diese Gemeinde ist bereits angelegt!"));
             EXPECT_TRUE(Shows("Fehler"));
             // This Enter closes only the message. The entry dialog and the list each need an Esc
             // of their own afterwards.
             app.Key(kbEnter);
           },
           [&] {
             // Back in the entry dialog, which is still open.
             EXPECT_TRUE(Shows("Hebesatz "));
             app.Key(kbEsc);
           },
           [&] { app.Key(kbEsc); }});
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(MultipliersChanged);
}

// Blanks around a name are dropped before the key is made: a name of blanks
// adds nothing, and blanks do not make an existing municipality a new one.
TEST_F(MultiplierListDialogTest, BlanksAroundANameAreNotPartOfIt) {
  // A name of blanks is not refused with a message: the entry dialog closes and NewEntry drops the
  // empty key. The other two names become HAMBURG, which exists.
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {{"   ", false}, {" ", false}, {"  hamburg ", true}, {"HAMBURG  ", true}};
  for (const auto& c : cases) {
    // The store is kept between cases. Writing the same key again leaves one entry and clears
    // MultipliersChanged.
    Fill({{"HAMBURG", "470", 0}});
    Run("", {[&] { app.Key(kbAltN); },
             [&] {
               TypeText(app, c.typed);
               Keys(app, {kbTab, '6', '0', '0', kbEnter});
             },
             [&] {
               EXPECT_EQ(Shows("Diese Gemeinde ist bereits angelegt!"), c.refused) << c.typed;
               // After a refusal the message and the entry dialog are both still open; in the
               // other cases just the list is left.
               if (c.refused) Keys(app, {kbEnter, kbEsc});
             },
             [&] {
               EXPECT_FALSE(Shows("Hebesatz ")) << c.typed;
               app.Key(kbEsc);
             }});
    EXPECT_EQ(Count(), 1) << c.typed;
    EXPECT_FALSE(MultipliersChanged) << c.typed;
  }
}

TEST_F(MultiplierListDialogTest, ChangeKeepsKeyAndCountAndStampsTheMoment) {
  Fill({{"BERLIN", "410", 2}, {"KIEL", "430", 0}});
  // Taken before the dialog runs, so that together with the later PackedNow it brackets the moment
  // of the change.
  const uint32_t before = PackedNow();
  Run("", {[&] { app.Key(kbAltD); },
           [&] {
             // The name is shown but cannot be focused; the multiplier has the focus.
             EXPECT_TRUE(Shows(" BERLIN "));
             EXPECT_TRUE(Shows("     2"));
             // The typed digits replace the old 410 as a whole.
             Keys(app, {'4', '2', '5', kbEnter});
           },
           [&] { app.Key(kbEsc); }});
  auto stored = GetMultiplierEntry("BERLIN");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->MultiplierText(), "425");
  // The count passes through the entry dialog and back; losing it would make a used entry
  // deletable.
  EXPECT_EQ(stored->RefCount(), 2);
  EXPECT_GE(stored->Stamp(), before);
  EXPECT_LE(stored->Stamp(), PackedNow());
  // Shows that ChangeEntry refreshed the mirror too, although the focus never moved.
  EXPECT_EQ(CurrentMultiplierEntry, stored->Data);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(GetMultiplierEntry("KIEL")->MultiplierText(), "430");
  EXPECT_TRUE(MultipliersChanged);
}

TEST_F(MultiplierListDialogTest, DeleteIsDisabledWhileTheEntryIsUsed) {
  Fill({{"BERLIN", "410", 2}, {"KIEL", "430", 0}});
  Run("", {[&] {
             EXPECT_FALSE(Enabled(cmDeleteMultiplier));
             EXPECT_TRUE(Enabled(cmChangeMultiplier));
             // Moving down changes the bar's value, and that broadcast is what updates the
             // commands: BERLIN has two references, KIEL none.
             app.Key(kbDown);
           },
           [&] {
             EXPECT_TRUE(Enabled(cmDeleteMultiplier));
             EXPECT_EQ(CurrentMultiplierEntry.MultiplierText(), "430");
             app.Key(kbUp);
           },
           [&] {
             EXPECT_FALSE(Enabled(cmDeleteMultiplier));
             app.Key(kbAltL);  // disabled: no question comes
           },
           [&] {
             EXPECT_FALSE(Shows("L\x94schen?"));
             app.Key(kbDown);
           },
           [&] { app.Key(kbEsc); }});
  EXPECT_EQ(Count(), 2);
  // Closed on a free entry with a used one first: no command is left off.
  EXPECT_TRUE(Enabled(cmDeleteMultiplier));
  EXPECT_TRUE(Enabled(cmOK));
}

TEST_F(MultiplierListDialogTest, DeletingTheLastFocusesTheNewLastAndTheOnlyEmptiesTheList) {
  Fill({{"AACHEN", "380", 0}, {"BONN", "450", 0}, {"KIEL", "430", 0}});
  // End goes to KIEL at position 2, so the deletion takes away the last position.
  Run("", {[&] { Keys(app, {kbEnd, kbAltL}); },
           [&] {
             EXPECT_TRUE(Shows("L\x94schen?"));
             app.Key(kbEsc);  // not confirmed: nothing goes
           },
           [&] {
             EXPECT_EQ(Count(), 3);
             app.Key(kbAltL);
           },
           [&] { app.Key('j'); },
           [&] {
             EXPECT_EQ(Count(), 2);
             EXPECT_EQ(dialog->list->range, 2);
             // Two entries remain, so position 2 no longer exists and the focus falls back to 1,
             // which is BONN with 450.
             EXPECT_EQ(dialog->list->focused, 1);
             EXPECT_EQ(CurrentMultiplierEntry.MultiplierText(), "450");
             app.Key(kbEsc);
           }});
  EXPECT_FALSE(GetMultiplierEntry("KIEL"));
  EXPECT_TRUE(MultipliersChanged);

  // The second half starts from a new file with a single entry, so that deleting it empties the
  // list.
  CloseMultiplierStore();
  std::remove(MultiplierStorePath().c_str());
  ASSERT_TRUE(OpenMultiplierStore());
  Fill({{"BONN", "450", 0}});
  Run("", {[&] { app.Key(kbAltL); },
           [&] { app.Key('j'); },
           [&] {
             EXPECT_EQ(Count(), 0);
             EXPECT_EQ(dialog->list->range, 0);
             EXPECT_FALSE(Enabled(cmOK));
             EXPECT_FALSE(Enabled(cmChangeMultiplier));
             EXPECT_FALSE(Enabled(cmDeleteMultiplier));
             // With nothing left, the mirror must not keep the values of the deleted BONN.
             EXPECT_EQ(CurrentMultiplierEntry, TMultiplierData());
             app.Key(kbEsc);
           }});
}

TEST_F(MultiplierListDialogTest, PickerFocusesTheTownsMunicipality) {
  Fill({{"AACHEN", "380", 0}, {"BONN", "450", 4}, {"KIEL", "430", 0}});
  std::string picked;
  // The postcode and the blank are skipped, and the rest in capitals matches the key at position
  // 1.
  const uint16_t result = Run("53111 Bonn", {[&] {
                                EXPECT_EQ(dialog->list->focused, 1);
                                EXPECT_EQ(CurrentMultiplierEntry.MultiplierText(), "450");
                                EXPECT_FALSE(Enabled(cmDeleteMultiplier));
                                // Read before Enter, because the dialog is gone once Run returns.
                                picked = dialog->FocusedName();
                                app.Key(kbEnter);
                              }});
  EXPECT_EQ(result, cmOK);
  EXPECT_EQ(picked, "BONN");
}

TEST_F(MultiplierListDialogTest, FromTheMenuTheFirstMunicipalityIsFocused) {
  Fill({{"AACHEN", "380", 0}, {"BONN", "450", 0}});
  app.Then([&] {
       // Returns only when the dialog is closed, so the next step runs while this one is still
       // waiting, and Quit comes last.
       ExecMultiplierMaintenance();
       app.Quit();
     })
      .Then([&] {
        EXPECT_EQ(CurrentMultiplierEntry.MultiplierText(), "380");
        // Row of the first list item: the dialog is centred, the list at (3, 3).
        EXPECT_EQ(app.Row(8).substr(17, 7), " AACHEN");
        app.Key(kbEnter);
      });
  app.Run();
  // Leaving with OK only picks an entry; it writes nothing to the store.
  EXPECT_FALSE(MultipliersChanged);
  EXPECT_EQ(Count(), 2);
}

}  // namespace
