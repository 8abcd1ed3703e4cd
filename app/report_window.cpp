#include "app/report_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/design_scale.h"
#include "app/report_tree_model.h"

namespace app {
namespace {

// Sizes in design pixels for a font this many pixels high, as the main window's.
constexpr int DesignTextHeight = 16;

}  // namespace

ReportWindow::ReportWindow(const ::report::ImportLog& log, QWidget* owner)
    : QWidget(owner, Qt::Window), m_model(new ReportTreeModel(log, this)) {
  setObjectName(QStringLiteral("ReportWindow"));
  setWindowTitle(QStringLiteral("Import report \u2014 Linkfang"));
  const DesignScale scale(font(), DesignTextHeight);
  resize(scale.size(760, 420));

  reportTree = new QTreeView(this);
  reportTree->setObjectName(QStringLiteral("reportTree"));
  reportTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  reportTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  reportTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  reportTree->setUniformRowHeights(true);
  reportTree->setAlternatingRowColors(true);
  reportTree->setModel(m_model);
  reportTree->header()->setStretchLastSection(true);
  reportTree->setColumnWidth(ReportTreeModel::LineColumn, scale(100));
  reportTree->setColumnWidth(ReportTreeModel::AddressColumn, scale(380));

  copyRows = new QAction(QStringLiteral("Copy"), this);
  copyRows->setObjectName(QStringLiteral("copyRows"));
  copyRows->setShortcut(QKeySequence::Copy);
  copyRows->setShortcutContext(Qt::WidgetShortcut);
  connect(copyRows, &QAction::triggered, this, &ReportWindow::copySelection);
  reportTree->addAction(copyRows);
  reportTree->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The view claims Ctrl+C before any shortcut sees it, to copy its current cell's text.
  reportTree->installEventFilter(this);

  // Plain text: a path or an address may hold anything, markup included.
  reportDetails = new QLabel(this);
  reportDetails->setObjectName(QStringLiteral("reportDetails"));
  reportDetails->setTextFormat(Qt::PlainText);
  reportDetails->setWordWrap(true);
  reportDetails->setTextInteractionFlags(Qt::TextSelectableByMouse);
  reportDetails->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  reportDetails->setMinimumHeight(reportDetails->fontMetrics().lineSpacing() * 4);
  reportDetails->setContentsMargins(scale(6), scale(4), scale(6), scale(4));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(reportTree, 1);
  layout->addWidget(reportDetails);

  connect(reportTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            reportDetails->setText(current.data(ReportTreeModel::DetailsRole).toString());
          });
  connect(m_model, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid()) spanRows(parent, first, last);
          });
  // A file's hint and reasons come with its report, on its first expansion.
  connect(reportTree, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (!index.parent().isValid()) spanRows(index, 0, m_model->rowCount(index) - 1);
  });
  m_model->addNewImports();
  expandNewest();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::showInFront() {
  if (m_expandPending) {
    m_expandPending = false;
    expandNewest();
  }
  if (!m_placed) {
    m_placed = true;
    // Over the main window's list, so that its title, menu and buttons stay in sight.
    const QWidget* owner = parentWidget();
    const DesignScale scale(font(), DesignTextHeight);
    if (owner != nullptr) move(owner->pos() + QPoint(scale(136), scale(48)));
  }
  show();
  raise();
  activateWindow();
}

void ReportWindow::showNewImports() {
  if (m_model->addNewImports() == 0) return;
  // Expanding builds the newest file's report: after the command has ended, and not at all
  // while nobody looks.
  if (isVisible())
    QTimer::singleShot(0, this, &ReportWindow::expandNewest);
  else
    m_expandPending = true;
}

// The newest file opens onto its hint and its reasons with their counts; the anchors stay
// folded away until asked for.
void ReportWindow::expandNewest() {
  const QModelIndex newest = m_model->index(0, 0);
  if (!newest.isValid()) return;
  reportTree->expand(newest);
  reportTree->setCurrentIndex(newest);
}

// A file's summary, its hint and a reason's count read across the whole width.
void ReportWindow::spanRows(const QModelIndex& parent, int first, int last) {
  for (int row = first; row <= last; ++row) reportTree->setFirstColumnSpanned(row, parent, true);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == reportTree && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    copySelection();
    // Ends the event here. Passed on, it would let the view put the current cell's text on the
    // clipboard in place of the report lines.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void ReportWindow::copySelection() {
  // selectedRows gives one index per row instead of one per cell. A file picked together with its
  // own anchors is no trouble, as reportLines writes each line once.
  const QString lines = m_model->reportLines(reportTree->selectionModel()->selectedRows());
  // A selection may have no lines, such as a file whose report has not come yet; the clipboard
  // then keeps what it held.
  if (!lines.isEmpty()) QApplication::clipboard()->setText(lines);
}

}  // namespace app
