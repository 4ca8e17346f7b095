#include "multipliers/multiplier_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/instance_lock.h"
#include "common/store_hooks.h"
#include "common/store_test_support.h"
#include "multipliers/multiplier_store.h"
#include "multipliers/official_table_for_test.h"
#include "platform/dos/temp_dir_for_test.h"
#include "platform/tv/resource_file.h"

namespace {

using store_test::Hex;
using store_test::ReadAll;
using store_test::WriteAll;

class MultiplierImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_hooks::ProgramDir = dir.Dir();
    RegisterMultiplierEntry();
  }
  void TearDown() override { CloseMultiplierStore(); }

  // The table lies outside the program directory, as a download would.
  std::string Table(const std::string& text, const std::string& name = "table.csv") {
    WriteAll(files.Path(name), text);
    return files.Path(name);
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), dir.Dir());
    out.str("");
    err.str("");
    return RunMultiplierImport(args, out, err);
  }
  std::string Out() const { return out.str(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(dir.Dir()))
      n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  static void Fill(std::initializer_list<std::tuple<const char*, const char*, int>> entries) {
    ASSERT_TRUE(OpenMultiplierStore());
    for (const auto& [key, text, refs] : entries) {
      TMultiplierEntry e;
      e.SetMultiplierText(text);
      e.SetRefCount(refs);
      e.SetStamp(0x1E210000);
      PutMultiplierEntry(e, key);
    }
    MultipliersChanged = false;
    CloseMultiplierStore();
  }
  static std::unique_ptr<TMultiplierEntry> Stored(const std::string& key) {
    if (!OpenMultiplierStoreForReading()) return nullptr;
    auto e = GetMultiplierEntry(key);
    CloseMultiplierStore();
    return e;
  }
  std::string File() const { return ReadAll(dir.Path("HEBESATZ.DAT")); }

  dos::TempDirForTest dir, files;
  std::ostringstream out, err;
};

// What an import into an empty program directory leaves: the entries in key
// order behind the header, each with count 0 and the import's stamp, then
// the index, as the program's compaction writes them.
TEST_F(MultiplierImportTest, EmptyDirectoryGetsACompactedStore) {
  TMultiplierTable table = ReadMultiplierTable("Gemeinde;Hebesatz\nUlm;360\nKiel;430\n", {});
  ASSERT_TRUE(OpenMultiplierStore());
  const TMultiplierImportPlan plan = PlanMultiplierImport(table, 0x58650000);
  EXPECT_EQ(plan.added, 2);
  ASSERT_TRUE(PutMultiplierEntries(plan.entries));
  CloseMultiplierStore();
  EXPECT_EQ(File(), Hex("46 42 50 52  4A 00 00 00  2A 00 00 00"
                        "80 0C  03 34 33 30 00  00 00 00 00  00 00 65 58"   // KIEL
                        "80 0C  03 33 36 30 00  00 00 00 00  00 00 65 58"   // ULM
                        "02 00 08 00 08 00"
                        "0C 00 00 00 0F 00 00 00  04 4B 49 45 4C"
                        "1B 00 00 00 0F 00 00 00  03 55 4C 4D"
                        "00  46 42 42 4C 52 00 00 00"));
}

TEST_F(MultiplierImportTest, SummaryInGermanAndNoOtherFileTouched) {
  const std::string file = Table(
      "Gemeindeschl\xFCssel;Gemeindename;Gewerbesteuer\r\n"
      "01002000;Kiel;430\r\n"
      "08421000;Ulm;360 %\r\n"
      "99999999;Niemandsland;-\r\n");
  EXPECT_EQ(Run({file}), 0) << err.str();
  EXPECT_EQ(Out(),
            file + ": Windows-1252, Trennzeichen \";\", Kopfzeile in Zeile 1 (\"Gemeindename\", "
                   "\"Gewerbesteuer\")\n"
                   "2 neu, 0 geändert, 0 unverändert, 1 übersprungen, 0 Konflikte\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"HEBESATZ.DAT"});
  auto kiel = Stored("KIEL");
  ASSERT_TRUE(kiel);
  EXPECT_EQ(kiel->MultiplierText(), "430");
  EXPECT_EQ(kiel->RefCount(), 0);
  EXPECT_GE(kiel->Stamp(), PackedNow() - 2);
}

TEST_F(MultiplierImportTest, UpdateChangesMultipliersAndKeepsReferenceCounts) {
  Fill({{"BERLIN", "410", 3}, {"HAMBURG", "470", 1}, {"KIEL", "430", 2}, {"ULM", "360", 0}});
  const std::uint32_t before = PackedNow();
  EXPECT_EQ(Run({Table("Name;Hebesatz\nBerlin;415\nKiel;430\nUlm;365\nBonn;450\n")}), 0);
  EXPECT_NE(Out().find("1 neu, 2 geändert, 1 unverändert, 0 übersprungen, 0 Konflikte\n"),
            std::string::npos)
      << Out();
  const struct {
    const char* key;
    const char* multiplier;
    int refs;
    bool stamped;
  } want[] = {{"BERLIN", "415", 3, true},
              {"HAMBURG", "470", 1, false},  // not in the file: kept as it was
              {"KIEL", "430", 2, false},
              {"ULM", "365", 0, true},
              {"BONN", "450", 0, true}};
  for (const auto& w : want) {
    auto e = Stored(w.key);
    ASSERT_TRUE(e) << w.key;
    EXPECT_EQ(e->MultiplierText(), w.multiplier) << w.key;
    EXPECT_EQ(e->RefCount(), w.refs) << w.key;
    EXPECT_EQ(e->Stamp() >= before, w.stamped) << w.key;
  }
  ASSERT_TRUE(OpenMultiplierStoreForReading());
  EXPECT_EQ(MultiplierStore()->Count(), 5);
  CloseMultiplierStore();
  // Compacted: nothing superseded is left in the file.
  EXPECT_EQ(File().size(), 12u + 5 * 15 + 6 + (9 + 6) + (9 + 7) + (9 + 4) + (9 + 4) + (9 + 3) + 1 + 8);
}

TEST_F(MultiplierImportTest, DryRunReportsTheSameAndChangesNothing) {
  const std::string file = Table("Name;Hebesatz\nBerlin;415\nKiel;430\nKiel;431\n");
  // Without a store none is made.
  EXPECT_EQ(Run({file, "--dry-run"}), 2);
  EXPECT_NE(Out().find("Probelauf, nichts geändert:\n1 neu, 0 geändert"), std::string::npos)
      << Out();
  EXPECT_TRUE(Names().empty());

  Fill({{"BERLIN", "410", 3}});
  const std::string bytes = File();
  EXPECT_EQ(Run({"--dry-run", file}), 2);
  const std::string dry = Out();
  EXPECT_NE(dry.find("0 neu, 1 geändert, 0 unverändert, 0 übersprungen, 2 Konflikte\n"
                     "Nicht übernommen:\n"
                     "  Zeile 3: Kiel: Schlüssel KIEL auch in Zeile 4 mit anderem Hebesatz\n"
                     "  Zeile 4: Kiel: Schlüssel KIEL auch in Zeile 3 mit anderem Hebesatz\n"),
            std::string::npos)
      << dry;
  EXPECT_EQ(File(), bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"HEBESATZ.DAT"});
  // The dry run names what it would change; the real run says the same,
  // without the first line and the names.
  const std::size_t names = dry.find("Würde ändern:\n  BERLIN: 410 -> 415\n");
  EXPECT_EQ(dry.substr(names), "Würde ändern:\n  BERLIN: 410 -> 415\n");
  EXPECT_EQ(Run({file}), 2);
  EXPECT_EQ(Out(), dry.substr(0, dry.find('\n') + 1) +
                       dry.substr(dry.find("0 neu"), names - dry.find("0 neu")));
  EXPECT_EQ(Stored("BERLIN")->MultiplierText(), "415");
}

TEST_F(MultiplierImportTest, RefusalsChangeNothing) {
  Fill({{"BERLIN", "410", 3}});
  const std::string bytes = File();
  const std::string good = Table("Name;Hebesatz\nBerlin;415\n");
  const std::vector<std::string> wrongCalls[] = {
      {}, {good, "extra"}, {good, "--name-column"}, {good, "--colour"},
      {files.Path("missing.csv")}, {files.Dir()}};
  for (const auto& args : wrongCalls) {
    EXPECT_EQ(Run(args), 1);
    EXPECT_NE(err.str(), "");
    EXPECT_EQ(Out(), "");
  }
  EXPECT_EQ(RunMultiplierImport({files.Path("nowhere"), good}, out, err), 1);
  EXPECT_EQ(Run({Table("Kiel;430\n", "headless.csv")}), 1);
  EXPECT_NE(err.str().find("keine Kopfzeile"), std::string::npos);
  // A column the user names but the table lacks is named in the message.
  EXPECT_EQ(Run({good, "--multiplier-column", "9"}), 1);
  EXPECT_NE(err.str().find("wie angegeben: --multiplier-column 9"), std::string::npos) << err.str();
  {
    // A tarvopg on the directory.
    TInstanceLock running;
    ASSERT_TRUE(running.Acquire(dir.Dir()));
    EXPECT_EQ(Run({good}), 1);
    EXPECT_NE(err.str().find("laufenden tarvopg"), std::string::npos) << err.str() << Out();
    EXPECT_EQ(Run({good, "--dry-run"}), 1);
  }
  EXPECT_EQ(File(), bytes);
  // A write that fails says why, and the file stays as it was. In a child,
  // whose file-size limit ends with it.
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(File().size());
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int code = Run({good});
    const bool told = err.str().find(": Datei zu groß; nichts geändert") != std::string::npos;
    ::_exit(code == 1 && told && File() == bytes ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was not told";

  // A damaged file stays for the program to set aside and report.
  WriteAll(dir.Path("HEBESATZ.DAT"), "Hebesaetze 1991\r\n");
  EXPECT_EQ(Run({good}), 1);
  EXPECT_NE(err.str().find("besch"), std::string::npos) << err.str() << Out();
  EXPECT_EQ(File(), "Hebesaetze 1991\r\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"HEBESATZ.DAT"});

  EXPECT_EQ(RunMultiplierImport({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("usage: tarvoimport"), std::string::npos);
}

// The official names carry suffixes ("Flensburg, Stadt"): one whose part
// before the comma is an entry of the store updates that entry, unless
// another row of the table has that part too; so does a name too long for a
// key of its own.
TEST_F(MultiplierImportTest, NamesWithSuffixesUpdateTheEntryBeforeTheComma) {
  Fill({{"STUTTGART", "420", 5},
        {"BAD HOMBURG V.D.H\x99HE", "390", 1},
        {"NEUSTADT", "380", 2},
        {"KIEL", "430", 1},
        {"KIEL, LANDESHAUPTSTADT", "431", 0},
        {"ULM", "360", 0},
        {"BRANDENBURG AN DER HAVEL", "400", 1}});
  EXPECT_EQ(Run({Table("Gemeindename;Gewerbesteuer\n"
                       "\"Stuttgart, Landeshauptstadt\";420\n"     // 2: unchanged, matched
                       "\"Bad Homburg v.d.Höhe, Stadt\";395\n"     // 3: changed, matched
                       "\"Neustadt, Stadt\";385\n"                 // 4: two rows have NEUSTADT
                       "Neustadt;381\n"                              // 5
                       "\"Kiel, Landeshauptstadt\";440\n"          // 6: the key itself
                       "\"Flensburg, Stadt\";375\n"                // 7: nothing before the comma
                       "\"Ulm, Stadt\";365\n"                      // 8
                       "\"Ulm, Universitätsstadt\";366\n"          // 9: ULM twice
                       "\"Brandenburg an der Havel, Stadt\";410\n"  // 10: 31 characters
                       "\"Neustadt an der Weinstraße, Stadt\";420\n")}),  // 11: not there
            2)
      << err.str();
  const struct {
    const char* key;
    const char* multiplier;  // nullptr: not there
    int refs;
  } want[] = {
      {"STUTTGART", "420", 5},
      {"STUTTGART, LANDESHAUPTSTADT", nullptr, 0},
      {"BAD HOMBURG V.D.H\x99HE", "395", 1},
      {"BAD HOMBURG V.D.H\x99HE, STADT", nullptr, 0},
      {"NEUSTADT", "381", 2},
      {"NEUSTADT, STADT", "385", 0},
      {"KIEL", "430", 1},
      {"KIEL, LANDESHAUPTSTADT", "440", 0},
      {"FLENSBURG, STADT", "375", 0},
      {"ULM", "360", 0},
      {"ULM, STADT", "365", 0},
      {"ULM, UNIVERSIT\x8E" "TSSTADT", "366", 0},
      {"BRANDENBURG AN DER HAVEL", "410", 1},
  };
  for (const auto& w : want) {
    auto e = Stored(w.key);
    EXPECT_EQ(e != nullptr, w.multiplier != nullptr) << w.key;
    if (!e || !w.multiplier) continue;
    EXPECT_EQ(e->MultiplierText(), w.multiplier) << w.key;
    EXPECT_EQ(e->RefCount(), w.refs) << w.key;
  }
  EXPECT_NE(Out().find("4 neu, 4 geändert, 1 unverändert, 0 übersprungen, 1 Konflikte\n"
                       "Nicht übernommen:\n"
                       "  Zeile 11: Neustadt an der Weinstraße, Stadt: länger als 30 Zeichen\n"
                       "Nach dem Namen vor dem Komma zugeordnet:\n"
                       "  Zeile 2: Stuttgart, Landeshauptstadt -> STUTTGART\n"
                       "  Zeile 3: Bad Homburg v.d.Höhe, Stadt -> BAD HOMBURG V.D.HÖHE\n"
                       "  Zeile 10: Brandenburg an der Havel, Stadt -> BRANDENBURG AN DER HAVEL\n"),
            std::string::npos)
      << Out();
  EXPECT_EQ(Out().find("Zeile 4: Neustadt"), std::string::npos) << Out();
}

// The dry run names every entry it would add or change, with the old and the
// new multiplier, the entries found before a comma under their own names.
TEST_F(MultiplierImportTest, DryRunNamesWhatItWouldAddAndChange) {
  Fill({{"BERLIN", "410", 3}, {"KIEL", "430", 2}, {"STUTTGART", "490", 1}, {"HAMM", "", 0}});
  const std::string bytes = File();
  EXPECT_EQ(Run({Table("Name;Hebesatz\nBerlin;415\nKiel;430\nBonn;450\n"
                       "\"Stuttgart, Landeshauptstadt\";495\nHamm;470\nAachen;475\n"),
                 "--dry-run"}),
            0);
  const std::string out = Out();
  EXPECT_EQ(out.substr(out.find("Probelauf")),
            "Probelauf, nichts geändert:\n"
            "2 neu, 3 geändert, 1 unverändert, 0 übersprungen, 0 Konflikte\n"
            "Nach dem Namen vor dem Komma zugeordnet:\n"
            "  Zeile 5: Stuttgart, Landeshauptstadt -> STUTTGART\n"
            "Würde neu aufnehmen:\n"
            "  BONN: 450\n"
            "  AACHEN: 475\n"
            "Würde ändern:\n"
            "  BERLIN: 410 -> 415\n"
            "  STUTTGART: 490 -> 495\n"
            "  HAMM: (leer) -> 470\n");
  EXPECT_EQ(File(), bytes);
}

// A header whose multiplier column is not clear refuses the whole table and
// lists the columns that could be meant, by their numbers, which the option
// then takes.
TEST_F(MultiplierImportTest, AnUndecidedColumnIsRefusedWithItsCandidates) {
  const std::string file = Table(
      "Gemeindeschl\xFCssel;Gemeindename;Hebesatz in %;Hebesatz in %;Hebesatz in %\r\n"
      "01001000;Flensburg, Stadt;270;690;375\r\n");
  EXPECT_EQ(Run({file}), 1);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(err.str(), "tarvoimport: " + file +
                           ", Kopfzeile in Zeile 1: mehrere Spalten kommen für den Hebesatz der "
                           "Gewerbesteuer in Frage:\n"
                           "  Spalte 3: \"Hebesatz in %\"\n"
                           "  Spalte 4: \"Hebesatz in %\"\n"
                           "  Spalte 5: \"Hebesatz in %\"\n"
                           "Die richtige mit --multiplier-column NUMMER angeben; nichts geändert\n");
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(Run({file, "--multiplier-column", "5"}), 0) << err.str();
  EXPECT_EQ(Stored("FLENSBURG, STADT")->MultiplierText(), "375");
  EXPECT_EQ(Run({file, "--multiplier-column", "0"}), 1);
  EXPECT_NE(err.str().find("usage:"), std::string::npos);
}

// Names from the file reach the terminal in the summary: an ESC or a C1
// control in them must not become a command to it.
TEST_F(MultiplierImportTest, TextFromTheFileCannotCommandTheTerminal) {
  EXPECT_EQ(Run({Table("\"Name\x1B]0;x\x07\";Hebesatz\n\"\x1B[2JKiel\";430\nUlm\xC2\x9B;360\n")}), 2);
  EXPECT_EQ(Out().find_first_of("\x1B\x07"), std::string::npos) << Out();
  EXPECT_EQ(Out().find("\xC2\x9B"), std::string::npos) << Out();
  EXPECT_NE(Out().find("  Zeile 2: ?[2JKiel: "), std::string::npos) << Out();
  EXPECT_NE(Out().find("  Zeile 3: Ulm?: "), std::string::npos) << Out();
}

// The index holds 16,380 keys: what does not fit is listed, not lost quietly.
TEST_F(MultiplierImportTest, RowsBeyondTheStoresCapacityAreConflicts) {
  const int rows = static_cast<int>(MultiplierStoreCapacity()) + 2;
  EXPECT_EQ(Run({Table(official_table::Table(rows))}), 2);
  EXPECT_NE(Out().find("16380 neu, 0 geändert, 0 unverändert, 0 übersprungen, 2 Konflikte\n"),
            std::string::npos)
      << Out().substr(0, 400);
  EXPECT_NE(Out().find("Hebesatz-Datei voll (höchstens 16380 Gemeinden)"), std::string::npos);
  ASSERT_TRUE(OpenMultiplierStoreForReading());
  EXPECT_EQ(MultiplierStore()->Count(), 16380);
}

// A file of rows that are no table is not listed row by row: the first
// thousand conflicts, then how many more.
TEST_F(MultiplierImportTest, AThousandConflictsAreListedTheRestCounted) {
  std::string text = "Name;Hebesatz\n";
  for (int i = 0; i < 1002; ++i) text += "Ort " + std::to_string(i) + ";?\n";
  EXPECT_EQ(Run({Table(text)}), 2);
  EXPECT_NE(Out().find("0 neu, 0 geändert, 0 unverändert, 0 übersprungen, 1002 Konflikte\n"),
            std::string::npos);
  EXPECT_NE(Out().find("  Zeile 1001: Ort 999: Hebesatz \"?\" ist keine ganze Zahl bis 9999\n"
                       "  ... und 2 weitere\n"),
            std::string::npos)
      << Out().substr(Out().size() - 200);
  EXPECT_EQ(Out().find("Zeile 1002:"), std::string::npos);
}

// The import of the whole official table, killed at many points of its
// writing (the kernel ends the child at its first write beyond a file size)
// and at many moments of the run, the compaction at its end included: the
// store is then the old one or the new one, complete, and never one that the
// program would set aside.
TEST_F(MultiplierImportTest, KillAtAnyPointLeavesTheOldOrTheNewStore) {
  constexpr int kRows = 11000;
  const std::string table = Table(official_table::Table(kRows));
  // The table is in Windows-1252, the keys in code page 437.
  auto key = [](int i) {
    std::string cp437;
    TableTextToCp437(DecodeTableText(official_table::Name(i)).text, cp437);
    return MultiplierKey(cp437);
  };
  const std::string changedKey = key(5);
  const std::string lastKey = key(kRows - 1);
  const std::string path = dir.Path("HEBESATZ.DAT");
  auto import = [&] {
    std::ostringstream sink;
    return RunMultiplierImport({dir.Dir(), table}, sink, sink) == 0;
  };

  // Into a store with two entries, one of them in the table, both used by
  // companies; and into an empty program directory.
  for (const bool withStore : {true, false}) {
    SCOPED_TRACE(withStore ? "with a store" : "into an empty directory");
    std::filesystem::remove(path);
    if (withStore) Fill({{"BERLIN", "410", 3}, {changedKey.c_str(), "999", 2}});
    const bool existed = std::filesystem::exists(path);
    const std::string old = existed ? File() : "";
    const int refs = withStore ? 2 : 0;

    enum class TFound { Old, New, Neither, Damaged };
    auto found = [&] {
      if (std::filesystem::exists(path) == existed && File() == old) return TFound::Old;
      if (!OpenMultiplierStoreForReading()) return TFound::Damaged;
      auto berlin = GetMultiplierEntry("BERLIN");
      auto changed = GetMultiplierEntry(changedKey);
      auto last = GetMultiplierEntry(lastKey);
      const int count = MultiplierStore()->Count();
      CloseMultiplierStore();
      if (withStore && (!berlin || berlin->RefCount() != 3)) return TFound::Neither;
      if (count == (withStore ? 2 : 0) && (!withStore || changed->MultiplierText() == "999"))
        return TFound::Old;
      if (count == kRows + withStore && changed && changed->RefCount() == refs && last &&
          changed->MultiplierText() == std::to_string(official_table::Multiplier(5)) &&
          last->MultiplierText() == std::to_string(official_table::Multiplier(kRows - 1)))
        return TFound::New;
      return TFound::Neither;
    };
    std::map<TFound, std::vector<std::string>> seen;
    auto check = [&](const std::string& kill) {
      seen[found()].push_back(kill);
      if (existed)
        WriteAll(path, old);
      else
        std::filesystem::remove(path);
      std::filesystem::remove(dir.Path("HEBESATZ.$$$"));
    };

    // The largest file the run writes, and how long it takes.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(import());
    const auto took = std::chrono::steady_clock::now() - t0;
    const std::size_t largest = old.size() + File().size() + kRows * 15 + 4096;
    check("nothing");

    // A few kills in the first entries, then every twentieth of the way.
    for (std::size_t limit = 1; limit < largest; limit += limit < 4096 ? 1021 : largest / 20) {
      store_test::RunWithFileSizeLimit(static_cast<rlim_t>(limit), store_test::OnLimit::Killed,
                                       import);
      check(std::to_string(limit) + " bytes");
    }
    for (int percent = 2; percent <= 150; percent += 8) {
      const pid_t child = ::fork();
      if (child == 0) ::_exit(import() ? 0 : 1);
      std::this_thread::sleep_for(took * percent / 100);
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      check(std::to_string(percent) + " % of the run");
    }
    EXPECT_EQ(seen[TFound::Damaged], std::vector<std::string>{}) << "set aside after these kills";
    EXPECT_EQ(seen[TFound::Neither], std::vector<std::string>{}) << "neither old nor new";
    // The kills reached both sides of the moment the new file takes over.
    EXPECT_GE(seen[TFound::Old].size(), 3u);
    EXPECT_GE(seen[TFound::New].size(), 3u);
  }
}

}  // namespace
