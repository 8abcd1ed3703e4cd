/*
 * Checks the text ShortDate gives for a date under several LC_TIME locales, one test for each
 * table row. A test installs the row's locale, skips if that fails, builds a std::tm from the row
 * and compares. The locale belongs to the whole process, so a guard object restores it when the
 * test ends, skipped or not.
 */
#include "links/short_date.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

#include "tests/links/case_name.h"

namespace links {
namespace {

struct DateCase {
  const char* name;
  const char* locale;
  int year, month, day;
  const char* expected;
};

const DateCase DateCases[] = {
    {"C", "C", 2026, 12, 5, "12/5/26"},
    {"C_single_digits", "C", 2009, 1, 2, "1/2/09"},
    {"C_year_2000", "C", 2000, 10, 31, "10/31/00"},
    {"POSIX", "POSIX", 2026, 12, 22, "12/22/26"},
    {"C_UTF8", "C.UTF-8", 2026, 3, 7, "3/7/26"},
    {"en_US", "en_US.UTF-8", 2026, 3, 7, "03/07/2026"},
    {"en_US_December", "en_US.UTF-8", 2026, 12, 22, "12/22/2026"},
    {"de_DE", "de_DE.UTF-8", 2026, 12, 22, "22.12.2026"},
    {"de_DE_single_digits", "de_DE.UTF-8", 2026, 3, 7, "07.03.2026"},
};

// Sets LC_TIME for one test and puts the previous setting back.
class TimeLocale {
 public:
  // A null name only queries the setting. The result is copied into a string because the next
  // setlocale call may overwrite the storage it points to.
  explicit TimeLocale(const char* name) : m_previous(std::setlocale(LC_TIME, nullptr)) {
    m_installed = std::setlocale(LC_TIME, name) != nullptr;
  }
  ~TimeLocale() { std::setlocale(LC_TIME, m_previous.c_str()); }
  TimeLocale(const TimeLocale&) = delete;
  TimeLocale& operator=(const TimeLocale&) = delete;
  bool Installed() const { return m_installed; }

 private:
  std::string m_previous;
  bool m_installed = false;
};

class ShortDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ShortDateTest, WritesTheLocalesShortDate) {
  const DateCase& c = GetParam();
  const TimeLocale locale(c.locale);
  if (!locale.Installed()) GTEST_SKIP() << c.locale << " is not installed";
  std::tm date{};
  // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
  date.tm_year = c.year - 1900;
  date.tm_mon = c.month - 1;
  date.tm_mday = c.day;
  date.tm_hour = 12;
  EXPECT_EQ(ShortDate(date), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, ShortDateTest, ::testing::ValuesIn(DateCases),
                         testing::CaseName());

}  // namespace
}  // namespace links
