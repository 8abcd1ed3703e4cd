// Import on arbitrary bytes: into an empty list, into a list that holds entries already, and
// from two files in a row into one list. After every import the list is sorted without
// duplicates, every new entry is a scanned link made of the input's bytes, the captions are
// one progress caption per line and the count at the end, and the found count agrees with
// what the list gained.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "links/anchor_scanner.h"
#include "links/entry_order.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/line_reader.h"

namespace {

using namespace links;
using namespace fuzz;

bool HasOpening(std::string_view line) {
  for (const char* opening :
       {"<a href=\"http://", "<A HREF=\"http://", "<a href=\"HTTP://", "<A HREF=\"HTTP://"}) {
    if (line.find(opening) != std::string_view::npos) return true;
  }
  return false;
}

bool EntryLessThan(const std::string& a, const std::string& b) { return links::EntryLess(a, b); }

void Fill(links::LinkList& list, const std::vector<std::string>& entries) {
  for (const auto& e : entries) list.AddEntry(e);
}

// What a scan of the file did, line by line: the found count before each line, and per line
// the entries added and the deletions asked for.
//
// Why the counts must agree: an anchor step adds at most one entry and steps the found count
// exactly when it adds; a continuation step (the line after an unclosed title) asks for one
// deletion, of the last anchor's entry, which hits when the list holds it, and adds at most
// one entry, without counting it. Continuation runs before the anchor step of its line. So on
// every line the found count grows by 0 or 1, the adds beyond it are 0 or 1 and only on a
// line that asked for a deletion, and over the file
//   size after = size before + found + continuation adds - deletions that hit.
// With no continuation at all, an import into an empty list leaves exactly `found` entries.
struct ScanRecord {
  std::vector<int> foundBefore;
  int found = 0;
  int continuationAdds = 0;
  int deleteCalls = 0;
  int deleteHits = 0;
};

ScanRecord ScanByLines(const std::string& path, std::string_view bytes, AuditedList& list) {
  ScanRecord record;
  LineReader reader(path);
  ReferenceLines lines(bytes);
  AnchorScanner scanner(list);
  do {
    const auto line = reader.ReadLine();
    FUZZ_CHECK(!lines.AtEnd() && line == lines.Next());
    const int found = scanner.FoundCount(), adds = list.adds, calls = list.deleteCalls;
    const int hits = list.deleteHits;
    record.foundBefore.push_back(found);
    scanner.ScanLine(line);
    const int newFound = scanner.FoundCount() - found;
    const int contAdds = list.adds - adds - newFound;
    const int asked = list.deleteCalls - calls;
    FUZZ_CHECK(newFound == 0 || newFound == 1);
    FUZZ_CHECK(newFound == 0 || HasOpening(line));
    FUZZ_CHECK(asked == 0 || asked == 1);
    FUZZ_CHECK(contAdds == 0 || (contAdds == 1 && asked == 1));
    FUZZ_CHECK(list.deleteHits - hits <= asked);
    record.continuationAdds += contAdds;
  } while (!reader.AtEnd());
  FUZZ_CHECK(lines.AtEnd());
  record.found = scanner.FoundCount();
  record.deleteCalls = list.deleteCalls;
  record.deleteHits = list.deleteHits;
  return record;
}

// Checks each caption as the import sets it: a progress caption for every line, with the found
// count the line-by-line scan saw before that line, then the count caption. Keeps only the
// last text, since a file may have 32767 lines.
class CheckedCaptions : public StatusCaption {
 public:
  CheckedCaptions(int total, const std::vector<int>& foundBefore)
      : m_total(total),
        m_foundBefore(foundBefore),
        m_middle(" von " + std::to_string(total) + " lines - ") {}

  void SetCaption(std::string_view text) override {
    if (m_count < m_total) {
      m_expected.assign(std::to_string(m_count + 1))
          .append(m_middle)
          .append(std::to_string(m_foundBefore[m_count]));
      FUZZ_CHECK(text == m_expected);
    } else {
      m_last.assign(text);
    }
    ++m_count;
  }

  int Count() const { return m_count; }
  const std::string& Last() const { return m_last; }

 private:
  int m_total;
  const std::vector<int>& m_foundBefore;
  const std::string m_middle;
  int m_count = 0;
  std::string m_expected;
  std::string m_last;  // the caption after the last line's
};

// Imports bytes into a list that holds start, checks every promise, and returns the entries.
std::vector<std::string> ImportChecked(const ScratchFile& file, std::string_view bytes,
                                       const std::vector<std::string>& start) {
  file.Write(bytes);
  const int total = CountReferenceLines(bytes, 32767);
  AuditedList imported;
  Fill(imported, start);

  if (total > 32767) {
    const std::vector<int> none;
    CheckedCaptions captions(0, none);
    bool overflow = false;
    try {
      Import(file.Path(), imported, captions);
    } catch (const EIntOverflow&) {
      overflow = true;
    }
    FUZZ_CHECK(overflow);
    // As the list held them before: start in the list's order.
    AuditedList untouched;
    Fill(untouched, start);
    FUZZ_CHECK(Entries(imported) == Entries(untouched));
    FUZZ_CHECK(captions.Count() == 0);
    return start;
  }

  // The same scan line by line first, to see the found count before every line and after
  // the last one.
  AuditedList scanned;
  Fill(scanned, start);
  const int addsBefore = scanned.adds;
  const ScanRecord record = ScanByLines(file.Path(), bytes, scanned);

  CheckedCaptions captions(total, record.foundBefore);
  try {
    Import(file.Path(), imported, captions);
  } catch (const EIntOverflow&) {
    Broken("a file of at most 32767 lines refused as longer", __FILE__, __LINE__);
  }
  const auto after = Entries(imported);
  CheckListShape(after);
  FUZZ_CHECK(Entries(scanned) == after);
  FUZZ_CHECK(scanned.adds - addsBefore == record.found + record.continuationAdds);
  FUZZ_CHECK(static_cast<int>(after.size()) == static_cast<int>(start.size()) + record.found +
                                                   record.continuationAdds - record.deleteHits);
  if (start.empty() && record.deleteCalls == 0)
    FUZZ_CHECK(static_cast<int>(after.size()) == record.found);

  FUZZ_CHECK(captions.Count() == total + 1);
  FUZZ_CHECK(captions.Last() == "Linkfang: " + std::to_string(after.size()) + " URLs collected");

  // Nothing of the list is lost but what a continuation deleted, and everything new is a link
  // scanned from this file.
  int lost = 0;
  for (const auto& e : start)
    lost += std::binary_search(after.begin(), after.end(), e, EntryLessThan) ? 0 : 1;
  FUZZ_CHECK(lost <= record.deleteHits);
  for (const auto& e : after) {
    if (std::find(start.begin(), start.end(), e) != start.end()) continue;
    FUZZ_CHECK(IsScannedEntry(e, bytes));
  }
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile first("first.htm");
  static const ScratchFile second("second.htm");
  const std::string whole = ExpandedInput(data, size);

  ImportChecked(first, whole, {});
  ImportChecked(first, whole, PrefilledEntries());

  const auto [a, b] = SplitInput(data, size);
  const auto afterA = ImportChecked(first, a, {});
  // Each file must be scanned afresh: a title left open at the end of the first is not
  // completed from the second, so every entry new in the second import is made of its bytes.
  ImportChecked(second, b, afterA);
  return 0;
}
