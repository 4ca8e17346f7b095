/*
 * Drives the print dialog with scripted keys on a headless terminal, and checks the settings'
 * conversions, rules and byte form without any dialog. The dialog works on global state
 * (PrintSettings, DriverFile, the ports and the mouse), which the fixture sets up and puts back
 * around each of its tests. Ports and mouse must be set before a dialog is made, because its
 * constructor computes the port mask. ExecPrintDialog returns only when the dialog is closed, so
 * keys and steps are queued before the call.
 */
#include "printing/print_dialog.h"

#include <gtest/gtest.h>

#include "common/cp_literal.h"
#include "common/hardware_helpers.h"
#include "common/store_hooks.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/radio_buttons.h"
#include "platform/tv/scripted_app.h"
#include "printing/driver_file.h"
#include "printing/print_settings.h"
#include "printing/spooler_test_support.h"

namespace {

struct PrintDialogTest : ::testing::Test {
  // Declared before app, which refers to it, and so destroyed after it.
  term::HeadlessTerminal terminal{80, 25};
  ScriptedApp app{terminal};
  dos::TempDirForTest dir;

  void SetUp() override {
    app.Init();
    store_hooks::ProgramDir = dir.Dir();
    RegisterPrinterDriver();
    PrintSettings.SetDefaults();
  }
  void TearDown() override {
    // The driver file and its names are globals; left open, they would break the test that expects
    // no driver file.
    DriverFile.reset();
    DriverNames = {};
    bios::SetMouseInformation({});
    bios::InstallPorts(std::make_unique<bios::PortTable>());
    // Comes after the empty table is installed, so that the port counts are read from that table
    // and not from the test's machine.
    ReadEquipment();
  }
  // The equipment of a machine with these ports.
  void Machine(std::initializer_list<int> ports) {
    // Replaces the whole table, so ports of an earlier call in the same test are gone.
    auto table = std::make_unique<bios::PortTable>();
    for (int p : ports) table->Bind(p, std::make_unique<spooler_test::FakeSink>(p, nullptr));
    bios::InstallPorts(std::move(table));
    ReadEquipment();
  }
  // A driver file with this driver, named in the settings; no font.
  bool UseDriver(const std::string& key) {
    if (!CreateDriverFile()) return false;
    PutDriver(TPrinterDriver(), key);
    auto& bytes = PrintSettings.Bytes();
    // The name is stored as a length byte followed by its characters: "NADEL 9" puts 7 at the
    // offset and the text from the next byte on. A key longer than the 40 characters of the field
    // would run into the font name.
    bytes[TPrintSettingsRec::kDriverNameOffset] = static_cast<uint8_t>(key.size());
    std::copy(key.begin(), key.end(), bytes.begin() + TPrintSettingsRec::kDriverNameOffset + 1);
    return true;
  }
  std::string Screen() {
    // Redrawn and flushed first, so that the text includes a window inserted just before.
    app.Redraw();
    app.Flush();
    return app.ScreenText();
  }
};

TEST_F(PrintDialogTest, ShowsTheSettingsAndHoldsTheirEightyTwoBytes) {
  Machine({bios::kLpt1});
  auto dialog = MakePrintDialog();
  EXPECT_EQ(dialog->DataSize(), TPrintSettingsRec::kSize);
  dialog->SetData(PrintSettings.Bytes().data());
  app.InsertWindow(std::move(dialog));
  const std::string screen = Screen();
  // The labels appear without their tildes, and \x07 is the dot of the chosen radio button. The
  // values are those of SetDefaults.
  for (const char* shown : {"DRUCKEN", "Von Seite...... 1 ", "Bis Seite...... 999 ",
                            "Kopien......... 1 ", "Linker Rand.... 8 ", "Druckkanal",
                            "(\x07) LPT1", "( ) COM1", "(\x07) automatisch", "( ) manuell"})
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n" << screen;
}

TEST_F(PrintDialogTest, OnlyPortsThatExistCanBeChosen) {
  // Bits 0 to 2 of the mask stand for LPT1 to LPT3, bits 3 and 4 for COM1 and COM2. The highest
  // port counts: with LPT1 and LPT3 bound, LPT2 can be chosen too.
  const struct {
    std::initializer_list<int> ports;
    bios::MouseInformation mouse;
    uint32_t enabled;
  } cases[] = {
      {{bios::kLpt1}, {}, 0b00001},
      {{bios::kLpt1, bios::kLpt3, bios::kCom2}, {}, 0b11111},
      {{bios::kLpt2, bios::kCom1}, {}, 0b01011},
      {{bios::kLpt1, bios::kCom2}, {2, 4}, 0b10001},  // serial mouse on COM1
      {{bios::kLpt1, bios::kCom2}, {2, 3}, 0b01001},  // serial mouse on COM2
  };
  for (const auto& c : cases) {
    Machine(c.ports);
    bios::SetMouseInformation(c.mouse);
    auto dialog = MakePrintDialog();
    EXPECT_EQ(dialog->PortButtons->enableMask, c.enabled);
    // A stored port that does not exist stays as it is.
    PrintSettings.SetPort(bios::kCom2);
    // The mask limits what the user can pick, not what the record may hold: COM2 comes back even
    // in the cases where its bit is off.
    dialog->SetData(PrintSettings.Bytes().data());
    TPrintSettingsRec back;
    dialog->GetData(back.Bytes().data());
    EXPECT_EQ(back.Port(), bios::kCom2);
  }
}

TEST_F(PrintDialogTest, WithoutDriverFileNothingIsAsked) {
  ASSERT_EQ(DriverFile, nullptr);
  const TPrintSettingsRec before = PrintSettings;
  // Returns before any dialog runs, so no keys are queued; a dialog opened here would wait for
  // input.
  EXPECT_FALSE(ExecPrintDialog());
  EXPECT_EQ(PrintSettings, before);
}

TEST_F(PrintDialogTest, OkTakesTheChoicesAndCancelKeepsTheSettings) {
  Machine({bios::kLpt1, bios::kLpt2});
  ASSERT_TRUE(UseDriver("NADEL 9"));
  const TPrintSettingsRec before = PrintSettings;

  // Changed, then cancelled.
  for (uint16_t k : {kbTab, kbTab, uint16_t('2'), kbEsc}) app.Key(k);
  // The 2 had already replaced the copies in the field, so this shows that Esc does not write the
  // fields back.
  EXPECT_FALSE(ExecPrintDialog());
  EXPECT_EQ(PrintSettings, before);

  // Copies 2, an empty ToPage, LPT2, manual feed; Enter presses "~O~k".
  for (uint16_t k : {kbTab, kbBack, kbBack, kbBack, kbTab, uint16_t('2'), kbTab, kbTab, kbDown,
                     kbTab, kbLeft, kbEnter})
    app.Key(k);
  // The keys walk through the fields in insertion order: ToPage is emptied, Copies gets 2, the
  // margin is passed over, Down moves from LPT1 to LPT2 and Left from automatic to manual feed.
  EXPECT_TRUE(ExecPrintDialog());
  EXPECT_EQ(PrintSettings.ToPage(), "");
  EXPECT_EQ(PrintSettings.CopiesText(), "2");
  EXPECT_EQ(PrintSettings.Port(), bios::kLpt2);
  EXPECT_EQ(PrintSettings.Feed(), 0);
  // Driver and font were not touched and must come back through their fields unchanged.
  EXPECT_EQ(PrintSettings.DriverName(), "NADEL 9");
  EXPECT_EQ(PrintSettings.FontName(), "");
  // An empty last page means no upper limit, not page 0.
  EXPECT_EQ(PrintToPage(PrintSettings), INT32_MAX);
  EXPECT_EQ(PrintCopies(PrintSettings), 2);
}

TEST_F(PrintDialogTest, RefusesSettingsThatPrintNothingOrCutTheLines) {
  Machine({bios::kLpt1});
  ASSERT_TRUE(UseDriver("NADEL 9"));
  const TPrintSettingsRec before = PrintSettings;
  // Reads the screen as it stands when a step runs, with the message box or the dialog in front.
  const auto shows = [&](const std::string& text) {
    return app.ScreenText().find(text) != std::string::npos;
  };

  // From 5 to 2: refused, the dialog stays with "Von" focused, which the
  // next digit replaces; then a margin of 250.
  for (uint16_t k : {kbBack, uint16_t('5'), kbTab, kbBack, kbBack, kbBack, uint16_t('2'), kbEnter})
    app.Key(k);
  // Each step runs once the keys before it have been handled, also while a message box is open.
  // Here the first box is up, and Enter presses its only button.
  app.Then([&] {
       EXPECT_TRUE(shows("Fehler"));
       EXPECT_TRUE(shows("liegt hinter der Seite"));
       app.Key(kbEnter);
     })
      .Then([&] {
        // The 1 replaces the 5 in the focused "Von" field, which makes the range 1 to 2 valid.
        // Three tabs then lead to the margin, where 250 exceeds 183.
        EXPECT_FALSE(shows("liegt hinter"));
        EXPECT_TRUE(shows("DRUCKEN"));
        for (uint16_t k : {uint16_t('1'), kbTab, kbTab, kbTab, kbBack, uint16_t('2'), uint16_t('5'),
                           uint16_t('0'), kbEnter})
          app.Key(k);
      })
      .Then([&] {
        // The literal is split after \x94, the ö of code page 437, because the c that follows
        // would be read as another hex digit.
        EXPECT_TRUE(shows("Der linke Rand darf h\x94" "chstens 183 Zeichen"));
        app.Key(kbEnter);
      })
      .Then([&] { app.Key(kbEsc); });
  // Two refusals and then Esc: the edited fields must not have reached the settings.
  EXPECT_FALSE(ExecPrintDialog());
  EXPECT_EQ(PrintSettings, before);

  // No copies: the dialog says nothing will print; "Nein" goes back to the
  // field, "Ja" takes it.
  for (uint16_t k : {kbTab, kbTab, kbBack, uint16_t('0'), kbEnter}) app.Key(k);
  // A second run starts from the unchanged settings, now with 0 copies.
  app.Then([&] {
       EXPECT_TRUE(shows("Bei 0 Kopien wird nichts gedruckt"));
       // "Nein" has the focus when the box opens, so Enter alone does not accept the 0.
       app.Key(kbEnter);
     })
      .Then([&] {
        EXPECT_FALSE(shows("Bei 0 Kopien"));
        // Nothing was changed in the dialog, so "~O~k" asks the same question again.
        app.Key(kbEnter);
      })
      .Then([&] {
        EXPECT_TRUE(shows("Bei 0 Kopien"));
        // Tab moves from "Nein" to "Ja".
        app.Key(kbTab);
        app.Key(kbEnter);
      });
  EXPECT_TRUE(ExecPrintDialog());
  EXPECT_EQ(PrintCopies(PrintSettings), 0);
}

TEST(PrintSettingsTest, ConversionsForTheJob) {
  const struct {
    const char* from;
    const char* to;
    const char* copies;
    const char* margin;
    int32_t fromPage, toPage;
    uint16_t copiesValue;
    int32_t marginValue;
  } cases[] = {
      {"1", "999", "1", "8", 1, 999, 1, 8},
      {"", "", "", "", -1, INT32_MAX, 1, 0},  // empty: no limits, one copy, no margin
      {"3", "3", "0", "0", 3, 3, 0, 0},       // 0 copies: nothing is printed
      {"12", "7", "999", "120", 12, 7, 999, 120},
  };
  for (const auto& c : cases) {
    // The default settings are stored, patched as bytes and loaded again, so the conversions are
    // tested on a record that came from a stream.
    TPrintSettings holder;
    TMemoryStream s;
    holder.Store(s);
    std::string bytes = s.Bytes();
    // Only the length byte and the new characters are written. An empty text over "999" leaves the
    // digits in place, and the length 0 alone makes the field empty.
    auto put = [&](size_t off, const char* text) {
      bytes[off] = static_cast<char>(std::string_view(text).size());
      std::copy(text, text + bytes[off], bytes.begin() + off + 1);
    };
    put(TPrintSettingsRec::kFromPageOffset, c.from);
    put(TPrintSettingsRec::kToPageOffset, c.to);
    put(TPrintSettingsRec::kCopiesTextOffset, c.copies);
    put(TPrintSettingsRec::kLeftMarginOffset, c.margin);
    TMemoryStream in(bytes);
    const TPrintSettings loaded(in);
    EXPECT_EQ(PrintFromPage(loaded.Rec), c.fromPage) << c.from;
    EXPECT_EQ(PrintToPage(loaded.Rec), c.toPage) << c.to;
    EXPECT_EQ(PrintCopies(loaded.Rec), c.copiesValue) << c.copies;
    EXPECT_EQ(PrintLeftMargin(loaded.Rec), c.marginValue) << c.margin;
  }
}

// The cases lie on both sides of each limit: 5 to 5 against 5 to 2, a margin of 183 against 184.
// For 0 to 0 the last page is named, because it is checked before the range.
TEST(PrintSettingsTest, WhatTheDialogRefuses) {
  const struct {
    const char* from;
    const char* to;
    const char* copies;
    const char* margin;
    std::optional<TPrintField> field;
    bool refused;
  } cases[] = {
      {"1", "999", "1", "8", std::nullopt, false},
      {"5", "2", "1", "8", TPrintField::FromPage, true},
      {"5", "5", "1", "8", std::nullopt, false},
      {"5", "", "1", "8", std::nullopt, false},   // no upper limit
      {"", "2", "1", "8", std::nullopt, false},   // no lower limit
      {"", "0", "1", "8", TPrintField::ToPage, true},  // pages count from 1
      {"0", "0", "1", "8", TPrintField::ToPage, true},
      {"1", "9", "1", "183", std::nullopt, false},  // the 72 characters just fit
      {"1", "9", "1", "184", TPrintField::LeftMargin, true},
      {"1", "9", "1", "250", TPrintField::LeftMargin, true},
      {"1", "9", "0", "8", TPrintField::Copies, false},
      {"1", "9", "", "8", std::nullopt, false},  // one copy
  };
  for (const auto& c : cases) {
    TPrintSettingsRec rec;
    // A number field has room for three characters after its length byte; a longer text would
    // spill into the next field.
    auto put = [&](size_t off, const char* text) {
      rec.Bytes()[off] = static_cast<uint8_t>(std::string_view(text).size());
      std::copy(text, text + rec.Bytes()[off], rec.Bytes().begin() + off + 1);
    };
    put(TPrintSettingsRec::kFromPageOffset, c.from);
    put(TPrintSettingsRec::kToPageOffset, c.to);
    put(TPrintSettingsRec::kCopiesTextOffset, c.copies);
    put(TPrintSettingsRec::kLeftMarginOffset, c.margin);
    const auto problem = PrintSettingsProblem(rec);
    ASSERT_EQ(problem.has_value(), c.field.has_value()) << c.from << "-" << c.to << " " << c.margin;
    // Accepted settings have no field to compare. Past this point c.field holds a value, as the
    // assertion above has shown.
    if (!problem) continue;
    EXPECT_EQ(problem->field, *c.field) << c.from << "-" << c.to << " " << c.margin;
    EXPECT_EQ(problem->refused, c.refused);
  }
}

TEST(PrintSettingsTest, StreamFormIsTheEightyTwoBytes) {
  TPrintSettings holder;
  TMemoryStream s;
  holder.Store(s);
  // The length is given because the record contains zero bytes, at which a plain string
  // constructor would stop.
  EXPECT_EQ(s.Bytes(), std::string(reinterpret_cast<const char*>(holder.Rec.Bytes().data()), 82));
  // Four number fields of 4 bytes make 16, then come port 0 and feed 1 as 16-bit values with the
  // low byte first, then the start of the empty driver name. The literals are split so that a
  // digit is not taken into the hex escape before it.
  EXPECT_EQ(s.Bytes().substr(0, 22), std::string("\x01" "1\0\0" "\x03" "999" "\x01" "1\0\0"
                                                  "\x01" "8\0\0" "\0\0" "\x01\0" "\0\0", 22));
}

}  // namespace
