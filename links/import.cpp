/*
 * Runs a counting pass, then a scanning pass that hands one line at a time to AnchorScanner, both
 * inside RunImport so that the sink hears of a failure in either.
 */
#include "links/import.h"

#include <cstdint>

#include "links/anchor_scanner.h"
#include "links/counter16.h"
#include "links/errors.h"
#include "links/import_lifecycle.h"
#include "links/line_reader.h"

namespace links {
namespace {

// A total of 32767 passes; 32768 throws.
int CountLines(LineReader& reader) {
  const int total = reader.CountLines(INT16_MAX);
  if (total > INT16_MAX) throw EIntOverflow();
  return total;
}

void Scan(const std::string& fileName, LinkList& list, StatusCaption& caption, ImportSink* sink) {
  int total = 0;
  {
    LineReader counter(fileName);
    // Told before the count, so that a file with too many lines still has its identity reported.
    if (sink) sink->Opened(counter.Identity());
    total = CountLines(counter);
  }
  if (sink) sink->Reserve(total);
  // A line adds at most one entry, but for the rare one that closes a title and opens an anchor.
  list.ExpectEntries(total);
  LineReader reader(fileName);
  AnchorScanner scanner(list, sink, fileName);
  Counter16 line;
  // AtEnd is asked only after the body, so even an empty file goes through one ReadLine and
  // ScanLine.
  do {
    const auto text = reader.ReadLine();
    line.Step();
    caption.SetProgress(line.Value(), total, scanner.FoundCount());
    scanner.ScanLine(text, line.Value());
    if (sink) sink->LineScanned(line.Value());
  } while (!reader.AtEnd());
  list.PlaceEntries();
  caption.SetCaption(CountCaption(list.EntryCount()));
}

}  // namespace

int CountLines(const std::string& fileName) {
  LineReader reader(fileName);
  return CountLines(reader);
}

void Import(const std::string& fileName, LinkList& list, StatusCaption& caption, ImportSink* sink) {
  RunImport(sink, list, [&] { Scan(fileName, list, caption, sink); });
}

}  // namespace links
