// Dates and times in the packed DOS form: high word the date
// ((year - 1980) << 9 | month << 5 | day), low word the time
// (hour << 11 | minute << 5 | second / 2), always in local time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace dos {

struct DateTime {
  uint16_t year = 1980;
  uint16_t month = 1;
  uint16_t day = 1;
  uint16_t hour = 0;
  uint16_t min = 0;
  uint16_t sec = 0;
};

// Seconds go down to the even second below. Years outside 1980..2107 cannot
// be packed and are held at the nearest end of that range.
uint32_t PackTime(const DateTime& dt);
DateTime UnpackTime(uint32_t packed);

// Host time stamps to and from the packed form, in the local time zone.
uint32_t PackedFromTimeT(std::time_t t);
std::time_t TimeTFromPacked(uint32_t packed);

// The current local date and time.
DateTime Now();

// The date and time of the last change of a file (host path). Return a DOS
// error code.
int GetFTime(const std::string& path, uint32_t& packed);
int SetFTime(const std::string& path, uint32_t packed);

}  // namespace dos
