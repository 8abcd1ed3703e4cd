// The commands of a run that changed the list, to be taken back one by one, newest first, and
// made again: the Undo and Redo of the Edit menu. Each step holds only what its command changed
// (list_change.h).
#pragma once

#include <optional>
#include <vector>

#include "links/link_list.h"
#include "links/list_change.h"

namespace links {

class UndoHistory {
 public:
  // The change that takes a command back, once the command has ended. A new command forgets
  // what was undone before it; a command that changed nothing is no step.
  void Record(ListChange undo);
  // A command whose change could not be noted: what went before it can no longer be taken
  // back, so the history is forgotten.
  void Record(std::optional<ListChange> undo);

  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }

  // Takes back the newest step, or makes the newest undone one again; nothing when there is
  // none. The list must be as the step left it. Gives the positions of the entries that come
  // back selected. When the list throws, the history is forgotten and the failure goes on:
  // the list is then no longer the one its steps were made for.
  std::vector<int> Undo(LinkList& list);
  std::vector<int> Redo(LinkList& list);

 private:
  std::vector<int> move(LinkList& list, std::vector<ListChange>& from, std::vector<ListChange>& to);

  std::vector<ListChange> m_undo;
  std::vector<ListChange> m_redo;
};

}  // namespace links
