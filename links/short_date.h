// Today's date as the link page shows it. The window and linkfang-collect both write it with
// this one function, so the same list saved on the same day gives the same bytes from either.
#pragma once

#include <ctime>
#include <string>

namespace links {

// The date in the regional short format of the LC_TIME locale in force (the C library's
// D_FMT, as strftime's %x writes it); "M/d/yy" (month and day without leading zeros, the year
// as its last two digits) where the locale has none of its own: C, POSIX and their C.<codeset>
// forms such as C.UTF-8. The process must have called setlocale(LC_TIME, "") for the user's
// setting to be in force.
std::string ShortDate(const std::tm& date);

// ShortDate of today in the local time zone.
std::string TodayShortDate();

}  // namespace links
