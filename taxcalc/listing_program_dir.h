// What every tarvocalc form does before it reads a company: enter the
// program directory and open its multiplier file for reading.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

class TResourceFile;
class TStringList;

// Adds the '/' to programDir, checks that it is a directory and points the
// stores at it (store_hooks::ProgramDir; their errors go to err). False with
// a message naming `given` when it is no directory.
bool EnterListingProgramDir(std::string& programDir, const std::string& given, std::ostream& err);

// HEBESATZ.DAT of the entered directory, read whole into memory and open
// for look-ups while this lives.
// A directory without one has no multipliers (nothing is created); one that
// is damaged or unreadable is an error, not a store without multipliers,
// and stays where it is for the program to set aside and report.
class TListingMultiplierStore {
 public:
  explicit TListingMultiplierStore(std::ostream& err);
  ~TListingMultiplierStore();
  TListingMultiplierStore(const TListingMultiplierStore&) = delete;
  TListingMultiplierStore& operator=(const TListingMultiplierStore&) = delete;

  // False after the message on err.
  bool Ok() const { return ok_; }
  // Closes it before the end of the scope.
  void Close();

 private:
  bool open_ = false;
  bool ok_ = true;
};

// The text table TARVOPG.RES of the program directory (else of the current
// directory), open for the run: store_hooks::Text reads it (each text once)
// until this ends, then gets back what it was.
class TListingTexts {
 public:
  TListingTexts();
  ~TListingTexts();
  TListingTexts(const TListingTexts&) = delete;
  TListingTexts& operator=(const TListingTexts&) = delete;
  // False when neither directory has a readable one.
  bool Open(const std::string& programDir);

 private:
  std::function<std::string(int)> saved_;
  std::unique_ptr<TResourceFile> file_;
  std::unique_ptr<TStringList> list_;
  std::unordered_map<int, std::string> read_;
};

// The companies of the directory for --all, in name order: every NAME.MAN
// directory whose name is a short name (in capitals), readable or not.
std::vector<std::string> ListingCompanyNames(const std::string& programDir);

// The company a tarvocalc call names, in code page 437; nullopt after a
// message on err when it is no short name.
std::optional<std::string> ListingShortName(const std::string& given, std::ostream& err);
