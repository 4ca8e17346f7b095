#include "printing/demo_drivers.h"

#include <string>

#include "printing/driver_file.h"
#include "printing/printer_assign.h"

namespace {

struct Font {
  const char* name;
  const char* sequence;
};

struct Definition {
  const char* name;
  const char* sequences[kDriverSequenceCount];
  std::vector<Font> fonts;
};

// The sequences in the order of TDriverSequence: init, exit, bold, underline,
// wide, italic, condensed (each on, off), NLQ on, off, pica, elite.
const Definition kDefinitions[] = {
    // ESC @ resets; ESC t 1 takes the graphics table, whose upper half is
    // code page 437; ESC 6 makes 128-159 printable.
    {"9-Nadel ESC/P",
     {"27 64 27 116 1 27 54", "27 64", "27 69", "27 70", "27 45 1", "27 45 0", "27 87 1", "27 87 0",
      "27 52", "27 53", "15", "18", "27 120 1", "27 120 0", "27 80", "27 77"},
     {{"Pica 10", "27 80"}, {"Elite 12", "27 77"}, {"Schmal 17", "27 80 15"},
      {"Roman", "27 107 0"}, {"Sans Serif", "27 107 1"}}},
    // ESC ( t 3 0 1 1 0 assigns code page 437 to table 1, ESC t 1 selects it.
    {"24-Nadel ESC/P2",
     {"27 64 27 40 116 3 0 1 1 0 27 116 1 27 54", "27 64", "27 69", "27 70", "27 45 1", "27 45 0",
      "27 87 1", "27 87 0", "27 52", "27 53", "15", "18", "27 120 1", "27 120 0", "27 80", "27 77"},
     {{"Roman 10", "27 107 0 27 80"}, {"Sans Serif 10", "27 107 1 27 80"},
      {"Courier 10", "27 107 2 27 80"}, {"Roman 12", "27 107 0 27 77"},
      {"Roman 15", "27 107 0 27 103"}, {"Schmal 17", "27 80 15"}}},
    // ESC E resets and ejects; ESC ( 10U is the PC-8 symbol set, which holds
    // the box-drawing characters; ESC &l8d0L gives 8 lines per inch so that
    // a page of 73 lines fits, and lets it run over the perforation.
    {"Laser PCL",
     {"27 69 27 40 49 48 85 27 38 108 56 100 48 76", "27 69", "27 40 115 51 66",
      "27 40 115 48 66", "27 38 100 48 68", "27 38 100 64", "", "", "27 40 115 49 83",
      "27 40 115 48 83", "27 40 115 49 54 46 54 55 72", "27 40 115 49 48 72", "", "",
      "27 40 115 49 48 72", "27 40 115 49 50 72"},
     {{"Courier 10", "27 40 115 48 112 49 48 104 51 84"},
      {"Courier 12", "27 40 115 48 112 49 50 104 51 84"},
      {"Line Printer", "27 40 115 48 112 49 54 46 54 55 104 48 84"}}},
    {kDemoPlainTextDriver, {}, {}},
    // A pdf: port sets the page itself: any control byte would only be
    // dropped there.
    {kDemoPdfDriver, {}, {}},
};

}  // namespace

std::vector<TDriverRec> DemoDrivers() {
  std::vector<TDriverRec> recs;
  for (const Definition& d : kDefinitions) {
    TDriverRec r;
    r.SetName(d.name);
    r.SetWidth("80");
    for (int i = 0; i < kDriverSequenceCount; ++i)
      if (d.sequences[i]) r.SetSequence(static_cast<TDriverSequence>(i), d.sequences[i]);
    int slot = 1;
    for (const Font& f : d.fonts) {
      r.SetFontSequenceText(slot, f.sequence);
      r.SetFontName(slot, f.name);
      ++slot;
    }
    recs.push_back(r);
  }
  return recs;
}

bool WriteDemoDriverFile() {
  if (DriverFile || !CreateDriverFile()) return false;
  for (const TDriverRec& r : DemoDrivers()) PutDriver(TPrinterDriver(r), DriverKey(r.Name()));
  PrinterAssign.SetPrinter(1, DriverKey(kDemoPlainTextDriver));
  PrinterAssign.SetPrinter(2, DriverKey(kDemoPdfDriver));
  CloseDriverFile();
  return true;
}
