/*
 * Mirrors the undo history as two stacks, with null for a step that was no import, and marks an
 * import's command as its step moves between them. The calls come after the history has changed
 * and compare its step counts with the stacks; if they disagree, both stacks are emptied.
 */
#include "app/main_window/undone_imports.h"

namespace app {
namespace {

void MoveStep(std::vector<report::ImportCommand*>& from, std::vector<report::ImportCommand*>& to,
              bool undone) {
  report::ImportCommand* command = from.back();
  from.pop_back();
  to.push_back(command);
  if (command != nullptr) command->SetUndone(undone);
}

}  // namespace

bool UndoneImports::Follows(const links::UndoHistory& history) const {
  return history.UndoSteps() == m_undo.size() && history.RedoSteps() == m_redo.size();
}

void UndoneImports::Forget() {
  m_undo.clear();
  m_redo.clear();
}

// A command that changed nothing is no step; a new step forgets what was undone before it.
void UndoneImports::Recorded(const links::UndoHistory& history, report::ImportCommand* command) {
  if (history.UndoSteps() == m_undo.size() + 1 && history.RedoSteps() == 0) {
    m_undo.push_back(command);
    m_redo.clear();
  }
  if (!Follows(history)) Forget();
}

void UndoneImports::Undone(const links::UndoHistory& history) {
  // With three steps done and none undone, Undo leaves the history at 2 and 1: 2 + 1 == 3 and 1 ==
  // 0 + 1, so the top entry moves.
  if (!m_undo.empty() && history.UndoSteps() + 1 == m_undo.size() &&
      history.RedoSteps() == m_redo.size() + 1)
    MoveStep(m_undo, m_redo, true);
  if (!Follows(history)) Forget();
}

void UndoneImports::Redone(const links::UndoHistory& history) {
  if (!m_redo.empty() && history.RedoSteps() + 1 == m_redo.size() &&
      history.UndoSteps() == m_undo.size() + 1)
    MoveStep(m_redo, m_undo, false);
  if (!Follows(history)) Forget();
}

}  // namespace app
