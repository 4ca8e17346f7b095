// The multiplier store: HEBESATZ.DAT in the program directory
// (store_hooks::ProgramDir), a resource file of TMultiplierEntry keyed by the
// municipality name in capitals. Open from start-up to shut-down.
//
// The frame calls OpenMultiplierStore() at start-up step 12 (before the
// last company is re-opened) and CloseMultiplierStore() at shut-down step 3
// (after the company's data were saved). When opening fails, the frame ends
// the program as for a stream error, naming MultiplierStorePath().
//
// Every change reaches the file at once, reference counts included, in the
// resource file's kill-safe way (the header switched last, between syncs),
// so an end at any moment leaves the old or the new entries. The file packs
// itself through HEBESATZ.$$$ once its dead space outgrows the live entries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "multipliers/multiplier_entry.h"

class TResourceFile;
class TStringCollection;

inline constexpr std::size_t kMunicipalityKeyMax = 30;

// Set when an entry was added, changed or deleted through the maintenance
// dialogs; the file is then compacted at the end.
inline bool MultipliersChanged = false;
// The entry focused in the maintenance dialog.
inline TMultiplierData CurrentMultiplierEntry;

// The open store, nullptr while closed.
TResourceFile* MultiplierStore();
// The host path of HEBESATZ.DAT (found whatever its letter case on disk).
std::string MultiplierStorePath();

// Opens HEBESATZ.DAT, creating it when it does not exist, and reads its
// index once. A file that exists but is damaged (bytes that are no header,
// an index that cannot be read) is renamed to HEBESATZ.BAK (or .B01 ...) and
// the user is told; the store starts empty. A file whose header was never
// written (created, then killed before its first change was complete) is an
// empty store.
// False when the file exists but cannot be opened for reading and writing,
// or cannot be created: the file is left untouched.
bool OpenMultiplierStore();
// Opens an existing HEBESATZ.DAT for reading only, for a tool that computes
// with the multipliers and must leave the program directory as it found it:
// false when the file is missing, cannot be read or is damaged, and nothing
// is renamed, created or reported.
bool OpenMultiplierStoreForReading();
// The same, but the file is read whole at once and every look-up after it
// is served from memory: for a tool that looks up one municipality after
// another (a listing of every company).
bool OpenMultiplierStoreInMemory();
// Compacts the file through HEBESATZ.$$$ when MultipliersChanged, then closes
// it. The compacted copy replaces HEBESATZ.DAT only when it was written
// completely.
void CloseMultiplierStore();

// The key for a typed municipality name: without leading and trailing
// blanks, UpperCaseDE, at most 30 characters; empty for a name of blanks.
std::string MultiplierKey(std::string_view name);

// A copy of every key in key order; the caller owns it.
std::unique_ptr<TStringCollection> MultiplierKeys();

// The key position to pre-select for a town text already in capitals: a
// leading postal code is skipped; the last key (in key order) that occurs in
// the text wins, else the last key in which the text occurs, else 0.
std::int16_t FindMunicipality(std::string_view text);

// The entry stored under key, or nullptr.
std::unique_ptr<TMultiplierEntry> GetMultiplierEntry(const std::string& key);
// The maintenance operations: store or delete, flush, set MultipliersChanged.
// False when the change could not be written: the user has been told, and
// the store holds what its file holds, without the change.
bool PutMultiplierEntry(const TMultiplierEntry& entry, const std::string& key);
bool DeleteMultiplierEntry(const std::string& key);

// Stores every entry under its key and flushes once, for an import of a
// whole table; sets MultipliersChanged, so that the file is compacted at the
// end. Keys beyond the store's capacity (MultiplierStoreCapacity) are left
// out. False when the file could not be written: none of them is stored.
bool PutMultiplierEntries(const std::vector<std::pair<std::string, TMultiplierEntry>>& entries);
// The most keys the store's index holds.
std::size_t MultiplierStoreCapacity();

// One company more or less uses the municipality. Nothing happens for a key
// that is not in the store. A release at 0 leaves 0. MultipliersChanged is
// not set.
void AddMultiplierReference(const std::string& key);
void ReleaseMultiplierReference(const std::string& key);
