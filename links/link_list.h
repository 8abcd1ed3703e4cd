// The contract through which importing, exporting and the link commands reach the link list.
// Positions count from 0. The list keeps its entries in EntryLess order; only ReplaceEntry
// can leave an entry out of order.
#pragma once

#include <string>
#include <string_view>

namespace links {

inline constexpr int MaxEntries = 32767;

class LinkList {
 public:
  virtual ~LinkList() = default;

  virtual int EntryCount() const = 0;
  // Throws EStringListError outside the list.
  virtual const std::string& EntryAt(int i) const = 0;
  // Position of the first entry SameEntry as text, or -1. Relies on the list being sorted.
  virtual int FindEntry(std::string_view text) const = 0;
  // Inserts text at its place in the order, after entries equal to it.
  // Throws EOutOfResources when the list holds MaxEntries already.
  virtual void AddEntry(std::string_view text) = 0;
  // Removes position i; does nothing outside the list.
  virtual void DeleteEntry(int i) = 0;
  // Removes positions first .. first + count - 1, clipped to the list; the same as
  // DeleteEntry(first) count times.
  virtual void DeleteEntries(int first, int count) = 0;
  // Position i takes text in place, unselected, without re-sorting.
  // Throws EStringListError outside the list.
  virtual void ReplaceEntry(int i, std::string_view text) = 0;
  // Throws EListError outside the list.
  virtual bool IsSelected(int i) const = 0;
  // Asks whoever shows the list to show its current entries now.
  virtual void Redraw() {}
};

}  // namespace links
