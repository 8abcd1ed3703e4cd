#include "links/short_date.h"

#include <clocale>
#include <cstring>

namespace links {
namespace {

bool localeHasOwnDates() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  return name && std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0;
}

}  // namespace

std::string ShortDate(const std::tm& date) {
  if (localeHasOwnDates()) {
    char buffer[64];
    if (const auto n = std::strftime(buffer, sizeof buffer, "%x", &date); n > 0) return {buffer, n};
  }
  return std::to_string(date.tm_mon + 1) + "/" + std::to_string(date.tm_mday) + "/" +
         std::to_string((date.tm_year + 1900) / 10 % 10) +
         std::to_string((date.tm_year + 1900) % 10);
}

std::string TodayShortDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ShortDate(local);
}

}  // namespace links
