#include "app/report_window/report_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtMath>

#include "app/report_window/report_builder.h"
#include "app/report_window/report_tree_model.h"
#include "app/widgets/controls.h"
#include "app/widgets/design_scale.h"
#include "app/widgets/elided_tip_delegate.h"
#include "app/widgets/result_panes.h"

namespace app {
namespace {

// How deep a node stands: a command 0, a file 1, a reason or hint 2, an anchor 3.
int DepthOf(QModelIndex index) {
  int depth = -1;
  for (; index.isValid(); index = index.parent()) ++depth;
  return depth;
}

}  // namespace

// A dialog to the window system, for that alone makes it transient for the main window on X11
// (WM_TRANSIENT_FOR): the window manager then iconifies and restores it with the main window
// and keeps it above it. It stays a large window of its own: it can be maximized.
ReportWindow::ReportWindow(const report::ImportLog& log, ReportBuilder& builder, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_model(new ReportTreeModel(log, this)),
      m_builder(builder) {
  setObjectName(QStringLiteral("ReportWindow"));
  setWindowTitle(QStringLiteral("Import report \u2014 Linkfang"));
  CreateControls();
  CreateActions();
  WireCommands();
  ShowNewImports();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::CreateControls() {
  const DesignScale scale(font(), DesignTextHeight);
  reportTree = new QTreeView;
  reportTree->setObjectName(QStringLiteral("reportTree"));
  reportTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  reportTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  reportTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  reportTree->setUniformRowHeights(true);
  reportTree->setAlternatingRowColors(true);
  reportTree->setModel(m_model);
  reportTree->setItemDelegate(new ElidedTipDelegate(reportTree));
  // The line numbers get what the widest needs (FitColumns), the addresses and texts share the
  // rest.
  QHeaderView* header = reportTree->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(ReportTreeModel::LineColumn, QHeaderView::Fixed);
  header->setSectionResizeMode(ReportTreeModel::AddressColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(ReportTreeModel::TextColumn, QHeaderView::Stretch);

  CreateDetails();
  reportSplitter = TreeOverDetails(QStringLiteral("reportSplitter"), reportTree, detailsPane,
                                   {scale(360), scale(120)});
  emptyNote = EmptyNote(QStringLiteral("Each Import and each drop will be listed here: every link "
                                       "of each file, and why it was taken or not."),
                        scale(12));

  reportPages = new QStackedWidget;
  reportPages->setObjectName(QStringLiteral("reportPages"));
  reportPages->addWidget(emptyNote);
  reportPages->addWidget(reportSplitter);
  CreateBuildBar();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(reportPages, 1);
  layout->addWidget(buildBar);
}

void ReportWindow::CreateBuildBar() {
  const DesignScale scale(font(), DesignTextHeight);
  buildLabel = new QLabel;
  buildLabel->setObjectName(QStringLiteral("buildLabel"));
  buildProgress = new QProgressBar;
  buildProgress->setObjectName(QStringLiteral("buildProgress"));
  buildProgress->setRange(0, 100);
  cancelBuild = new QPushButton(QStringLiteral("Cancel"));
  cancelBuild->setObjectName(QStringLiteral("cancelBuild"));
  buildBar = new QWidget;
  buildBar->setObjectName(QStringLiteral("buildBar"));
  auto* layout = new QHBoxLayout(buildBar);
  layout->setContentsMargins(scale(6), scale(3), scale(6), scale(3));
  layout->addWidget(buildLabel, 1);
  layout->addWidget(buildProgress);
  layout->addWidget(cancelBuild);
  buildBar->hide();
}

// Plain text: a path or an address may hold anything, markup included. The pane grows with its
// text (FitDetails) and wraps it; a text longer than the room there is scrolls.
void ReportWindow::CreateDetails() {
  reportDetails = new QPlainTextEdit;
  reportDetails->setObjectName(QStringLiteral("reportDetails"));
  reportDetails->setReadOnly(true);
  reportDetails->setTabChangesFocus(true);
  reportDetails->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  detailsButtons = new QHBoxLayout;
  detailsButtons->setObjectName(QStringLiteral("detailsButtons"));
  // The window's edge is no place for a button; with every button hidden the row takes no room.
  const DesignScale scale(font(), DesignTextHeight);
  detailsButtons->setContentsMargins(scale(6), scale(3), scale(6), scale(3));
  detailsButtons->addStretch();
  importAsHtmlButton = new QPushButton(QStringLiteral("Import as HTML"));
  importAsHtmlButton->setObjectName(QStringLiteral("importAsHtmlButton"));
  importAsHtmlButton->hide();
  detailsButtons->addWidget(importAsHtmlButton);

  detailsPane = new QWidget;
  detailsPane->setObjectName(QStringLiteral("detailsPane"));
  auto* layout = new QVBoxLayout(detailsPane);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(reportDetails, 1);
  layout->addLayout(detailsButtons);
}

void ReportWindow::CreateActions() {
  copyRows = AddCopyAction(reportTree, QStringLiteral("copyRows"), this);
  importAsHtml = new QAction(QStringLiteral("Import as HTML"), this);
  importAsHtml->setObjectName(QStringLiteral("importAsHtml"));
  importAsHtml->setVisible(false);
  reportTree->addAction(importAsHtml);
  reportTree->setContextMenuPolicy(Qt::ActionsContextMenu);
  closeReport = AddCloseAction(this, QStringLiteral("closeReport"));
}

void ReportWindow::WireCommands() {
  connect(copyRows, &QAction::triggered, this, &ReportWindow::CopySelection);
  connect(cancelBuild, &QPushButton::clicked, &m_builder, &ReportBuilder::Cancel);
  connect(&m_builder, &ReportBuilder::Built, this, &ReportWindow::ReportBuilt);
  connect(&m_builder, &ReportBuilder::Failed, this, &ReportWindow::ReportFailed);
  connect(&m_builder, &ReportBuilder::Progress, this, &ReportWindow::ShowProgress);
  // The view claims Ctrl+C before any shortcut sees it, to copy its current cell's text.
  reportTree->installEventFilter(this);

  connect(importAsHtmlButton, &QPushButton::clicked, importAsHtml, &QAction::trigger);
  connect(importAsHtml, &QAction::triggered, this, [this] {
    const QByteArray path = ActedOn().data(ReportTreeModel::HtmlImportRole).toByteArray();
    if (!path.isEmpty()) emit ImportAsHtmlRequested(path.toStdString());
  });
  const auto showDetails = [this] {
    reportDetails->setPlainText(
        reportTree->currentIndex().data(ReportTreeModel::DetailsRole).toString());
    OfferHtmlImport();
  };
  connect(reportSplitter, &QSplitter::splitterMoved, this, [this] { m_detailsPlaced = true; });
  connect(reportTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [=, this] {
    showDetails();
    FitDetails();
  });
  connect(reportTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ReportWindow::OfferHtmlImport);
  // A file's report may come while it is the current node.
  connect(m_model, &QAbstractItemModel::dataChanged, this, showDetails);
  connect(m_model, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) {
            reportPages->setCurrentWidget(reportSplitter);
            SpanRows(parent, first, last);
          });
}

// A command, a file, its hint and a reason's count read across the whole width; a new
// command comes with its files.
void ReportWindow::SpanRows(const QModelIndex& parent, int first, int last) {
  if (DepthOf(parent) >= 2) return;  // anchors
  for (int row = first; row <= last; ++row) {
    reportTree->setFirstColumnSpanned(row, parent, true);
    if (parent.isValid()) continue;
    const QModelIndex command = m_model->index(row, 0);
    for (int file = 0; file < m_model->rowCount(command); ++file)
      reportTree->setFirstColumnSpanned(file, command, true);
  }
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == reportTree && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The details show the current node: an action on another would act out of sight.
QModelIndex ReportWindow::ActedOn() const {
  const QModelIndex current = reportTree->currentIndex();
  return reportTree->selectionModel()->isSelected(current) ? current : QModelIndex();
}

// The details as tall as their whole text needs, at the tree's cost while it keeps a third of
// the splitter; never shorter again, so that the tree does not jump from node to node, and
// where the user has put the splitter, there for the rest of the run.
void ReportWindow::FitDetails() {
  if (m_detailsPlaced) return;
  const QTextDocument& document = *reportDetails->document();
  qreal text = document.documentMargin();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    text += document.documentLayout()->blockBoundingRect(block).height();
  // The pane's other rows (the buttons) as they stand with the buttons now offered.
  detailsPane->layout()->activate();
  const int rows = detailsPane->height() - reportDetails->height();
  // The editor wants a pixel below the last line before it counts the line whole.
  int wanted = qCeil(text) + 1 + 2 * reportDetails->frameWidth() + rows;
  const QList<int> sizes = reportSplitter->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  wanted = std::min(wanted, total * 2 / 3);
  if (wanted > sizes.value(1)) reportSplitter->setSizes({total - wanted, wanted});
}

// Offered on the node acted on alone, and only where reading the file as HTML can give more.
void ReportWindow::OfferHtmlImport() {
  const bool offered = !ActedOn().data(ReportTreeModel::HtmlImportRole).isNull();
  importAsHtml->setVisible(offered);
  importAsHtmlButton->setVisible(offered);
}

void ReportWindow::CopySelection() {
  const QString lines = m_model->ReportLines(reportTree->selectionModel()->selectedRows());
  if (!lines.isEmpty()) QApplication::clipboard()->setText(lines);
}

}  // namespace app
