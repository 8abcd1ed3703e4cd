// Which Import command each step of the undo history holds, so that the import report can say
// of an import that Undo took it back, and no longer so once Redo makes it again.
#pragma once

#include <vector>

#include "links/undo_history.h"
#include "report/import_log.h"

namespace app {

class UndoneImports {
 public:
  // After history recorded a command: the Import command it was, or null for any other.
  void Recorded(const links::UndoHistory& history, report::ImportCommand* command);
  // After history's Undo or Redo: the command of the step it took marked as undone or not.
  void Undone(const links::UndoHistory& history);
  void Redone(const links::UndoHistory& history);

 private:
  // Keeps the two stacks as long as the history's; where the history forgot its steps, these
  // go too, the commands staying as they were last marked.
  bool Follows(const links::UndoHistory& history) const;
  void Forget();

  std::vector<report::ImportCommand*> m_undo;
  std::vector<report::ImportCommand*> m_redo;
};

}  // namespace app
