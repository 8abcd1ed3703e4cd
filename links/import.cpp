#include "links/import.h"

#include "links/anchor_scanner.h"
#include "links/counter16.h"
#include "links/line_reader.h"

namespace links {

int CountLines(const std::string& fileName) {
  LineReader reader(fileName);
  Counter16 total;
  do {
    reader.ReadLine();
    total.step();
  } while (!reader.AtEnd());
  return total.value();
}

void Import(const std::string& fileName, LinkList& list, StatusCaption& caption) {
  const int total = CountLines(fileName);
  LineReader reader(fileName);
  AnchorScanner scanner(list);
  Counter16 line;
  ProgressCaption progress;
  do {
    const auto text = reader.ReadLine();
    line.step();
    caption.SetCaption(progress.format(line.value(), total, scanner.FoundCount()));
    scanner.ScanLine(text);
  } while (!reader.AtEnd());
  caption.SetCaption(CountCaption(list.EntryCount()));
}

}  // namespace links
