// The results of this run's checks for the entries the list holds now: one node per state with
// its count, broken states first, the entries under it; the current node's state, status, time,
// explanation and chain of addresses in a pane below. Ctrl+C copies the picked rows and "Save
// results as ..." saves every row, as linkfang-collect --check prints them. One window per main
// window, transient for it and non-modal; it follows the list and the results as they change.
// Built in check_results_window.cpp, placed, refreshed and saved in check_results_window_show.cpp.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class QTreeView;

namespace app {

class CheckResults;
class CheckResultsModel;
class LinkListModel;

class CheckResultsWindow : public QWidget {
  Q_OBJECT

 public:
  // owner: the main window, which destroys this window with itself; results and list must
  // outlive it.
  CheckResultsWindow(const CheckResults& results, LinkListModel& list, QWidget* owner);

  // Shows the window in front, restored and active, up to date; the first time beside its owner.
  void ShowInFront();
  // The results or the list changed: shown again soon while the window is in sight, else when
  // it next is.
  void ResultsChanged();
  // Takes the list's checked entries afresh now, keeping what was open, selected and current.
  void Refresh();
  // Puts the rows of the selected nodes on the clipboard.
  void CopySelection();
  // Asks for a file name and saves every row there (the atomic save); throws its failure.
  void SaveResults();

  CheckResultsModel& Model() { return *m_model; }

  QStackedWidget* resultsPages;    // emptyNote until something was checked, then resultsSplitter
  QLabel* emptyNote;               // what the window will show
  QSplitter* resultsSplitter;      // the tree above, the details below
  QTreeView* resultsTree;          // states > entries
  QPlainTextEdit* resultsDetails;  // all about the current node
  QPushButton* saveResultsButton;  // saveResults1
  QAction* copyResults;            // Ctrl+C and the context menu: CopySelection
  QAction* saveResults1;           // "Save results as ...": SaveResults
  QAction* closeResults;           // Esc, Ctrl+W: close

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  static constexpr int DesignTextHeight = 16;

  void CreateControls();
  void CreateActions();
  void WireCommands();
  void ShowDetails();

  const CheckResults& m_results;
  LinkListModel& m_list;
  CheckResultsModel* m_model;
  QTimer* m_refreshSoon;
  bool m_stale = true;
  bool m_placed = false;
};

}  // namespace app
