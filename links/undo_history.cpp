/*
 * Keeps two stacks of steps, one to undo and one to redo. Taking a step applies its change to the
 * list and pushes the inverse on the other stack, so it can go back and forth.
 */
#include "links/undo_history.h"

#include <utility>

namespace links {

void UndoHistory::Record(ListChange undo, const LinkList& list, std::string command) {
  if (undo.empty()) return;
  m_undo.push_back({std::move(undo), list.EntryCount(), std::move(command)});
  m_redo.clear();
}

void UndoHistory::Record(std::optional<ListChange> undo, const LinkList& list,
                         std::string command) {
  if (undo)
    Record(std::move(*undo), list, std::move(command));
  else
    Forget();
}

std::optional<std::vector<int>> UndoHistory::Undo(LinkList& list) {
  return Move(list, m_undo, m_redo);
}

std::optional<std::vector<int>> UndoHistory::Redo(LinkList& list) {
  return Move(list, m_redo, m_undo);
}

void UndoHistory::Forget() {
  m_undo.clear();
  m_redo.clear();
}

std::optional<std::vector<int>> UndoHistory::Move(LinkList& list, std::vector<Step>& from,
                                                  std::vector<Step>& to) {
  if (from.empty()) return std::vector<int>();
  // A step left at 5 entries that meets 6 is not applied, and both stacks are emptied.
  if (from.back().entries != list.EntryCount()) {
    Forget();
    return std::nullopt;
  }
  AppliedChange applied;
  try {
    applied = ApplyChange(list, std::move(from.back().change));
  } catch (...) {
    // The step's change was moved from, so it cannot be tried again.
    Forget();
    throw;
  }
  std::string command = std::move(from.back().command);
  from.pop_back();
  // Counted after the change, as the inverse starts from this list.
  to.push_back({std::move(applied.inverse), list.EntryCount(), std::move(command)});
  return std::move(applied.selected);
}

}  // namespace links
