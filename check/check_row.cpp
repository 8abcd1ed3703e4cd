/*
 * Joins a result's fields with tabs, passing both addresses through AppendEscaped so that no tab
 * or line break in them can split the row.
 */
#include "check/check_row.h"

#include <cstdio>

namespace check {
namespace {

void AppendEscaped(std::string& row, std::string_view bytes) {
  for (const char c : bytes) {
    // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and pass for
    // a control byte. A tab becomes \x09.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      row += "\\\\";
    } else if (byte < 0x20) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      row += escaped;
    } else {
      row += c;
    }
  }
}

}  // namespace

std::string CheckRow(std::string_view url, const CheckResult& result) {
  return CheckRow(url, result.state, result.status, result.finalUrl, Hops(result));
}

std::string CheckRow(std::string_view url, LinkState state, int status, std::string_view finalUrl,
                     std::size_t hops) {
  std::string row(StateName(state));
  row += '\t';
  row += std::to_string(status);
  row += '\t';
  AppendEscaped(row, url);
  row += '\t';
  AppendEscaped(row, finalUrl);
  row += '\t';
  row += std::to_string(hops);
  row += '\n';
  return row;
}

}  // namespace check
