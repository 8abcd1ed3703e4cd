#include "report/report_lines.h"

#include <algorithm>

namespace report {
namespace {

constexpr char Tab = '\t';

// Bytes from a file (its name, an href): a backslash too, so that no escape can be forged.
// The report's own words (a summary, a hint) keep their backslashes.
enum class Backslash { Doubled, Kept };

void AppendEscaped(std::string& out, std::string_view bytes,
                   Backslash backslash = Backslash::Doubled) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  while (!bytes.empty()) {
    // Most bytes are printable: runs of them go over whole.
    const auto special = std::find_if(bytes.begin(), bytes.end(), [&](char c) {
      return static_cast<unsigned char>(c) < 0x20 || (c == '\\' && backslash == Backslash::Doubled);
    });
    const auto run = static_cast<std::size_t>(special - bytes.begin());
    out.append(bytes.substr(0, run));
    if (run == bytes.size()) return;
    const auto byte = static_cast<unsigned char>(bytes[run]);
    // A backslash doubled, so that "\x0D" written in a page never reads as a CR.
    if (byte == '\\') {
      out += "\\\\";
    } else {
      out += "\\x";
      out += Hex[byte >> 4];
      out += Hex[byte & 0xF];
    }
    bytes.remove_prefix(run + 1);
  }
}

// FILE<TAB>, written once for all lines of a file.
std::string FilePrefix(std::string_view file) {
  std::string prefix;
  AppendEscaped(prefix, file);
  prefix += Tab;
  return prefix;
}

void AppendRow(std::string& line, const ReportRow& row) {
  line += std::to_string(row.line);
  line += Tab;
  line += ReasonKeyword(row.reason);
  line += Tab;
  AppendEscaped(line, row.href);
  // A lone backslash and a blank stand in no escaped href: they mark where it was cut.
  if (row.hrefCut > 0) line += "\\ [" + std::to_string(row.hrefCut) + " more bytes]";
}

void AppendNote(std::string& line, std::string_view note) {
  line += '#';
  line += Tab;
  AppendEscaped(line, note, Backslash::Kept);
}

}  // namespace

std::string Escaped(std::string_view bytes) {
  std::string out;
  AppendEscaped(out, bytes);
  return out;
}

std::string FormatRow(std::string_view file, const ReportRow& row) {
  std::string line = FilePrefix(file);
  AppendRow(line, row);
  return line;
}

std::string FormatNote(std::string_view file, std::string_view note) {
  std::string line = FilePrefix(file);
  AppendNote(line, note);
  return line;
}

void ForEachReportLine(const FileReport& report,
                       const std::function<void(std::string_view line)>& line) {
  const std::string prefix = FilePrefix(report.path);
  std::string text;
  const auto note = [&](std::string_view words) {
    text = prefix;
    AppendNote(text, words);
    line(text);
  };
  note(report.summary);
  if (!report.hint.empty()) note(report.hint);
  for (const auto& row : report.rows) {
    text = prefix;
    AppendRow(text, row);
    line(text);
  }
}

std::vector<std::string> ReportLines(const FileReport& report) {
  std::vector<std::string> lines;
  lines.reserve(report.rows.size() + 2);
  ForEachReportLine(report, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace report
