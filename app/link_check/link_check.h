// The window's side of checking links: the run's results, the check that runs (one at a time),
// its bar in the menu bar, the marks on the list's entries and the results window. The Links
// menu's handlers (Unit1_links.cpp) act through it.
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "app/link_check/check_results.h"

class QAction;
class QListView;
class QMenuBar;

namespace app {

class CheckBar;
class CheckResultsWindow;
class CheckRun;
class LinkListModel;

class LinkCheck : public QObject {
  Q_OBJECT

 public:
  // The bar goes into menuBar's corner with cancel as its button; the results window is owned
  // by window, the main window.
  LinkCheck(LinkListModel& list, QListView& view, QMenuBar& menuBar, QAction& cancel,
            QWidget& window);
  // Closes the results window, cancels a check that still runs and waits for it.
  ~LinkCheck() override;

  // Checks the addresses (distinct) with a new checker (address_checker.h); nothing while a
  // check runs.
  void Start(std::vector<std::string> addresses);
  // Stops the running check; what it decided stays.
  void Cancel();
  bool Running() const;

  const CheckResults& Results() const { return m_results; }
  // Opens the results window, or brings it to the front.
  void ShowResults();

  CheckBar* Bar() { return m_bar; }
  // Made on first use.
  CheckResultsWindow* ResultsWindow() { return m_window; }

 signals:
  // A check started, or ended (finished, cancelled or failed).
  void RunningChanged(bool running);

 private:
  void ResultsIn(int decided, int total);
  void Finished(bool cancelled, const QString& failure);
  void ShowMarks();

  LinkListModel& m_list;
  QListView& m_view;
  QWidget& m_owner;
  CheckResults m_results;
  CheckBar* m_bar;
  CheckResultsWindow* m_window = nullptr;
  // The running check, and the one that ended until the event loop lets it go.
  std::unique_ptr<CheckRun> m_run;
  bool m_marksShown = false;
};

}  // namespace app
