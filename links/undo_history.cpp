#include "links/undo_history.h"

#include <utility>

namespace links {

void UndoHistory::Record(ListChange undo) {
  if (undo.empty()) return;
  m_undo.push_back(std::move(undo));
  m_redo.clear();
}

void UndoHistory::Record(std::optional<ListChange> undo) {
  if (undo) {
    Record(std::move(*undo));
    return;
  }
  m_undo.clear();
  m_redo.clear();
}

std::vector<int> UndoHistory::Undo(LinkList& list) { return move(list, m_undo, m_redo); }

std::vector<int> UndoHistory::Redo(LinkList& list) { return move(list, m_redo, m_undo); }

std::vector<int> UndoHistory::move(LinkList& list, std::vector<ListChange>& from,
                                   std::vector<ListChange>& to) {
  if (from.empty()) return {};
  AppliedChange applied;
  try {
    applied = ApplyChange(list, std::move(from.back()));
  } catch (...) {
    m_undo.clear();
    m_redo.clear();
    throw;
  }
  from.pop_back();
  to.push_back(std::move(applied.inverse));
  return std::move(applied.selected);
}

}  // namespace links
