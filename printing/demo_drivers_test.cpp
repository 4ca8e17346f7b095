#include "printing/demo_drivers.h"

#include <gtest/gtest.h>

#include <map>

#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/test_bytes.h"
#include "printing/driver_file.h"
#include "printing/printer_assign.h"

namespace {

std::map<std::string, TPrinterDriver> ByName() {
  std::map<std::string, TPrinterDriver> m;
  for (const TDriverRec& r : DemoDrivers()) m.emplace(r.Name(), TPrinterDriver(r));
  return m;
}

// The bytes as the printers' command references give them.
TEST(DemoDriversTest, SequencesAreTheCommandsOfTheirPrinterLanguage) {
  const auto drivers = ByName();
  const struct {
    const char* driver;
    std::string font;
    const char* prologue;
    const char* epilogue;
  } cases[] = {
      // ESC @, ESC t 1, ESC 6; ESC x 0 twice for draft.
      {"9-Nadel ESC/P", "Schnellschrift/Draft", "1B40 1B7401 1B36  1B7800 1B7800  0D", "1B40"},
      {"9-Nadel ESC/P", "Schmal 17", "1B40 1B7401 1B36  1B7801  1B50 0F  0D", "1B40"},
      // ESC ( t 3 0 1 1 0: code page 437 as table 1, then ESC t 1.
      {"24-Nadel ESC/P2", "Courier 10",
       "1B40 1B28740300010100 1B7401 1B36  1B7801  1B6B02 1B50  0D", "1B40"},
      // ESC E, ESC (10U (PC-8), ESC &l8d0L; no NLQ on a laser.
      {"Laser PCL", "Line Printer", "1B45 1B28313055 1B266C3864304C  1B287330703136 2E3637683054  0D",
       "1B45"},
      {"Laser PCL", "Courier 12", "1B45 1B28313055 1B266C3864304C  1B287330703132683354  0D", "1B45"},
      {"Nur Text", "Schnellschrift/Draft", "0D", ""},
  };
  for (const auto& c : cases) {
    const TPrinterDriver& d = drivers.at(c.driver);
    EXPECT_EQ(ToHex(PrintPrologue(&d, c.font)), ToHex(Hex(c.prologue))) << c.driver << " " << c.font;
    EXPECT_EQ(ToHex(PrintEpilogue(&d)), ToHex(Hex(c.epilogue))) << c.driver;
  }
  const TDriverRec& pcl = drivers.at("Laser PCL").Rec;
  EXPECT_EQ(ToHex(ControlBytes(pcl.Sequence(dsCondensedOn))), ToHex(Hex("1B28733136 2E3637 48")));
  for (const auto& [name, d] : drivers) EXPECT_EQ(d.Rec.Width(), "80") << name;
}

TEST(DemoDriversTest, FileHoldsEveryDefinitionAndBindsPrintersOneAndTwo) {
  dos::TempDirForTest dir;
  store_hooks::ProgramDir = dir.Dir();
  PrinterAssign.SetDefaults();
  ASSERT_TRUE(WriteDemoDriverFile());
  EXPECT_FALSE(WriteDemoDriverFile());  // never over an existing file
  EXPECT_EQ(PrinterAssign.Printer(1), "NUR TEXT");
  EXPECT_EQ(PrinterAssign.Printer(2), "PDF");
  OpenDriverFile();
  ASSERT_NE(DriverFile, nullptr);
  EXPECT_EQ(DriverFile->Count(), 5);
  for (const TDriverRec& r : DemoDrivers()) {
    auto d = GetDriver(DriverKey(r.Name()));
    ASSERT_NE(d, nullptr) << r.Name();
    TDriverRec stored = d->Rec;
    stored.SetName(r.Name());
    EXPECT_EQ(stored, r);
  }
  CloseDriverFile();
  store_hooks::ProgramDir.clear();
}

// The sample file of the distribution is this file, so its layout is
// pinned: the header, then the definitions in key order, the two plain ones
// last, the index naming them and the trailer.
TEST(DemoDriversTest, FileBytes) {
  dos::TempDirForTest dir;
  store_hooks::ProgramDir = dir.Dir();
  ASSERT_TRUE(WriteDemoDriverFile());
  const std::string bytes = store_test::ReadAll(DriverFilePath());
  store_hooks::ProgramDir.clear();
  ASSERT_EQ(bytes.size(), 1117u);
  EXPECT_EQ(ToHex(bytes.substr(0, 12)), ToHex(Hex("46425052 55040000 F1030000")));
  const char* const tail =
      // NUR TEXT and PDF: width "80", character set 0, 16 + 20 empty strings.
      "DF05 023830 00  00000000000000000000000000000000"
      "0000000000000000000000000000000000000000"
      "DF05 023830 00  00000000000000000000000000000000"
      "0000000000000000000000000000000000000000"
      // The index: 5 entries (limit 8, delta 8), position, size and key.
      "0500 0800 0800"
      "0C000000 2C010000 0F 32342D4E4144454C204553432F5032"  // 24-NADEL ESC/P2
      "38010000 DA000000 0D 392D4E4144454C204553432F50"      // 9-NADEL ESC/P
      "12020000 8B010000 09 4C41534552205043 4C"             // LASER PCL
      "9D030000 2A000000 08 4E55522054455854"                // NUR TEXT
      "C7030000 2A000000 03 504446"                          // PDF
      "00"                  // no duplicate keys
      "4642424C 5D040000";  // FBBL, the file's size
  EXPECT_EQ(ToHex(bytes.substr(925)), ToHex(Hex(tail)));
}

}  // namespace
