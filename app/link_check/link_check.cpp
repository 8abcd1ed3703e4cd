#include "app/link_check/link_check.h"

#include <QAction>
#include <QListView>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <utility>

#include "app/link_check/check_bar.h"
#include "app/link_check/check_marks.h"
#include "app/link_check/check_results_window.h"
#include "app/link_check/check_run.h"
#include "app/link_check/checker_factory.h"
#include "app/link_list/link_list_model.h"
#include "app/widgets/error_guard.h"

namespace app {

LinkCheck::LinkCheck(LinkListModel& list, QListView& view, QMenuBar& menuBar, QAction& cancel,
                     QWidget& window)
    : QObject(&window), m_list(list), m_view(view), m_owner(window), m_bar(new CheckBar(cancel)) {
  // No taller than the menus' titles, so that the menu bar, and with it the window, keeps its
  // height while the bar shows.
  const QStyle* style = menuBar.style();
  const int margins = 2 * (style->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, &menuBar) +
                           style->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &menuBar)) +
                      style->styleHint(QStyle::SH_MainWindow_SpaceBelowMenuBar, nullptr, &menuBar);
  m_bar->setMaximumHeight(menuBar.sizeHint().height() - margins);
  menuBar.setCornerWidget(m_bar, Qt::TopRightCorner);
  list.SetMarks([this](int row, int role) { return EntryMarkData(m_results, m_list, row, role); });
}

// The results window reads the results as it goes, also while it closes; the main window would
// delete it only after them.
LinkCheck::~LinkCheck() { delete m_window; }

bool LinkCheck::Running() const { return m_run != nullptr && m_run->Running(); }

void LinkCheck::Start(std::vector<std::string> addresses) {
  if (Running()) return;
  m_run.reset();
  m_run = std::make_unique<CheckRun>(std::move(addresses), MakeChecker(), m_results, nullptr);
  connect(m_run.get(), &CheckRun::ResultsIn, this, &LinkCheck::ResultsIn);
  connect(m_run.get(), &CheckRun::Finished, this, &LinkCheck::Finished);
  m_bar->Start(m_run->Total());
  emit RunningChanged(true);
}

void LinkCheck::Cancel() {
  if (Running()) m_run->Cancel();
}

void LinkCheck::ResultsIn(int decided, int total) {
  m_bar->ShowProgress(decided, total);
  ShowMarks();
  if (m_window != nullptr) m_window->ResultsChanged();
}

// The first results make room for a mark on every line; from then on only the rows in sight
// are painted again.
void LinkCheck::ShowMarks() {
  if (!m_marksShown) {
    m_marksShown = true;
    const int side = std::max(12, m_view.fontMetrics().height() - 2);
    m_view.setIconSize(QSize(side, side));
    m_view.doItemsLayout();
  }
  m_list.MarksChanged();
}

void LinkCheck::Finished(bool /*cancelled*/, const QString& failure) {
  m_bar->hide();
  if (m_window != nullptr) m_window->ResultsChanged();
  emit RunningChanged(false);
  if (!failure.isEmpty()) ShowErrorBox(failure);
}

void LinkCheck::ShowResults() {
  if (m_window == nullptr) m_window = new CheckResultsWindow(m_results, m_list, &m_owner);
  m_window->ShowInFront();
}

}  // namespace app
