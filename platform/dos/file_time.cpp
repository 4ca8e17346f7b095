/*
 * Converts between separate date fields, the packed DOS stamp and the host's time_t, and uses that
 * to read and set file times. Reading goes from stat through PackedFromTimeT to PackTime; setting
 * goes from UnpackTime through mktime to utimensat. The time_t conversions use the process's local
 * time zone, so the same stamp means another instant in another zone.
 */
#include "platform/dos/file_time.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <sys/time.h>

#include <cerrno>

#include "platform/dos/dos_error.h"

namespace dos {

uint32_t PackTime(const DateTime& dt) {
  DateTime d = dt;
  // The whole value is replaced, not just the year: 1970-06-01 12:00 becomes 1980-01-01 00:00,
  // packed 0x00210000.
  if (d.year < 1980) d = DateTime{};
  // The year has seven bits. Without this limit 2108 would give 128 << 9 = 0x10000, which the
  // final shift drops, and the stamp would read as 1980.
  if (d.year > 2107) d = DateTime{2107, 12, 31, 23, 59, 58};
  // 1994-03-17 14:25:37 gives 14 << 9 | 3 << 5 | 17 = 0x1C71 for the date and 14 << 11 | 25 << 5 |
  // 18 = 0x7332 for the time.
  const uint32_t date = ((d.year - 1980u) << 9) | ((d.month & 0x0Fu) << 5) | (d.day & 0x1Fu);
  const uint32_t time = ((d.hour & 0x1Fu) << 11) | ((d.min & 0x3Fu) << 5) | ((d.sec / 2u) & 0x1Fu);
  return (date << 16) | time;
}

DateTime UnpackTime(uint32_t packed) {
  const uint32_t date = packed >> 16;
  const uint32_t time = packed & 0xFFFF;
  DateTime dt;
  dt.year = static_cast<uint16_t>(1980 + (date >> 9));
  dt.month = static_cast<uint16_t>((date >> 5) & 0x0F);
  dt.day = static_cast<uint16_t>(date & 0x1F);
  dt.hour = static_cast<uint16_t>(time >> 11);
  dt.min = static_cast<uint16_t>((time >> 5) & 0x3F);
  dt.sec = static_cast<uint16_t>((time & 0x1F) * 2);
  return dt;
}

uint32_t PackedFromTimeT(std::time_t t) {
  std::tm tm {};
  if (!::localtime_r(&t, &tm)) return PackTime(DateTime{});
  // PackTime has the same limits, but the year must be checked before it is narrowed to 16 bits,
  // where a far-off year could wrap into the valid range.
  if (tm.tm_year + 1900 < 1980) return PackTime(DateTime{});
  if (tm.tm_year + 1900 > 2107) return PackTime(DateTime{2107, 12, 31, 23, 59, 58});
  return PackTime(DateTime{static_cast<uint16_t>(tm.tm_year + 1900),
                           static_cast<uint16_t>(tm.tm_mon + 1), static_cast<uint16_t>(tm.tm_mday),
                           static_cast<uint16_t>(tm.tm_hour), static_cast<uint16_t>(tm.tm_min),
                           static_cast<uint16_t>(tm.tm_sec)});
}

std::time_t TimeTFromPacked(uint32_t packed) {
  const DateTime dt = UnpackTime(packed);
  std::tm tm {};
  tm.tm_year = dt.year - 1900;
  // mktime normalises fields out of range, so a stamp of 0, with month 0 and day 0, becomes 30
  // November 1979.
  tm.tm_mon = dt.month - 1;
  tm.tm_mday = dt.day;
  tm.tm_hour = dt.hour;
  tm.tm_min = dt.min;
  tm.tm_sec = dt.sec;
  // Lets mktime work out whether summer time applied on that date; a fixed 0 would move summer
  // stamps by an hour.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

DateTime Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm {};
  ::localtime_r(&t, &tm);
  return DateTime{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
                  static_cast<uint16_t>(tm.tm_mday),        static_cast<uint16_t>(tm.tm_hour),
                  static_cast<uint16_t>(tm.tm_min),         static_cast<uint16_t>(tm.tm_sec)};
}

int GetFTime(const std::string& path, uint32_t& packed) {
  struct stat st {};
  // stat follows links, so the time is that of the target. On failure packed keeps its old value.
  if (::stat(path.c_str(), &st) != 0) return ErrorFromErrno(errno, path);
  packed = PackedFromTimeT(st.st_mtime);
  return kOk;
}

int SetFTime(const std::string& path, uint32_t packed) {
  const std::time_t t = TimeTFromPacked(packed);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // access time is not DOS's business
  times[1].tv_sec = t;
  times[1].tv_nsec = 0;
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return ErrorFromErrno(errno, path);
  return kOk;
}

}  // namespace dos
