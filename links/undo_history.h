// The commands of a run that changed the list, to be taken back one by one, newest first, and
// made again: the Undo and Redo of the Edit menu. Each step holds only what its command changed
// (list_change.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "links/link_list.h"
#include "links/list_change.h"

namespace links {

class UndoHistory {
 public:
  // The change that takes a command back, once the command has ended and left list as it is;
  // command names it as Undo and Redo say it ("Kill", "Import"). A new command forgets what was
  // undone before it; a command that changed nothing is no step.
  void Record(ListChange undo, const LinkList& list, std::string command = {});
  // A command whose change could not be noted: what went before it can no longer be taken
  // back, so the history is forgotten.
  void Record(std::optional<ListChange> undo, const LinkList& list, std::string command = {});

  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  // The name of the command Undo or Redo would take next; empty when there is none. A step
  // keeps its name through any number of undos and redos.
  std::string UndoCommand() const { return m_undo.empty() ? std::string() : m_undo.back().command; }
  std::string RedoCommand() const { return m_redo.empty() ? std::string() : m_redo.back().command; }
  // Steps to take back, and to make again.
  std::size_t UndoSteps() const { return m_undo.size(); }
  std::size_t RedoSteps() const { return m_redo.size(); }

  // Takes back the newest step, or makes the newest undone one again; nothing when there is
  // none. Gives the positions of the entries that come back selected. A list that no longer
  // holds as many entries as the step left it was changed by something no step knows of: the
  // history is then forgotten, the list left as it is, and nothing given. When the list throws,
  // the history is forgotten too and the failure goes on.
  std::optional<std::vector<int>> Undo(LinkList& list);
  std::optional<std::vector<int>> Redo(LinkList& list);

 private:
  struct Step {
    ListChange change;
    int entries;  // EntryCount of the list the step was made for
    std::string command;
  };
  std::optional<std::vector<int>> Move(LinkList& list, std::vector<Step>& from,
                                       std::vector<Step>& to);
  void Forget();

  std::vector<Step> m_undo;
  std::vector<Step> m_redo;
};

}  // namespace links
