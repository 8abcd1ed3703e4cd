#include "report/report_lines.h"

namespace report {
namespace {

constexpr char Tab = '\t';

void appendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20) {
      out += c;
    } else {
      out += "\\x";
      out += Hex[byte >> 4];
      out += Hex[byte & 0xF];
    }
  }
}

}  // namespace

std::string Escaped(std::string_view bytes) {
  std::string out;
  appendEscaped(out, bytes);
  return out;
}

std::string FormatRow(std::string_view file, const ReportRow& row) {
  std::string line;
  appendEscaped(line, file);
  line += Tab;
  line += std::to_string(row.line);
  line += Tab;
  line += ReasonKeyword(row.reason);
  line += Tab;
  appendEscaped(line, row.href);
  return line;
}

std::string FormatNote(std::string_view file, std::string_view note) {
  std::string line;
  appendEscaped(line, file);
  line += Tab;
  line += '#';
  line += Tab;
  appendEscaped(line, note);
  return line;
}

std::vector<std::string> ReportLines(const FileReport& report) {
  std::vector<std::string> lines;
  lines.reserve(report.rows.size() + 2);
  lines.push_back(FormatNote(report.path, report.summary));
  if (!report.hint.empty()) lines.push_back(FormatNote(report.path, report.hint));
  for (const auto& row : report.rows) lines.push_back(FormatRow(report.path, row));
  return lines;
}

}  // namespace report
