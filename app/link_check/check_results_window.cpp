/*
 * Builds the results window and ties its controls, actions and signals together. The tree reads
 * the model, and the pane below follows the tree's current node. Changes in the list lead through
 * ResultsChanged to a one-shot timer, whose timeout calls Refresh, so a burst of changes costs one
 * pass. Copying takes the selected rows from the model; saving goes through one action, whether it
 * starts from the button or the context menu.
 */
#include "app/link_check/check_results_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/link_check/check_results_model.h"
#include "app/link_list/link_list_model.h"
#include "app/widgets/controls.h"
#include "app/widgets/design_scale.h"
#include "app/widgets/elided_tip_delegate.h"
#include "app/widgets/error_guard.h"
#include "app/widgets/result_panes.h"

namespace app {
namespace {

// Often enough to follow a running check, seldom enough that a window of 32767 entries does not
// slow it.
constexpr int RefreshMilliseconds = 500;

}  // namespace

CheckResultsWindow::CheckResultsWindow(const CheckResults& results, LinkListModel& list,
                                       QWidget* owner)
    : QWidget(owner, Qt::Window),
      m_results(results),
      m_list(list),
      m_model(new CheckResultsModel(list, results, this)),
      m_refreshSoon(new QTimer(this)) {
  setObjectName(QStringLiteral("CheckResultsWindow"));
  setWindowTitle(QStringLiteral("Check results \u2014 Linkfang"));
  // The order counts: the actions are attached to the tree, and the connections need both.
  CreateControls();
  CreateActions();
  WireCommands();
}

void CheckResultsWindow::CreateControls() {
  const DesignScale scale(font(), DesignTextHeight);
  resultsTree = new QTreeView;
  resultsTree->setObjectName(QStringLiteral("resultsTree"));
  resultsTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  resultsTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  resultsTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lets the view measure one row for all, which holds only while every row has the same height.
  resultsTree->setUniformRowHeights(true);
  resultsTree->setAlternatingRowColors(true);
  // The model comes before the header setup and the wiring: it brings the sections that the resize
  // modes name, and the view gets its selection model for it here.
  resultsTree->setModel(m_model);
  resultsTree->setItemDelegate(new ElidedTipDelegate(resultsTree));
  QHeaderView* header = resultsTree->header();
  header->setStretchLastSection(false);
  // Entry and Final address share the width that Code, sized to its contents, leaves over.
  header->setSectionResizeMode(CheckResultsModel::EntryColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(CheckResultsModel::CodeColumn, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(CheckResultsModel::FinalColumn, QHeaderView::Stretch);

  resultsDetails = new QPlainTextEdit;
  resultsDetails->setObjectName(QStringLiteral("resultsDetails"));
  resultsDetails->setReadOnly(true);
  resultsDetails->setTabChangesFocus(true);
  saveResultsButton = new QPushButton(QStringLiteral("Save results as ..."));
  saveResultsButton->setObjectName(QStringLiteral("saveResultsButton"));
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(scale(6), scale(3), scale(6), scale(3));
  buttons->addStretch();
  buttons->addWidget(saveResultsButton);
  auto* detailsPane = new QWidget;
  auto* detailsLayout = new QVBoxLayout(detailsPane);
  detailsLayout->setContentsMargins(0, 0, 0, 0);
  detailsLayout->addWidget(resultsDetails, 1);
  detailsLayout->addLayout(buttons);

  resultsSplitter = TreeOverDetails(QStringLiteral("resultsSplitter"), resultsTree, detailsPane,
                                    {scale(300), scale(180)});
  emptyNote = EmptyNote(
      QStringLiteral("No entry of the list has been checked yet. Links > Check Links checks the "
                     "selected entries, or all of them, and their results are listed here."),
      scale(12));

  resultsPages = new QStackedWidget;
  resultsPages->setObjectName(QStringLiteral("resultsPages"));
  resultsPages->addWidget(emptyNote);
  resultsPages->addWidget(resultsSplitter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(resultsPages);
}

void CheckResultsWindow::CreateActions() {
  copyResults = AddCopyAction(resultsTree, QStringLiteral("copyResults"), this);
  saveResults1 = new QAction(QStringLiteral("Save results as ..."), this);
  saveResults1->setObjectName(QStringLiteral("saveResults1"));
  resultsTree->addAction(saveResults1);
  resultsTree->setContextMenuPolicy(Qt::ActionsContextMenu);
  closeResults = AddCloseAction(this, QStringLiteral("closeResults"));
}

void CheckResultsWindow::WireCommands() {
  connect(copyResults, &QAction::triggered, this, &CheckResultsWindow::CopySelection);
  // SaveResults throws when a save fails, and an exception must not escape into Qt's event loop.
  ConnectGuarded(saveResults1, &QAction::triggered, this, [this] { SaveResults(); });
  // The button triggers the action rather than saving itself, so it shares the guard.
  connect(saveResultsButton, &QPushButton::clicked, saveResults1, &QAction::trigger);
  // The view claims Ctrl+C before any shortcut sees it, to copy its current cell's text.
  resultsTree->installEventFilter(this);
  connect(resultsTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &CheckResultsWindow::ShowDetails);
  // A reset clears the current node without a currentChanged signal, so the pane has to be told
  // separately.
  connect(m_model, &QAbstractItemModel::modelReset, this, &CheckResultsWindow::ShowDetails);

  // ResultsChanged starts the timer only when it is idle, so changes at 0, 100 and 400 ms give one
  // refresh at about 500 ms.
  m_refreshSoon->setSingleShot(true);
  m_refreshSoon->setInterval(RefreshMilliseconds);
  connect(m_refreshSoon, &QTimer::timeout, this, &CheckResultsWindow::Refresh);
  // Entries that come and go take their results with them.
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(&m_list, signal, this, &CheckResultsWindow::ResultsChanged);
  connect(&m_list, &QAbstractItemModel::modelReset, this, &CheckResultsWindow::ResultsChanged);
  connect(&m_list, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // An empty role list means that anything may have changed. Changes to other roles
            // alone leave the entries' texts as they are and need no refresh.
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) ResultsChanged();
          });
}

bool CheckResultsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == resultsTree && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    // True keeps the key press from the view, whose own copy would overwrite the clipboard.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CheckResultsWindow::ShowDetails() {
  // With no current node the data is empty and the pane is cleared.
  resultsDetails->setPlainText(
      resultsTree->currentIndex().data(CheckResultsModel::DetailsRole).toString());
}

void CheckResultsWindow::CopySelection() {
  const QString rows = m_model->ResultRows(resultsTree->selectionModel()->selectedRows());
  // With nothing picked the clipboard keeps what it had.
  if (!rows.isEmpty()) QApplication::clipboard()->setText(rows);
}

}  // namespace app
