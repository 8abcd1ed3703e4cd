// A file that gives the list nothing usually holds links the import's old rules pass over (LF
// line ends, https://). linkfang-collect then says so on standard error and points to the
// report; a file that gave entries costs nothing extra.
#pragma once

#include <string>
#include <string_view>

#include "links/stored_link_list.h"

namespace cli {

// The in-memory list, counting how often the scan looked an entry up: once for every anchor
// it took whose address is long enough, whether the list then added the entry or already
// held it. A file imported without a lookup gave the scan nothing.
class LookupCountingList : public links::MemoryLinkList {
 public:
  int FindEntry(std::string_view text) const override {
    ++m_lookups;
    return links::MemoryLinkList::FindEntry(text);
  }
  // The scan's duplicate test and a continuation's delete ask these instead of FindEntry.
  bool ContainsEntry(std::string_view text) const override {
    ++m_lookups;
    return links::MemoryLinkList::ContainsEntry(text);
  }
  bool DeleteEqualEntry(std::string_view text, links::HeldEntry* removed = nullptr) override {
    ++m_lookups;
    return links::MemoryLinkList::DeleteEqualEntry(text, removed);
  }
  int Lookups() const { return m_lookups; }

 private:
  mutable int m_lookups = 0;
};

// For a file whose import took no entry: the line (with its line end) that names the file,
// the anchors an HTML parser sees in it and --report; empty when the parser sees none or the
// file cannot be read again, since the hint only adds to what the run already did.
std::string ZeroYieldHint(const std::string& path);

}  // namespace cli
