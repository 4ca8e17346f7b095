// Reading and writing GEWST08.DAT, the inputs of the computation under the
// law from 2008, one file in each company directory NAME.MAN.
//
// A missing file is a record of empty values for the previous calendar
// year. A file of another size, magic or version, or one that is there but
// cannot be read, is Damaged: its values are not used and the writer does
// not replace it unless told that the user chose to start from empty values.
// An amount outside its field's range (or a Year outside 2008-2099) in an
// otherwise sound file is counted as 0 (the Year as the default year) and
// named in Refused, so the caller can warn.
//
//   TGewSt08ReadResult in = ReadCompanyGewSt08(CurrentCompany);
//   if (in.Status == TGewSt08Status::Damaged) { ask; startFromEmpty = true; }
//   TGewSt08Record rec = in.Record;  // empty values unless Ok
//   ... edit rec ...
//   const TGewSt08WriteResult w = WriteCompanyGewSt08(CurrentCompany, rec, startFromEmpty);
//   if (w.Status != TGewSt08WriteStatus::Written) { tell the user; }
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "taxlaw/gewst08_record.h"

inline constexpr const char* kGewSt08FileName = "GEWST08.DAT";

enum class TGewSt08Status {
  Missing,  // no file: Record holds empty values, Year the default year
  Ok,       // read; Refused names the fields counted as 0
  Damaged,  // not used (Problem says why): Record holds empty values
};

enum class TGewSt08Problem {
  None,
  WrongSize,     // not 256 bytes (Size says how many)
  WrongMagic,    // does not start with "GS08"
  WrongVersion,  // a version other than 1
  NotReadable,   // there, but not a readable regular file
};

struct TGewSt08ReadResult {
  TGewSt08Status Status = TGewSt08Status::Missing;
  TGewSt08Problem Problem = TGewSt08Problem::None;
  std::size_t Size = 0;         // bytes found (with WrongSize: at most 257 are read)
  TGewSt08Record Record;        // the values to use
  std::vector<int> Refused;     // field numbers k counted as 0; -1 for the Year
  std::string Path;             // host path, for messages
};

// The bytes of a file as the reader judges them; `defaultYear` goes into
// empty records and replaces a Year out of range.
TGewSt08ReadResult JudgeGewSt08Bytes(std::span<const std::uint8_t> bytes, int defaultYear);

// The file at a host path (Path set to it). defaultYear 0 means
// DefaultGewSt08Year().
TGewSt08ReadResult ReadGewSt08File(const std::string& path, int defaultYear = 0);

enum class TGewSt08WriteStatus {
  Written,
  KeptDamaged,  // the file on disk is Damaged and startFromEmpty was false: untouched
  Failed,       // DosError says why; the old file is untouched
};

struct TGewSt08WriteResult {
  TGewSt08WriteStatus Status = TGewSt08WriteStatus::Failed;
  int DosError = 0;  // atomic_file code with Failed
  int OsError = 0;   // the system's error number with Failed, 0 when none
};

// Writes the 256 bytes atomically (temporary file beside it, synced,
// renamed). The magic and version are always written as the program's, the
// reserved fields as the record holds them. The file now on disk is judged
// first: a Damaged one is replaced only with startFromEmpty.
TGewSt08WriteResult WriteGewSt08File(const std::string& path, const TGewSt08Record& record,
                                     bool startFromEmpty);

// The same for the file of company S (CompanyFilePath). An invalid short
// name gives Damaged/NotReadable and Failed, with an empty Path.
std::string CompanyGewSt08Path(std::string_view shortName);
TGewSt08ReadResult ReadCompanyGewSt08(std::string_view shortName, int defaultYear = 0);
TGewSt08WriteResult WriteCompanyGewSt08(std::string_view shortName, const TGewSt08Record& record,
                                        bool startFromEmpty);

// Field names of Refused, comma separated ("Profit, Year"), for messages.
std::string RefusedFieldNames(const std::vector<int>& refused);
