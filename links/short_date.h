// Today's date as the link page shows it.
#pragma once

#include <ctime>
#include <string>

namespace links {

// The date in the short format of the LC_TIME locale in force; "M/d/yy" (month and day
// without leading zeros, two-digit year) where the locale has none of its own (C, POSIX).
std::string ShortDate(const std::tm& date);

// ShortDate of today in the local time zone.
std::string TodayShortDate();

}  // namespace links
