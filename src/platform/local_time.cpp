/*
 * Turns an instant of the system clock into text in the process's local time zone. Both formatters
 * go through split_local, which parts whole seconds from nanoseconds and has localtime_r break the
 * seconds down into calendar fields.
 */
#include "platform/local_time.h"

#include <time.h>

#include <cstdio>

namespace nestkeep::platform {
namespace {

struct Split {
  std::tm tm{};
  long nanoseconds = 0;
};

Split split_local(std::chrono::system_clock::time_point when) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  long long seconds = ns / 1'000'000'000;
  long long fraction = ns % 1'000'000'000;
  // Integer division rounds toward zero, so an instant before 1970 can leave a negative remainder:
  // -1.25 s gives -1 and -250,000,000, corrected here to -2 and 750,000,000. The fraction thus
  // stays within 0 to 999,999,999.
  if (fraction < 0) {
    fraction += 1'000'000'000;
    --seconds;
  }
  Split s;
  const time_t t = static_cast<time_t>(seconds);
  localtime_r(&t, &s.tm);
  s.nanoseconds = static_cast<long>(fraction);
  return s;
}

}  // namespace

std::string local_rfc3339(std::chrono::system_clock::time_point when) {
  const Split s = split_local(when);
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", s.tm.tm_year + 1900, s.tm.tm_mon + 1, s.tm.tm_mday,
                s.tm.tm_hour, s.tm.tm_min, s.tm.tm_sec);
  std::string out(date);
  if (s.nanoseconds != 0) {
    char fraction[16];
    if (s.nanoseconds % 1'000'000 == 0) {
      std::snprintf(fraction, sizeof fraction, ".%03ld", s.nanoseconds / 1'000'000);
    } else if (s.nanoseconds % 1'000 == 0) {
      std::snprintf(fraction, sizeof fraction, ".%06ld", s.nanoseconds / 1'000);
    } else {
      std::snprintf(fraction, sizeof fraction, ".%09ld", s.nanoseconds);
    }
    out += fraction;
  }
  const long offset = s.tm.tm_gmtoff;
  // The sign comes off before the divisions so that it is written once: an offset of -12,600 s
  // becomes -03:30.
  const long magnitude = offset < 0 ? -offset : offset;
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
  return out + zone;
}

std::string local_date(std::chrono::system_clock::time_point when) {
  const Split s = split_local(when);
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", s.tm.tm_year + 1900, s.tm.tm_mon + 1, s.tm.tm_mday);
  return date;
}

}  // namespace nestkeep::platform
