/*
 * Turns the text of the --check options into settings. Each function parses first and stores last,
 * so a refused value throws UsageError and leaves the settings as they were.
 */
#include "cli/check_options.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/usage_error.h"

namespace cli {
namespace {

constexpr double LongestTimeout = 86400;
constexpr int MostRequests = 1000;

}  // namespace

void SetCheckTimeout(check::CheckSettings& settings, const char* seconds) {
  const std::string_view text(seconds);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Written as !(value > 0) so that NaN, which from_chars can read, is refused too; infinity fails
  // the upper bound.
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
      value > LongestTimeout)
    throw UsageError("--timeout takes a number of seconds above 0, at most 86400: '" +
                     std::string(text) + "'");
  // Adding 0.5 rounds to the nearest millisecond: 0.0126 gives 13.1, cut to 13. The floor of 1
  // keeps 0.0001 from becoming a zero timeout.
  const auto total = std::chrono::milliseconds(std::max<long long>(1, value * 1000 + 0.5));
  settings.totalTimeout = total;
  // Compared with a fresh default, so that --timeout 30 after --timeout 2 is not held to 2 s.
  settings.connectTimeout = std::min(total, check::CheckSettings().connectTimeout);
}

void SetCheckLimit(int& limit, const char* option, const char* number) {
  const std::string_view text(number);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > MostRequests)
    throw UsageError(std::string(option) + " takes a whole number from 1 to 1000: '" +
                     std::string(text) + "'");
  limit = value;
}

void AddCheckResolve(check::CheckSettings& settings, const char* entry) {
  const std::string_view text(entry);
  const std::size_t first = text.find(':');
  const std::size_t second = first == text.npos ? first : text.find(':', first + 1);
  // Refuses an empty host or port; a second colon at the very end passes, as "HOST:80:" means no
  // address.
  if (first == 0 || second == text.npos || second == first + 1)
    throw UsageError("--resolve takes HOST:PORT:ADDRESS: '" + std::string(text) + "'");
  settings.resolve.emplace_back(text);
}

}  // namespace cli
