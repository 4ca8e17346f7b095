/*
 * Runs the whole program object on a headless terminal in a prepared program directory and checks
 * its screen, views and files. A test calls Init, queues steps with Then, lets Run work them off
 * and ends with Done; an action and the check of its effect stand in separate steps, so that the
 * event loop can run between them. Several tests start a second program object on the files the
 * first one left. Company data is held in globals that outlive the program object, so such tests
 * clear CurrentCompany before the second start. Screen rows hold code-page bytes, which is why
 * umlauts appear as hex escapes.
 */
#include "shell/trade_tax_app.h"

#include <fcntl.h>

#include <algorithm>
#include <fstream>

#include "common/cp_literal.h"
#include "common/keep_focus_list_box.h"
#include "common/program_commands.h"
#include "common/value_text.h"
#include "companies/company_line.h"
#include "companies/company_store.h"
#include "multipliers/multiplier_store.h"
#include "platform/tv/collection.h"
#include "platform/tv/dialog.h"
#include "platform/tv/resource_file.h"
#include "platform/tv/scroll_bar.h"
#include "platform/tv/stream.h"
#include "platform/tv/window.h"
#include "shell/hint_status_line.h"
#include "shell/position_indicator.h"
#include "shell/shell_test_support.h"
#include "taxinput/tax_data_file.h"

namespace {

using shell_test::ProgramDirTest;
using shell_test::TestApp;

class TradeTaxAppTest : public ProgramDirTest {};

// Gives the first company line on the desktop or nullptr, and needs Init to have made the desktop.
// A second line would go unnoticed here.
TCompanyLine* FindCompanyLine() {
  return dynamic_cast<TCompanyLine*>(
      TProgram::deskTop->FirstThat([](TView* v) { return dynamic_cast<TCompanyLine*>(v); }));
}

// Walks the linked menu items next to a table of expected ones, so a missing, extra or misplaced
// entry fails as well as a changed one.
TEST_F(TradeTaxAppTest, MenuBarHasTheProgramsMenusKeysAndContexts) {
  TestApp app(terminal_, Dir());
  app.Init();
  // Brings the drawn views to the terminal, whose rows are read next.
  app.Flush();
  // One blank at the left, then each title with a blank on both sides: 1 + 7 + 12 + 9 + 8 + 11 =
  // 48 characters.
  EXPECT_EQ(app.Row(0).substr(0, 48), "  Datei  Stammdaten  Eingabe  Listen  Sonstiges ");
  EXPECT_EQ(TProgram::menuBar->size.x, 80);

  // Keys and help contexts are given as plain numbers in the table, so a changed constant is
  // noticed too.
  struct Item {
    const char* name;
    const char* param;
    uint16_t key, command, helpCtx;
  };
  // An item with an empty name is a separator.
  const std::vector<std::pair<Item, std::vector<Item>>> menus = {
      {{"~D~atei", "", 0, 0, 20000},
       {{"~N~eu", "Alt+F3", 0x6A00, cmNewCompany, 20001},
        {"\x99~f~fnen", "F3", 0x3D00, cmOpenCompany, 20002},
        {"Zwischen~s~peichern", "F2", 0x3C00, cmSaveCompany, 20003},
        {"", "", 0, 0, 0},
        {"~B~eenden", "Alt+F4", 0x6B00, cmQuit, 20020}}},
      {{"~S~tammdaten", "", 0, 0, 20050},
       {{"~F~irmenstamm", "", 0, cmCompanyMaster, 20051},
        {"~D~rucker-Zuordnung", "", 0, cmPrinterAssign, 20052},
        {"~H~ebes\x84tze", "", 0, cmMultipliers, 20053}}},
      {{"~E~ingabe", "", 0, 0, 20100},
       {{"Gewerbe~k~apital", "F5", 0x3F00, cmTradeCapital, 20101},
        {"Gewerbe~e~rtrag", "F6", 0x4000, cmTradeEarnings, 20102},
        {"", "", 0, 0, 0},
        {"Gewerbesteuer ab ~2~008 (Euro)...", "", 0, cmLaw2008Input, 21000}}},
      {{"~L~isten", "", 0, 0, 20200},
       {{"~S~teuerberechnung", "F4", 0x3E00, cmTaxReport, 20201},
        {"~H~ebesatz-Liste", "", 0, cmMultiplierList, 20202},
        {"Gewerbesteuer ab ~2~008...", "", 0, cmLaw2008Report, 21100}}},
      {{"S~o~nstiges", "", 0, 0, 20300},
       {{"~L~aufende Druckauftr\x84ge", "", 0, cmPrintJobs, 20301},
        {"~B~ildschirm-Modus", "", 0, cmScreenMode, 20302},
        {"", "", 0, 0, 0},
        {"~I~nfo \x81""ber Tarvo", "", 0, cmAbout, 20304}}},
  };
  // The items are owned by the menu bar; these pointers just look at them and are valid until
  // Done.
  TMenuItem* sub = TProgram::menuBar->menu->items.get();
  for (const auto& [menu, items] : menus) {
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->name, menu.name);
    EXPECT_EQ(sub->helpCtx, menu.helpCtx) << menu.name;
    ASSERT_NE(sub->subMenu, nullptr);
    TMenuItem* it = sub->subMenu->items.get();
    for (const Item& want : items) {
      ASSERT_NE(it, nullptr) << menu.name;
      EXPECT_EQ(it->name, want.name);
      EXPECT_EQ(it->param, want.param) << want.name;
      EXPECT_EQ(it->keyCode, want.key) << want.name;
      EXPECT_EQ(it->command, want.command) << want.name;
      EXPECT_EQ(it->helpCtx, want.helpCtx) << want.name;
      it = it->next.get();
    }
    // The chain must end where the table does, otherwise the menu has an item too many.
    EXPECT_EQ(it, nullptr) << menu.name;
    sub = sub->next.get();
  }
  EXPECT_EQ(sub, nullptr);
  app.Done();
}

// The menu bar and the status line span the screen at every width: at the
// start, after each resize (grow and shrink, one after the other), after a
// screen-mode switch and after a desktop stored at another width is restored.
TEST_F(TradeTaxAppTest, MenuBarAndStatusLineAreAlwaysAsWideAsTheScreen) {
  // Reads the size anew at each call. At 80 by 25 the menu bar has row 0, the desktop rows 1 to 23
  // and the status line row 24, since the lower right corner of a TRect is exclusive. A failed
  // ASSERT in here leaves the lambda, not the test.
  auto expectSpans = [](TestApp& app, const std::string& when) {
    const int w = app.size.x;
    const int h = app.size.y;
    EXPECT_EQ(TProgram::menuBar->GetBounds(), TRect(0, 0, w, 1)) << when;
    EXPECT_EQ(TProgram::statusLine->GetBounds(), TRect(0, h - 1, w, h)) << when;
    EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 1, w, h - 1)) << when;
    TView* line = TProgram::deskTop->FirstThat(
        [](TView* v) { return dynamic_cast<TCompanyLine*>(v) != nullptr; });
    ASSERT_NE(line, nullptr) << when;
    EXPECT_EQ(line->size.x, w) << when;
    app.Flush();
    // Below 50 columns the titles and keys cannot all fit.
    if (w < 50) return;
    const std::string menu = app.Row(0);
    for (const char* title : {"Datei", "Stammdaten", "Eingabe", "Listen", "Sonstiges"})
      EXPECT_NE(menu.find(title), std::string::npos) << when << ": " << title;
    const std::string status = app.Row(h - 1);
    // The literal is split after \x99 because a hex escape takes in all hex digits that follow,
    // and the f of "ffnen" is one.
    for (const char* key : {"F3 \x99""ffnen", "F10 Men\x81", "Alt+F4 Ende"})
      EXPECT_NE(status.find(key), std::string::npos) << when << ": " << key;
    // Their colour reaches the last column.
    EXPECT_EQ(app.Attr(w - 1, 0), app.Attr(w - 2, 0)) << when;
    EXPECT_EQ(app.Attr(w - 1, h - 1), app.Attr(w - 2, h - 1)) << when;
  };
  {
    term::HeadlessTerminal wide(132, 43, true);
    TestApp app(wide, Dir());
    app.Init();
    expectSpans(app, "start at 132");
    // Grows and shrinks in turn. At 30 columns the lambda above returns early, so there the bounds
    // and the company line's width are checked but not the texts. The queued steps refer to these
    // elements, so the array must live until Run has ended.
    const struct {
      int columns, rows;
    } sizes[] = {{80, 25}, {100, 30}, {132, 43}, {60, 20}, {30, 10}, {132, 43}};
    app.Then([&] { app.Key(kbEsc); });  // the About box of the first start
    for (const auto& sz : sizes) {
      // The resize is fed in one step and checked in the next, after the event loop has picked it
      // up.
      app.Then([&] { wide.FeedResize(sz.columns, sz.rows); })
          .Then([&] {
            EXPECT_EQ(app.size.x, sz.columns);
            expectSpans(app, "resized to " + std::to_string(sz.columns));
          });
    }
    app.Then([&] {
         app.ToggleScreenMode();
         EXPECT_EQ(app.size.y, 43);
         expectSpans(app, "43 lines");
       })
        .Then([&] { wide.FeedResize(90, 35); })
        .Then([&] { expectSpans(app, "43 lines at 90"); })
        .Then([&] {
          app.ToggleScreenMode();
          expectSpans(app, "back to 25 lines");
        })
        .Then([&] { wide.FeedResize(132, 43); })
        .Then([&] { app.Key(kbAltF4); });
    app.Run();
    app.Done();
  }
  // The desktop was stored 132 columns wide.
  TestApp app(terminal_, Dir());
  app.Init();
  expectSpans(app, "restored at 80");
  app.Done();
}

// Compares the status definitions as a chain, not as drawn: three ranges of help contexts, of
// which just the first has keys.
TEST_F(TradeTaxAppTest, StatusLineShowsKeysOnlyOutsideMenusAndDialogs) {
  TestApp app(terminal_, Dir());
  app.Init();
  struct Key {
    const char* text;
    uint16_t key, command;
  };
  const struct {
    uint16_t min, max;
    std::vector<Key> keys;
  } defs[] = {
      {0, 19999,
       {{"~F3~ \x99""ffnen", 0x3D00, cmOpenCompany},
        {"~F10~ Men\x81", 0x4400, cmMenu},
        {"~Alt+F4~ Ende", 0x6B00, cmQuit},
        {"", 0x011B, cmClose}}},
      {20000, 60000, {}},
      {60001, 65535, {}},
  };
  TStatusDef* def = TProgram::statusLine->defs.get();
  for (const auto& want : defs) {
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->min, want.min);
    EXPECT_EQ(def->max, want.max);
    // For the two upper ranges the key list is empty, so the loop is skipped and the first item
    // must already be null.
    TStatusItem* item = def->items.get();
    for (const Key& k : want.keys) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text, k.text);
      EXPECT_EQ(item->keyCode, k.key);
      EXPECT_EQ(item->command, k.command);
      item = item->next.get();
    }
    EXPECT_EQ(item, nullptr);
    def = def->next.get();
  }
  EXPECT_EQ(def, nullptr);
  const TRect r = TProgram::statusLine->GetBounds();
  EXPECT_EQ(r, TRect(0, 24, 80, 25));
  app.Done();
}

// Covers both reasons for a new hint: a changed memory figure under the same context, and a
// changed context when a dialog opens.
TEST_F(TradeTaxAppTest, HintFollowsTheFreeMemoryAndTheDialogContext) {
  TestApp app(terminal_, Dir());
  app.Init();
  // Keys, bar and hint text as they stand in the row; the tests below append the memory figure.
  const std::string desktopLine =
      " F3 \x99""ffnen  F10 Men\x81  Alt+F4 Ende \xB3 Bitte Befehl w\x84hlen";
  // Drops the blanks at the end of the row. For a row of blanks the search gives npos, and npos +
  // 1 is 0, so the result is empty.
  auto trimmed = [&](int y) {
    std::string row = app.Row(y);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  };
  TWindow dialog(TRect(10, 5, 40, 15), "Test", wnNoNumber);
  // This context lies outside the range that has keys, so the line starts with the bar during the
  // dialog.
  dialog.helpCtx = hcDialog;
  app.Then([&] { app.Key(kbEsc); })  // the About box of the first start
      .Then([&] {
        EXPECT_EQ(trimmed(24), desktopLine + " (123.456 Byte frei)");
        // Takes effect in the next idle pass, hence the check in the following step. The figure is
        // padded to seven characters: " 56.789" is as wide as "123.456".
        shell_test::testFreeMemory = 56789;
      })
      .Then([&] {
        // The figure changed without any change of context.
        EXPECT_EQ(trimmed(24), desktopLine + " ( 56.789 Byte frei)");
        app.ExecView(&dialog);  // the next step runs inside
      })
      .Then([&] {
        EXPECT_EQ(trimmed(24),
                  "\xB3 Eingaben mit Tab wechseln, mit Enter best\x84tigen ( 56.789 Byte frei)");
        // Lets the ExecView call of the step before return; until then that step is still running.
        dialog.EndModal(cmCancel);
      })
      .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
  app.Run();
  app.Done();
}

// The hot keys reach the company commands: F3 in an empty program
// directory says that there is no company yet; F5 asks for one first.
TEST_F(TradeTaxAppTest, HotKeysReachTheCompanyCommands) {
  TestApp app(terminal_, Dir());
  app.Init();
  // Run is entered once per key on the same program object, and cmQuit ends the loop each time;
  // Done follows after both.
  for (uint16_t key : {kbF3, kbF5}) {
    app.Then([&] { app.Key(kbEsc); })
        .Then([&, key] { app.Key(key); })
        .Then([&] {
          EXPECT_NE(app.Screen().find("Es sind keine Mandanten angelegt!"), std::string::npos)
              << app.Screen();
          app.Key(kbEnter);
        })
        .Then([&] {
          // Enter must have closed the message before the program is told to quit.
          EXPECT_EQ(app.Screen().find("Es sind keine Mandanten"), std::string::npos);
          app.PutEvent(TEvent::Command(cmQuit));
        });
    app.Run();
  }
  app.Done();
}

// With no stored desktop in the directory, Init has to make the company line itself and the About
// box has to open.
TEST_F(TradeTaxAppTest, FirstStartShowsAnEmptyCompanyLineAndTheAboutBox) {
  TestApp app(terminal_, Dir());
  app.Init();
  TCompanyLine* line = FindCompanyLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, "");
  // Relative to the desktop, which starts in screen row 1: its row 22 is screen row 23, just above
  // the status line.
  EXPECT_EQ(line->GetBounds(), TRect(0, 22, 80, 23));
  EXPECT_TRUE(CurrentCompany.empty());
  // The directory the program was found in, whatever its file is called.
  EXPECT_EQ(app.ProgramDir, Dir());
  app.Then([&] {
        // The About box, centred on top of the desktop.
        EXPECT_EQ(app.Row(8).find("Tarvo"), 37u) << app.Screen();
        // The text has 24 characters, so starting at column 28 leaves 28 columns on either side of
        // an 80-column screen.
        EXPECT_EQ(app.Row(9).find("Version 2.03 (Real Mode)"), 28u);
        EXPECT_EQ(app.Row(10).find("Gewerbesteuer-Berechnung"), 28u);
        EXPECT_NE(app.Row(19).find("Ok"), std::string::npos);
        // No keys before the bar: the box has a dialog's help context.
        EXPECT_EQ(app.Row(24).substr(0, 10), "\xB3 Eingaben");
        app.Key(kbEsc);
      })
      .Then([&] {
        EXPECT_EQ(app.Screen().find("Gewerbesteuer"), std::string::npos);
        app.PutEvent(TEvent::Command(cmQuit));
      });
  app.Run();
  ASSERT_FALSE(app.commands.empty());
  // The test program records the commands it sees; cmAbout in front shows that the box came from
  // the start and not from a key.
  EXPECT_EQ(app.commands.front(), cmAbout);
  app.Done();
  // Quitting stores the settings and the desktop file.
  EXPECT_TRUE(std::filesystem::exists(Path("TARVOPG.CFG")));
  EXPECT_TRUE(std::filesystem::exists(Path("TARVOPG.DSK")));
}

// Damages a desktop file in several ways and expects the same result as with none: a new desktop
// with a company line, the About box and no error that ends the program.
TEST_F(TradeTaxAppTest, DamagedDesktopFileGivesTheDefaultDesktop) {
  // The bytes of a file written by a real quit, so that the damaged forms differ from a valid one
  // just where intended.
  std::string good;
  {
    TestApp app(terminal_, Dir());
    app.Init();
    app.Then([&] { app.Key(kbEsc); }).Then([&] { app.Key(kbAltF4); });
    app.Run();
    app.Done();
    std::ifstream in(Path("TARVOPG.DSK"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The patches below reach up to offset 26 and would fall outside a shorter file.
  ASSERT_GT(good.size(), 30u);
  // Overwrites bytes in place, so the file keeps its length. At offset 24, after 2 bytes of type
  // id and 22 of the view, "\xFF\x7F" is read low byte first as 32767 subviews. Patches that
  // contain a zero byte need the explicit length, as a plain literal would end there.
  auto patched = [&](size_t at, std::string bytes) {
    std::string d = good;
    d.replace(at, bytes.size(), bytes);
    return d;
  };
  const struct {
    const char* what;
    std::string content;
  } damaged[] = {
      {"empty", ""},
      {"not a stream of objects", "not a desktop at all"},
      {"a type nobody registered", std::string("\xFF\xFF\x01", 3)},
      {"ends half-way", good.substr(0, good.size() / 2)},
      {"ends before the last byte", good.substr(0, good.size() - 1)},
      // The subview count follows the type id and the 22 bytes of the view.
      {"subview count beyond the file", patched(24, std::string("\xFF\x7F", 2))},
      {"background link out of range", patched(good.size() - 3, std::string("\x63\x00", 2))},
      {"a group, not a desktop", patched(0, std::string("\x06\x00", 2))},
  };
  for (const auto& c : damaged) {
    // Written anew for each case, because the quit of the case before has stored a good desktop
    // again. The temporary stream closes at the end of the statement, before Init reads the file.
    std::ofstream(Path("TARVOPG.DSK"), std::ios::binary | std::ios::trunc) << c.content;
    TestApp app(terminal_, Dir());
    app.Init();
    EXPECT_NE(FindCompanyLine(), nullptr) << c.what;
    // The standard size, so nothing of the damaged desktop was kept.
    EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 1, 80, 24)) << c.what;
    app.Then([&] {
          EXPECT_NE(app.Screen().find("Gewerbesteuer-Berechnung"), std::string::npos) << c.what;
          app.Key(kbEsc);
        })
        .Then([&] { app.PutEvent(TEvent::Command(cmQuit)); });
    app.Run();
    ASSERT_FALSE(app.commands.empty());
    EXPECT_EQ(app.commands.front(), cmAbout) << c.what;
    app.Done();
  }
}

// Alt+F4 stores the desktop; the next start restores it instead of showing
// the About box, and its company line shows the company open now. A window
// of the program's own stored views comes back with it.
TEST_F(TradeTaxAppTest, DesktopIsStoredAtQuitAndRestoredAtTheNextStart) {
  // The directory that holds the company's files must exist before its master record is written.
  dir_.MakeDir("ACME.MAN");
  {
    TestApp app(terminal_, Dir());
    app.Init();
    // An id of 0 means an unregistered type, which could not be stored at the quit.
    ASSERT_NE(RegisteredTypeId(*TProgram::deskTop), 0);
    ASSERT_NE(RegisteredTypeId(*FindCompanyLine()), 0);
    TCompanyMaster m;
    m.Rec.SetShortName("ACME");
    m.Rec.SetLine1("Acme GmbH");
    m.Rec.SetLine2("Hauptstr. 1");
    ASSERT_TRUE(WriteMaster(m));
    ASSERT_TRUE(SwitchCompany("ACME"));
    // Holds one view of each of three program types, with values that differ from their defaults,
    // so that a view rebuilt empty would be noticed.
    auto w = std::make_unique<TWindow>(TRect(5, 2, 60, 18), "Werte", 1);
    w->Insert(std::make_unique<TValueText>(TRect(2, 2, 20, 3), "12.345", 13));
    TScrollBar* bar = w->StandardScrollBar(sbVertical);
    auto* list = w->Insert(std::make_unique<TKeepFocusListBox>(TRect(2, 4, 30, 10), 1, bar));
    auto items = std::make_unique<TStringCollection>(4, 4);
    for (const char* t : {"BONN", "KIEL", "ULM"}) items->Insert(t);
    list->NewList(std::move(items));
    // Comes after NewList, which sets the range the index refers to. Index 2 is the third entry,
    // "ULM".
    list->FocusItem(2);
    w->Insert(std::make_unique<TPositionIndicator>(TRect(2, 12, 30, 13)))->SetValue(3, 12);
    TProgram::deskTop->Insert(std::move(w));
    app.Then([&] { app.Key(kbEsc); }).Then([&] { app.Key(kbAltF4); });
    app.Run();
    app.Done();
  }
  {
    // The file holds the line as it was at the quit.
    TBufStream s(Path("TARVOPG.DSK"), stOpenRead, 512);
    // Reads the file without a program object, so this shows what was stored, before the next
    // start brings the line up to date.
    std::unique_ptr<TDeskTop> stored = s.GetAs<TDeskTop>();
    ASSERT_TRUE(stored) << s.Status;
    auto* line = dynamic_cast<TCompanyLine*>(
        stored->FirstThat([](TView* v) { return dynamic_cast<TCompanyLine*>(v); }));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "ACME \xB3 Acme GmbH Hauptstr. 1");
    EXPECT_EQ(line->maxLen, 80);
    EXPECT_EQ(line->GetBounds(), TRect(0, 22, 80, 23));
    EXPECT_EQ(line->eventMask, evBroadcast);
  }
  // Changed behind the stored desktop's back: the line shows what is open.
  TCompanyMaster renamed(CurrentMaster);
  renamed.Rec.SetLine1("Neu GmbH");
  ASSERT_TRUE(WriteMaster(renamed));
  // The global still names the company from the first run; once it is cleared, "ACME" can come
  // back from the files alone.
  CurrentCompany.clear();
  TestApp app(terminal_, Dir());
  app.Init();
  EXPECT_EQ(CurrentCompany, "ACME");
  TDeskTop& desk = *TProgram::deskTop;
  EXPECT_EQ(desk.GetBounds(), TRect(0, 1, 80, 24));
  int lines = 0;
  desk.ForEach([&](TView* v) { lines += dynamic_cast<TCompanyLine*>(v) != nullptr; });
  // Init adds a line just when the restored desktop has none, so a second one here would mean that
  // check had failed.
  EXPECT_EQ(lines, 1);
  TCompanyLine* line = FindCompanyLine();
  ASSERT_NE(line, nullptr);
  // The desktop file says "Acme GmbH" and the master record "Neu GmbH", so this text must come
  // from the broadcast at the end of Init.
  EXPECT_EQ(line->text, "ACME \xB3 Neu GmbH Hauptstr. 1");
  auto* w = dynamic_cast<TWindow*>(desk.First());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->title, "Werte");
  // A line made anew would stand in front of the window, not behind it.
  EXPECT_LT(desk.IndexOf(line), desk.IndexOf(w));
  // Stay null for a view that did not come back; the ASSERT after the loop stops the test before
  // they are used.
  TValueText* value = nullptr;
  TKeepFocusListBox* list = nullptr;
  TPositionIndicator* position = nullptr;
  w->ForEach([&](TView* v) {
    if (auto* p = dynamic_cast<TValueText*>(v)) value = p;
    if (auto* p = dynamic_cast<TKeepFocusListBox*>(v)) list = p;
    if (auto* p = dynamic_cast<TPositionIndicator*>(v)) position = p;
  });
  ASSERT_TRUE(value && list && position);
  EXPECT_EQ(value->text, "12.345");
  EXPECT_EQ(value->maxLen, 13);
  ASSERT_NE(list->vScrollBar, nullptr);
  // The list refers to a scroll bar beside it in the window, and that link has to lead to the
  // restored bar.
  EXPECT_EQ(list->vScrollBar->owner, w);
  EXPECT_EQ(list->range, 3);
  EXPECT_EQ(list->focused, 2);
  EXPECT_EQ(list->GetText(2, 255), "ULM");
  EXPECT_EQ(position->Current, 3);
  EXPECT_EQ(position->Total, 12);
  app.Then([&] {
        // Row 23 holds the company line: a blank, 27 characters of text and blanks after it.
        EXPECT_EQ(app.Row(23).substr(0, 30), " ACME \xB3 Neu GmbH Hauptstr. 1  ");
        app.Key(kbAltF4);
      });
  app.Run();
  // A restored desktop takes the place of the About box, so its command must not appear at all.
  EXPECT_EQ(std::count(app.commands.begin(), app.commands.end(), cmAbout), 0);
  app.Done();
}

// Esc on the desktop closes the active window through the status line's
// hidden key; inside a dialog it cancels the dialog instead.
TEST_F(TradeTaxAppTest, EscClosesTheActiveWindowOrCancelsTheDialog) {
  // Sends Esc with a window and a dialog both open, then again with the window alone, to see which
  // of them it reaches.
  TestApp app(terminal_, Dir());
  app.Init();
  TWindow* report = TProgram::deskTop->Insert(
      std::make_unique<TWindow>(TRect(5, 2, 60, 15), "Bericht", 1));
  // Compares addresses and does not look into the window: the desktop owns it, and once closed the
  // pointer must not be followed.
  auto reportOpen = [&] {
    return TProgram::deskTop->FirstThat([&](TView* v) { return v == report; }) != nullptr;
  };
  TDialog dialog(TRect(10, 5, 40, 15), "Test");
  dialog.helpCtx = hcDialog;
  // Set when ExecView returns, which is after the step that presses Esc, so it can be checked one
  // step later.
  uint16_t dialogResult = 0;
  app.Then([&] { app.Key(kbEsc); })  // the About box of the first start
      .Then([&] {
        ASSERT_TRUE(reportOpen());
        dialogResult = app.ExecView(&dialog);  // the next step runs inside
      })
      .Then([&] { app.Key(kbEsc); })
      .Then([&] {
        EXPECT_EQ(dialogResult, cmCancel);
        EXPECT_TRUE(reportOpen());
        app.Key(kbEsc);
      })
      .Then([&] {
        // With the dialog gone, the same key now closes the window.
        EXPECT_FALSE(reportOpen());
        app.PutEvent(TEvent::Command(cmQuit));
      });
  app.Run();
  app.Done();
}

// A terminal that shows, on standard output, when it was given back.
class ReportingTerminal : public term::HeadlessTerminal {
 public:
  // Writes straight to the descriptor, without a buffer, so the mark keeps its place before the
  // error text that follows. 19 is the length of the mark.
  void Suspend() override {
    (void)!::write(STDOUT_FILENO, "[terminal restored]", 19);
    HeadlessTerminal::Suspend();
  }
};

// Takes away one resource file at a time and checks exit code and console output, including that
// the terminal is given back before the message appears.
TEST_F(TradeTaxAppTest, MissingResourceFileEndsTheProgram) {
  const struct {
    const char* file;
    const char* console;
  } cases[] = {
      {"HINT.RES", "[terminal restored]Error: Cannot initialize stream (HINT.RES)\r\n"},
      {"TARVOPG.RES", "[terminal restored]Error: Cannot initialize stream (TARVOPG.RES)\r\n"},
  };
  for (const auto& c : cases) {
    const std::string saved = Path(std::string(c.file) + ".saved");
    // Moved aside and not deleted, because the next case needs it again.
    std::filesystem::rename(Path(c.file), saved);
    const std::string out = Path("console.txt");
    ReportingTerminal t;
    // The block runs in a child process: the redirected output and the exit stay there, and the
    // parent reads the console file afterwards. The empty pattern accepts whatever is on standard
    // error.
    EXPECT_EXIT(
        {
          const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
          ::dup2(fd, STDOUT_FILENO);
          TestApp app(t, Dir());
          app.Init();
        },
        ::testing::ExitedWithCode(1), "")
        << c.file;
    std::ifstream in(out, std::ios::binary);
    std::string console((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(console, c.console);
    std::filesystem::rename(saved, Path(c.file));
  }
}

// Checks three things about the save: the settings are written, the screen stays as it was and the
// store callbacks are gone.
TEST_F(TradeTaxAppTest, SavingWithoutScreenKeepsTheSettings) {
  TestApp app(terminal_, Dir());
  app.Init();
  // Removed so that finding it later proves that this call wrote it.
  std::filesystem::remove(Path("TARVOPG.CFG"));
  // A count of screen updates; the same number afterwards means nothing was drawn.
  const int updates = terminal_.Updates();
  app.SaveDataWithoutScreen();
  EXPECT_TRUE(std::filesystem::exists(Path("TARVOPG.CFG")));
  EXPECT_EQ(terminal_.Updates(), updates);
  EXPECT_FALSE(store_hooks::ShowStatusMessage);
  app.Done();  // nothing is written twice
}

// A hang-up loses nothing typed and confirmed: the open company's tax data
// and a multiplier just stored are in their files afterwards.
TEST_F(TradeTaxAppTest, SavingWithoutScreenKeepsTheCompanysDataAndTheMultipliers) {
  dir_.MakeDir("ACME.MAN");
  TestApp app(terminal_, Dir());
  app.Init();
  TCompanyMaster m;
  m.Rec.SetShortName("ACME");
  ASSERT_TRUE(WriteMaster(m));
  ASSERT_TRUE(SwitchCompany("ACME"));
  // Changed in memory alone; nothing but the save below can bring it into the file.
  CurrentEarnings.SetProfit(123456);
  TMultiplierEntry entry;
  entry.SetMultiplierText("410");
  PutMultiplierEntry(entry, "BONN");
  app.SaveDataWithoutScreen();
  // The store is closed by the save, so the file can be opened on its own further down.
  EXPECT_EQ(MultiplierStore(), nullptr);

  // Overwritten first, so that 123456 can come only from the file.
  CurrentEarnings.SetProfit(0);
  LoadCompanyTaxData();
  EXPECT_EQ(CurrentEarnings.Profit(), 123456);
  // Reads the file directly and not through the store, to see what really is on disk.
  TResourceFile rf(std::make_unique<TBufStream>(Path("HEBESATZ.DAT"), stOpenRead, 512));
  std::unique_ptr<TMultiplierEntry> back = rf.GetAs<TMultiplierEntry>("BONN");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->MultiplierText(), "410");
  app.Done();
}

// A desktop stored while a company was open, restored when none is: the
// company line is emptied instead of naming the company of the last run.
TEST_F(TradeTaxAppTest, RestoredDesktopWithoutAnOpenCompanyShowsAnEmptyLine) {
  dir_.MakeDir("ACME.MAN");
  {
    TestApp app(terminal_, Dir());
    app.Init();
    TCompanyMaster m;
    m.Rec.SetShortName("ACME");
    m.Rec.SetLine1("Acme GmbH");
    ASSERT_TRUE(WriteMaster(m));
    ASSERT_TRUE(SwitchCompany("ACME"));
    app.Then([&] { app.Key(kbEsc); }).Then([&] { app.Key(kbAltF4); });
    app.Run();
    app.Done();
  }
  {
    std::ifstream in(Path("TARVOPG.DSK"), std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure the stored desktop does name the company; without that, an empty line later would
    // prove nothing.
    ASSERT_NE(stored.find("ACME \xB3 Acme GmbH"), std::string::npos);
  }
  // Without the settings the next start does not know which company was last open. The ASSERT also
  // shows that the file was there.
  ASSERT_TRUE(std::filesystem::remove(Path("TARVOPG.CFG")));
  CurrentCompany.clear();
  TestApp app(terminal_, Dir());
  app.Init();
  EXPECT_TRUE(CurrentCompany.empty());
  TCompanyLine* line = FindCompanyLine();
  ASSERT_NE(line, nullptr);
  // The stored text was replaced: with no company open, Init broadcasts a null text.
  EXPECT_EQ(line->text, "");
  app.Then([&] {
    EXPECT_EQ(app.Row(23).find("ACME"), std::string::npos) << app.Screen();
    app.Key(kbAltF4);
  });
  app.Run();
  // Shows that the desktop was restored and not made anew, so the empty line is the stored one.
  EXPECT_EQ(std::count(app.commands.begin(), app.commands.end(), cmAbout), 0);
  app.Done();
}

}  // namespace
