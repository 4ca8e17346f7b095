/*
 * Reads a file of inputs into a judged result and puts an edited record back on disk. Both
 * directions go through JudgeGewSt08Bytes: the reader hands it what it found, and the writer first
 * reads its own target to learn whether that may be replaced. The company functions only turn a
 * short name into a path, and an empty path ends in a failure on either side.
 */
#include "taxlaw/gewst08_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/atomic_file.h"
#include "companies/company_store.h"

namespace {

bool InRange(std::int64_t v, const TGewSt08FieldInfo& f) { return v >= f.Min && v <= f.Max; }

// Starts from a fresh result, so no value already copied from the bad bytes reaches the caller.
TGewSt08ReadResult Damaged(TGewSt08Problem problem, std::size_t size, int defaultYear) {
  TGewSt08ReadResult r;
  r.Status = TGewSt08Status::Damaged;
  r.Problem = problem;
  r.Size = size;
  r.Record = NewGewSt08Record(defaultYear);
  return r;
}

}  // namespace

TGewSt08ReadResult JudgeGewSt08Bytes(std::span<const std::uint8_t> bytes, int defaultYear) {
  // The size comes first, so magic, version and fields are judged only in a full 256 bytes.
  if (bytes.size() != TGewSt08Record::kSize)
    return Damaged(TGewSt08Problem::WrongSize, bytes.size(), defaultYear);
  TGewSt08ReadResult r;
  r.Status = TGewSt08Status::Ok;
  r.Size = bytes.size();
  r.Record.Assign(bytes);
  if (!r.Record.HasMagic()) return Damaged(TGewSt08Problem::WrongMagic, r.Size, defaultYear);
  if (r.Record.Version() != TGewSt08Record::kVersion)
    return Damaged(TGewSt08Problem::WrongVersion, r.Size, defaultYear);
  if (r.Record.Year() < TGewSt08Record::kMinYear || r.Record.Year() > TGewSt08Record::kMaxYear) {
    r.Record.SetYear(defaultYear);
    r.Refused.push_back(-1);
  }
  // Stops before the reserved fields 24..30: they have no range, and zeroing them here would lose
  // them at the next write.
  for (int k = 0; k < TGewSt08Record::kFieldCount; ++k) {
    if (!InRange(r.Record.Amount(k), GewSt08FieldInfo(k))) {
      r.Record.SetAmount(k, 0);
      r.Refused.push_back(k);
    }
  }
  return r;
}

TGewSt08ReadResult ReadGewSt08File(const std::string& path, int defaultYear) {
  if (defaultYear == 0) defaultYear = DefaultGewSt08Year();
  TGewSt08ReadResult r;
  std::string bytes;
  // One byte more than the record tells a long file from a complete one.
  if (!path.empty() && atomic_file::ReadFile(path, bytes, TGewSt08Record::kSize + 1)) {
    r = JudgeGewSt08Bytes(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), defaultYear);
  } else {
    struct stat st {};
    // Only ENOENT proves that there is no file. With any other error something may be there, and
    // calling it Missing would let the writer replace it.
    const bool there = !path.empty() && (::stat(path.c_str(), &st) == 0 || errno != ENOENT);
    if (there || path.empty()) {
      r = Damaged(TGewSt08Problem::NotReadable, 0, defaultYear);
    } else {
      r.Record = NewGewSt08Record(defaultYear);
    }
  }
  r.Path = path;
  return r;
}

TGewSt08WriteResult WriteGewSt08File(const std::string& path, const TGewSt08Record& record,
                                     bool startFromEmpty) {
  TGewSt08WriteResult w;
  if (path.empty()) {
    w.DosError = atomic_file::kPathNotFound;
    return w;
  }
  // Only the Status counts here. The year is a mere filler, but a nonzero one, so that the current
  // date is not looked up.
  if (!startFromEmpty && ReadGewSt08File(path, TGewSt08Record::kMinYear).Status ==
                             TGewSt08Status::Damaged) {
    w.Status = TGewSt08WriteStatus::KeptDamaged;
    return w;
  }
  TGewSt08Record out = record;
  out.SetHeader();
  w.DosError = atomic_file::WriteFile(path, out.Bytes(), &w.OsError);
  w.Status = w.DosError == atomic_file::kOk ? TGewSt08WriteStatus::Written
                                            : TGewSt08WriteStatus::Failed;
  return w;
}

std::string CompanyGewSt08Path(std::string_view shortName) {
  return CompanyFilePath(shortName, kGewSt08FileName);
}

TGewSt08ReadResult ReadCompanyGewSt08(std::string_view shortName, int defaultYear) {
  return ReadGewSt08File(CompanyGewSt08Path(shortName), defaultYear);
}

TGewSt08WriteResult WriteCompanyGewSt08(std::string_view shortName, const TGewSt08Record& record,
                                        bool startFromEmpty) {
  return WriteGewSt08File(CompanyGewSt08Path(shortName), record, startFromEmpty);
}

std::string RefusedFieldNames(const std::vector<int>& refused) {
  std::string names;
  for (const int k : refused) {
    if (!names.empty()) names += ", ";
    names += k < 0 ? std::string("Year") : std::string(GewSt08FieldInfo(k).Name);
  }
  return names;
}
