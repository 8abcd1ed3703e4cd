// The import report window: what each import of this run took and left, newest first, as a
// tree of files, their reasons and the anchors behind each reason. One window per main
// window, non-modal; it reads the main window's import log and never changes it.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QTreeView;

namespace report {
class ImportLog;
}

namespace app {

class ReportTreeModel;

class ReportWindow : public QWidget {
  Q_OBJECT

 public:
  // owner: the main window, which keeps the log and destroys this window with itself.
  ReportWindow(const ::report::ImportLog& log, QWidget* owner);
  ~ReportWindow() override;

  // Shows the window in front and active; the first time it also takes its place beside the
  // owner.
  void showInFront();
  // Adds the files the log recorded since the last call as new top nodes; the nodes already
  // shown keep their state.
  void showNewImports();
  // Puts the report lines of the selected nodes on the clipboard, as linkfang-collect
  // --report prints them.
  void copySelection();

  ReportTreeModel& model() { return *m_model; }

  QTreeView* reportTree;  // files > reasons > anchors
  QLabel* reportDetails;  // all about the current node, unshortened
  QAction* copyRows;      // Ctrl+C and the context menu: copySelection

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void spanRows(const QModelIndex& parent, int first, int last);
  void expandNewest();

  ReportTreeModel* m_model;
  bool m_placed = false;
  bool m_expandPending = false;
};

}  // namespace app
