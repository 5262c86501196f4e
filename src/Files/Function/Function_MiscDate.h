// Date values: a real counting days since 30 December 1899 00:00 UTC, the time of day as the
// fraction. From s seconds since 1970 a date is (s + 0.5) / 86,400 + 25,569; back to seconds it is
// rounded down, so a date made from s gives s again, also before 1970. Calendar fields come from
// the C library's local or UTC conversions by the time-zone setting (local at start); moving a date
// always works in UTC. Main thread only.
#pragma once

#include <cstdint>
#include <ctime>

inline constexpr double kDateUnixEpoch = 25569; // days from 30 December 1899 to 1 January 1970
inline constexpr double kSecondsPerDay = 86400;

inline double Date_FromSeconds(int64_t seconds) {
    return (static_cast<double>(seconds) + 0.5) / kSecondsPerDay + kDateUnixEpoch;
}
// False for a value whose seconds leave the 64-bit range (NaN and the infinities among them).
bool Date_ToSeconds(double date, int64_t& seconds);

// The time-zone setting: local (false) or UTC (true).
bool& Date_UseUtc();
// Splits by the current time zone (or UTC when forced); false when the date cannot be converted.
bool Date_Split(double date, std::tm& fields, bool utc);
// Joins by the current time zone (or UTC), normalising fields out of range; false when it fails.
bool Date_Join(std::tm& fields, bool utc, int64_t& seconds);

// Now, split by the current time zone (current_year to current_second).
std::tm Date_CurrentTime();
