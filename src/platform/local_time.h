#pragma once
// The local calendar and clock, as texts.
#include <chrono>
#include <string>

namespace nestkeep::platform {
// RFC 3339 local date and time with the UTC offset, for instance
// 2026-07-28T14:03:05.123+02:00; the fraction is left out when it is zero and
// otherwise written with 3, 6 or 9 digits as needed.
std::string local_rfc3339(std::chrono::system_clock::time_point when);
// The local date as "%Y-%m-%d".
std::string local_date(std::chrono::system_clock::time_point when);
}  // namespace nestkeep::platform
