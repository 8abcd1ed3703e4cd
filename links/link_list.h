// The contract through which importing, exporting and the link commands reach the link list.
// Positions count from 0. The list keeps its entries in EntryLess order; only ReplaceEntry
// can leave an entry out of order. A text EntryAt gives stays valid until the list changes.
#pragma once

#include <string>
#include <string_view>

#include "links/entry.h"

namespace links {

inline constexpr int MaxEntries = 32767;

// What the list keeps beside an entry's text. It takes no part in the order, the display or
// the duplicate test, which read the whole text.
struct EntryFacts {
  // Where MakeEntry put the separator: the title's length (KeptTitleLength; at most 253, as
  // MakeEntry keeps titles), or the text's FirstSeparator, NoSeparator when it holds none. A
  // list keeps no other length: a longer one reads back as the text's first separator.
  std::size_t titleLength = NoSeparator;
  TitleKind kind = TitleKind::Markup;
  // The file that first added the entry in this run, as the import was given its name; empty
  // when none is known. Stays valid while the list that gave it lives.
  std::string_view source;
};

// The facts a bare text has: its title ends at its first separator, a markup title, no source.
inline EntryFacts FactsOf(std::string_view text) {
  return {FirstSeparator(text), TitleKind::Markup, {}};
}

// An entry's text, facts and selected flag, held outside the list.
struct HeldEntry {
  std::string text;
  bool selected = false;  // the flag the entry had when it left the list
  EntryFacts facts;
};

class LinkList {
 public:
  virtual ~LinkList() = default;

  virtual int EntryCount() const = 0;
  // Throws EStringListError outside the list.
  virtual std::string_view EntryAt(int i) const = 0;
  // Position of the first entry, in list order, SameEntry as text, or -1.
  virtual int FindEntry(std::string_view text) const = 0;
  // FindEntry(text) != -1; a list may answer it without working out a position.
  virtual bool ContainsEntry(std::string_view text) const { return FindEntry(text) != -1; }
  // What the list keeps beside position i. Throws EStringListError outside the list.
  virtual EntryFacts FactsAt(int i) const = 0;
  // Inserts text at its place in the order, after entries equal to it, with its facts; a
  // source is copied. Throws EOutOfResources when the list holds MaxEntries already.
  virtual void AddEntry(std::string_view text, const EntryFacts& facts) = 0;
  // AddEntry(text, FactsOf(text)). A list that overrides the other AddEntry names this one
  // with a using-declaration.
  void AddEntry(std::string_view text) { AddEntry(text, FactsOf(text)); }
  // Removes position i; does nothing outside the list.
  virtual void DeleteEntry(int i) = 0;
  // Removes positions first .. first + count - 1, clipped to the list; the same as
  // DeleteEntry(first) count times.
  virtual void DeleteEntries(int first, int count) = 0;
  // DeleteEntry(FindEntry(text)); true when it removed an entry, which then goes to *removed
  // when it is given.
  virtual bool DeleteEqualEntry(std::string_view text, HeldEntry* removed = nullptr) {
    const int found = FindEntry(text);
    if (found == -1) return false;
    if (removed) *removed = {std::string(EntryAt(found)), IsSelected(found), FactsAt(found)};
    DeleteEntry(found);
    return true;
  }
  // An import is about to add up to count entries: a list may make room for them now, so that
  // adding them moves nothing. Changes nothing that the other operations show; may throw
  // bad_alloc, as adding them would.
  virtual void ExpectEntries(int /*count*/) {}
  // An import has added what it adds: a list that put off placing new entries in the order
  // places them now. Changes nothing that the other operations show.
  virtual void PlaceEntries() {}
  // Position i takes text in place, unselected, without re-sorting; its title ends at the
  // text's first separator, and it keeps its kind and source.
  // Throws EStringListError outside the list.
  virtual void ReplaceEntry(int i, std::string_view text) = 0;
  // Throws EListError outside the list.
  virtual bool IsSelected(int i) const = 0;
  // While shown, every entry reads as its EntryURL, split where its title ends, in the same
  // place and unselected, as if ReplaceEntry had given it that text; hiding them gives the entries
  // back, still unselected. Emptying the list ends it as well. Meant only for reading and emptying
  // the list.
  virtual void ShowURLs(bool shown) = 0;
  // Asks whoever shows the list to show its current entries now.
  virtual void Redraw() {}
};

// Position i split where MakeEntry put the separator. Throw EStringListError outside the list.
inline std::string_view EntryTitle(const LinkList& list, int i) {
  return EntryTitle(list.EntryAt(i), list.FactsAt(i).titleLength);
}
inline std::string_view EntryURL(const LinkList& list, int i) {
  return EntryURL(list.EntryAt(i), list.FactsAt(i).titleLength);
}

}  // namespace links
