#include "multipliers/multiplier_import.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "common/console_text.h"
#include "common/cp_literal.h"
#include "common/file_helpers.h"
#include "common/instance_lock.h"
#include "common/resource_store.h"
#include "common/store_hooks.h"
#include "multipliers/multiplier_store.h"
#include "platform/dos/host_names.h"
#include "platform/tv/resource_file.h"

namespace {

constexpr int kDone = 0;
constexpr int kNothingDone = 1;
// The other rows have been written all the same, or would be in a dry run.
constexpr int kConflictsLeftOut = 2;

constexpr const char* kUsage =
    "usage: tarvoimport PROGRAMDIR FILE [--dry-run] [--name-column TEXT|NUMBER]\n"
    "                   [--multiplier-column TEXT|NUMBER]\n"
    "Takes the trade-tax multipliers of a table (CSV, separated by ';', ',' or tab)\n"
    "into HEBESATZ.DAT of the program directory. The header (one row or several) is\n"
    "found by a column named like \"Gemeinde\" or \"Name\" and one like \"Gewerbesteuer\"\n"
    "or \"Hebesatz\" (never a land tax column or one of amounts); the two options name\n"
    "other columns, by their header or their number (from 1). --dry-run only shows\n"
    "what would change.\n"
    "Exit code 0: all taken over, 2: conflicts left out, 1: nothing done.\n";

struct TArguments {
  std::string programDir, file;
  bool dryRun = false;
  TMultiplierTableOptions options;
};

bool ParseArguments(const std::vector<std::string>& args, TArguments& a) {
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dry-run") {
      a.dryRun = true;
    } else if (arg == "--name-column" || arg == "--multiplier-column") {
      // There is no column 0.
      if (i + 1 >= args.size() || args[i + 1].empty() ||
          args[i + 1].find_first_not_of('0') == std::string::npos)
        return false;
      (arg == "--name-column" ? a.options.nameColumn : a.options.multiplierColumn) = args[++i];
    } else if (arg.starts_with("--")) {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return false;
  a.programDir = positional[0];
  if (a.programDir.empty() || a.programDir.back() != '/') a.programDir += '/';
  a.file = positional[1];
  return true;
}

std::string Host(const std::string& cp437) { return dos::Cp437ToHost(cp437); }

std::string SeparatorName(char sep) {
  return sep == '\t' ? std::string("Tabulator") : std::string("\"") + sep + "\"";
}

std::string HeaderLines(const TMultiplierTable& table) {
  if (table.headerLastLine <= table.headerLine)
    return "Kopfzeile in Zeile " + std::to_string(table.headerLine);
  return "Kopfzeilen in Zeile " + std::to_string(table.headerLine) + " bis " +
         std::to_string(table.headerLastLine);
}

// A column by its heading, or by its number where it has none.
std::string ColumnName(const std::string& header, int number) {
  if (header.empty()) return "Spalte " + std::to_string(number);
  return "\"" + ConsoleSafe(header) + "\"";
}

// The entries a dry run would add and change, by name.
void ListChanges(const TMultiplierImportPlan& plan, std::ostream& out) {
  for (const bool added : {true, false}) {
    bool any = false;
    for (const TMultiplierImportChange& c : plan.changes) {
      if (c.added != added) continue;
      if (!any) out << Host(added ? "Würde neu aufnehmen:"_cp : "Würde ändern:"_cp) << "\n";
      any = true;
      out << "  " << ConsoleSafe(Host(c.key)) << ": ";
      if (!added) out << (c.before.empty() ? "(leer)" : ConsoleSafe(c.before)) << " -> ";
      out << ConsoleSafe(c.after) << "\n";
    }
  }
}

void Summarize(const TArguments& a, const TMultiplierTable& table,
               const TMultiplierImportPlan& plan, std::ostream& out) {
  // Whatever comes from the file or the command line may hold control
  // characters, which must not reach the terminal.
  out << ConsoleSafe(a.file) << ": " << EncodingName(table.encoding) << ", Trennzeichen "
      << SeparatorName(table.separator) << ", " << HeaderLines(table) << " ("
      << ColumnName(table.nameHeader, table.nameColumn) << ", "
      << ColumnName(table.multiplierHeader, table.multiplierColumn) << ")\n";
  if (a.dryRun) out << Host("Probelauf, nichts geändert:"_cp) << "\n";
  out << plan.added << " neu, " << plan.changed << Host(" geändert, "_cp) << plan.unchanged
      << Host(" unverändert, "_cp) << table.skipped << Host(" übersprungen, "_cp)
      << MultiplierConflictCount(table) << " Konflikte\n";
  if (table.duplicates > 0)
    out << table.duplicates << Host(" doppelte Zeilen mit gleichem Hebesatz einmal gezählt"_cp)
        << "\n";
  if (!table.conflicts.empty()) {
    out << Host("Nicht übernommen:"_cp) << "\n";
    for (const TMultiplierConflict& c : table.conflicts)
      out << "  Zeile " << c.line << ": " << (c.name.empty() ? "-" : ConsoleSafe(c.name)) << ": "
          << ConsoleSafe(Host(c.reason)) << "\n";
    if (table.unlistedConflicts > 0) out << "  ... und " << table.unlistedConflicts << " weitere\n";
  }
  if (!plan.matches.empty()) {
    out << "Nach dem Namen vor dem Komma zugeordnet:\n";
    for (const TMultiplierImportMatch& m : plan.matches)
      out << "  Zeile " << m.line << ": " << ConsoleSafe(m.name) << " -> "
          << ConsoleSafe(Host(m.key)) << "\n";
  }
  if (a.dryRun) ListChanges(plan, out);
}

// The columns that could be the multiplier's, for the user to choose one.
void ListCandidates(const TArguments& a, const TMultiplierTable& table, std::ostream& err) {
  err << "tarvoimport: " << ConsoleSafe(a.file) << ", " << HeaderLines(table)
      << Host(": mehrere Spalten kommen für den Hebesatz der Gewerbesteuer in Frage:"_cp)
      << "\n";
  for (const TMultiplierColumnCandidate& c : table.candidates)
    err << "  Spalte " << c.number << ": \"" << ConsoleSafe(c.header) << "\"\n";
  err << Host("Die richtige mit --multiplier-column NUMMER angeben; nichts geändert"_cp) << "\n";
}

// The part of a key before its first comma ("STUTTGART" of "STUTTGART,
// LANDESHAUPTSTADT"); the key itself when it has none.
std::string KeyBeforeComma(const std::string& key) {
  const std::size_t comma = key.find(',');
  if (comma == std::string::npos || comma == 0) return key;
  const std::size_t end = key.find_last_not_of(' ', comma - 1);
  if (end == std::string::npos) return key;
  return key.substr(0, end + 1);
}

// Opens an existing multiplier file for reading, after checking that it is
// sound: a damaged one is left for the program to set aside.
bool OpenExistingForReading(std::ostream& err) {
  if (OpenMultiplierStoreForReading()) return true;
  err << "tarvoimport: " << ConsoleSafe(MultiplierStorePath())
      << Host(" ist beschädigt oder nicht lesbar; nichts geändert"_cp) << "\n";
  return false;
}

}  // namespace

TMultiplierImportPlan PlanMultiplierImport(TMultiplierTable& table, std::uint32_t stamp) {
  TMultiplierImportPlan plan;
  std::size_t keys = MultiplierStore() ? static_cast<std::size_t>(MultiplierStore()->Count()) : 0;
  // A name with a suffix is taken for an entry only when its part before
  // the comma belongs to no other row: "Neustadt, Stadt" beside "Neustadt"
  // could be either. Only the parts of such names are counted.
  std::unordered_map<std::string, int> rowsPerPart;
  for (const TMultiplierRow& row : table.rows)
    if (std::string part = KeyBeforeComma(row.key); part != row.key)
      rowsPerPart.emplace(std::move(part), 0);
  for (const TMultiplierLongName& n : table.longNames) rowsPerPart.emplace(n.partKey, 0);
  auto count = [&](const std::string& key) {
    if (auto it = rowsPerPart.find(KeyBeforeComma(key)); it != rowsPerPart.end()) ++it->second;
  };
  if (!rowsPerPart.empty()) {
    for (const TMultiplierRow& row : table.rows) count(row.key);
    for (const std::string& key : table.conflictingKeys) count(key);
    for (const TMultiplierLongName& n : table.longNames) count(n.partKey);
  }
  auto change = [&](std::unique_ptr<TMultiplierEntry> entry, std::string key,
                    const std::string& multiplier) {
    if (entry->MultiplierText() == multiplier) {
      ++plan.unchanged;
      return;
    }
    ++plan.changed;
    plan.changes.push_back({key, entry->MultiplierText(), multiplier, false});
    entry->SetMultiplierText(multiplier);
    entry->SetStamp(stamp);
    plan.entries.emplace_back(std::move(key), *entry);
  };
  for (const TMultiplierRow& row : table.rows) {
    std::string key = row.key;
    std::unique_ptr<TMultiplierEntry> entry = GetMultiplierEntry(key);
    if (!entry) {
      std::string part = KeyBeforeComma(key);
      if (part != key && rowsPerPart[part] == 1) {
        entry = GetMultiplierEntry(part);
        if (entry) {
          plan.matches.push_back({row.line, row.name, part});
          key = std::move(part);
        }
      }
    }
    if (entry) {
      change(std::move(entry), std::move(key), row.multiplier);
      continue;
    }
    if (keys >= MultiplierStoreCapacity()) {
      AddMultiplierConflict(table, {row.line, Host(row.key),
                                    "Hebesatz-Datei voll (höchstens "_cp +
                                        std::to_string(MultiplierStoreCapacity()) +
                                        " Gemeinden)"});
      continue;
    }
    ++keys;
    ++plan.added;
    plan.changes.push_back({key, "", row.multiplier, true});
    TMultiplierEntry fresh;
    fresh.SetMultiplierText(row.multiplier);
    fresh.SetStamp(stamp);
    plan.entries.emplace_back(std::move(key), fresh);
  }
  // A name too long for a key of its own updates the entry of its part
  // before the comma; it is then no conflict.
  for (const TMultiplierLongName& n : table.longNames) {
    if (rowsPerPart[n.partKey] != 1) continue;
    std::unique_ptr<TMultiplierEntry> entry = GetMultiplierEntry(n.partKey);
    if (!entry) continue;
    auto listed = std::find_if(table.conflicts.begin(), table.conflicts.end(),
                               [&](const TMultiplierConflict& c) { return c.line == n.line; });
    if (listed != table.conflicts.end())
      table.conflicts.erase(listed);
    else if (table.unlistedConflicts > 0)
      --table.unlistedConflicts;
    plan.matches.push_back({n.line, n.name, n.partKey});
    change(std::move(entry), n.partKey, n.multiplier);
  }
  std::stable_sort(plan.matches.begin(), plan.matches.end(),
                   [](const TMultiplierImportMatch& a, const TMultiplierImportMatch& b) {
                     return a.line < b.line;
                   });
  SortMultiplierConflicts(table);
  return plan;
}

int RunMultiplierImport(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    out << kUsage;
    return kDone;
  }
  TArguments a;
  if (!ParseArguments(args, a)) {
    err << kUsage;
    return kNothingDone;
  }
  if (!std::filesystem::is_directory(a.programDir)) {
    err << "tarvoimport: " << ConsoleSafe(a.programDir) << " ist kein Verzeichnis\n";
    return kNothingDone;
  }
  // Read as a stream: of the table only its keys and figures are held.
  TTableFile file;
  const bool opened = file.Open(a.file);
  TMultiplierTable table;
  if (opened) table = ReadMultiplierTable(file, a.options);
  if (!opened || table.readError) {
    err << "tarvoimport: " << ConsoleSafe(a.file) << Host(" kann nicht gelesen werden"_cp) << "\n";
    return kNothingDone;
  }
  if (!table.candidates.empty()) {
    ListCandidates(a, table, err);
    return kNothingDone;
  }
  if (!table.found) {
    err << "tarvoimport: " << ConsoleSafe(a.file)
        << Host(" hat keine Kopfzeile mit einer Spalte für den Gemeindenamen und einer für den "
                "Hebesatz der Gewerbesteuer"_cp);
    // A column named by the user that no row has is the likelier cause.
    const char* sep = ", wie angegeben:";
    for (const auto& [option, value] : {std::pair{"--name-column", a.options.nameColumn},
                                        std::pair{"--multiplier-column", a.options.multiplierColumn}})
      if (!value.empty()) {
        err << sep << " " << option << " " << ConsoleSafe(value);
        sep = ",";
      }
    err << "\n";
    return kNothingDone;
  }

  // The program keeps the file open from its start to its end and writes it
  // at its end: the import would be lost or the file mixed.
  TInstanceLock lock;
  if (!lock.Acquire(a.programDir)) {
    err << "tarvoimport: " << ConsoleSafe(a.programDir)
        << Host(" wird von einem laufenden tarvopg benutzt; nichts geändert"_cp) << "\n";
    return kNothingDone;
  }
  store_hooks::ProgramDir = a.programDir;
  RegisterMultiplierEntry();
  const bool exists = std::filesystem::exists(MultiplierStorePath());
  if (exists && !OpenExistingForReading(err)) return kNothingDone;
  TMultiplierImportPlan plan = PlanMultiplierImport(table, PackedNow());
  CloseMultiplierStore();

  if (!a.dryRun && !plan.entries.empty()) {
    // The store tells why a write failed as the program's box would; the
    // first reason is the one that stopped the import.
    std::string reason;
    auto shown = std::exchange(store_hooks::ShowError, [&](const std::string&) {
      if (reason.empty()) reason = resource_store::LastFailureReason();
    });
    bool written = OpenMultiplierStore() && PutMultiplierEntries(plan.entries);
    // Compacted as at the program's end: the new file replaces the old one
    // only when it is complete.
    CloseMultiplierStore();
    store_hooks::ShowError = std::move(shown);
    if (!written) {
      err << "tarvoimport: " << ConsoleSafe(MultiplierStorePath())
          << Host(" konnte nicht geschrieben werden"_cp) << ConsoleSafe(Host(reason.empty() ? reason : ": " + reason))
          << Host("; nichts geändert"_cp) << "\n";
      return kNothingDone;
    }
  }
  Summarize(a, table, plan, out);
  return MultiplierConflictCount(table) == 0 ? kDone : kConflictsLeftOut;
}
