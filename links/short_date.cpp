#include "links/short_date.h"

#include <clocale>
#include <string_view>

namespace links {
namespace {

// The C locale writes %x as "12/05/26"; where the user chose no region the date keeps the
// platform's own default, "12/5/26". C.UTF-8 and the like carry C's dates under another name.
bool LocaleHasOwnDates() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  if (name == nullptr) return false;
  const std::string_view locale(name);
  return locale != "C" && locale != "POSIX" && !locale.starts_with("C.");
}

std::string DefaultShortDate(const std::tm& date) {
  const int year = ((date.tm_year + 1900) % 100 + 100) % 100;
  return std::to_string(date.tm_mon + 1) + "/" + std::to_string(date.tm_mday) + "/" +
         static_cast<char>('0' + year / 10) + static_cast<char>('0' + year % 10);
}

}  // namespace

std::string ShortDate(const std::tm& date) {
  if (LocaleHasOwnDates()) {
    char buffer[64];
    if (const auto n = std::strftime(buffer, sizeof buffer, "%x", &date); n > 0) return {buffer, n};
  }
  return DefaultShortDate(date);
}

std::string TodayShortDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ShortDate(local);
}

}  // namespace links
