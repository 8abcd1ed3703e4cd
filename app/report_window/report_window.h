// The import report window: what each Import command of this run took and left, newest first,
// as a tree of commands, their files, the files' reasons and the anchors behind each reason,
// with everything about the current node in a pane below. One window per main window,
// non-modal; it reads the main window's import log and never changes it. Built in
// report_window.cpp; where it opens and how it takes new imports in report_window_show.cpp.
#pragma once

#include <QPersistentModelIndex>
#include <QWidget>
#include <deque>
#include <string>
#include <vector>

#include "report/file_report.h"

class QAction;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTreeView;

namespace report {
class ImportLog;
class LoggedFile;
}  // namespace report

namespace app {

class ReportBuilder;
class ReportTreeModel;

class ReportWindow : public QWidget {
  Q_OBJECT

 public:
  // owner: the main window, which keeps the log and the builder and destroys this window with
  // itself. The reports are built by builder, off the GUI thread.
  ReportWindow(const report::ImportLog& log, ReportBuilder& builder, QWidget* owner);
  ~ReportWindow() override;

  // Shows the window in front, restored if it was minimized, and active. The first time it
  // takes its place beside the owner, on the owner's screen.
  void ShowInFront();
  // Adds the commands the log recorded since the last call as new top nodes, opened onto their
  // files; what the user had selected, opened and scrolled to stays as it was.
  void ShowNewImports();
  // Makes file's node the current and only selected one, its command opened and the node in
  // sight, so that its details and its button are the ones shown; nothing where the tree does
  // not show the file.
  void ShowFile(const report::LoggedFile& file);
  // Puts the report lines of the selected nodes on the clipboard, as linkfang-collect
  // --report prints them.
  void CopySelection();

  ReportTreeModel& Model() { return *m_model; }

  QStackedWidget* reportPages;    // emptyNote until the first import, then reportSplitter
  QLabel* emptyNote;              // what the window will show
  QSplitter* reportSplitter;      // the tree above, the details below
  QTreeView* reportTree;          // commands > files > reasons > anchors
  QWidget* detailsPane;           // reportDetails and detailsButtons
  QPlainTextEdit* reportDetails;  // all about the current node, unshortened
  // Buttons that act on the current node go here, right-aligned below the details; it is
  // empty and takes no room until one is added.
  QHBoxLayout* detailsButtons;
  // While reports are built: what is read, how far, and a button that cancels the building.
  QWidget* buildBar;
  QLabel* buildLabel;
  QProgressBar* buildProgress;
  QPushButton* cancelBuild;
  QAction* copyRows;  // Ctrl+C and the context menu: CopySelection
  // The context menu and the details' button "Import as HTML", on the current node where it is
  // selected (ActedOn), of a file whose old import took nothing it could have:
  // importAsHtmlRequested with its path.
  QAction* importAsHtml;
  QPushButton* importAsHtmlButton;
  QAction* closeReport;  // Esc, Ctrl+W: close

 signals:
  // The user asks for the file at path (its bytes) to be read as HTML.
  void ImportAsHtmlRequested(const std::string& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sizes in design pixels for a font this many pixels high, as the main window's.
  static constexpr int DesignTextHeight = 16;

  void CreateControls();
  void CreateDetails();
  void CreateActions();
  void WireCommands();

  void Place();
  void CreateBuildBar();
  void BuildReports();
  void ReportBuilt(const report::LoggedFile* file);
  void ReportFailed(const report::LoggedFile* file, bool outOfMemory, const QString& message);
  void ShowProgress(const report::LoggedFile* file, qint64 bytesRead, qint64 bytes, int queued);
  bool StopWaiting(const report::LoggedFile* file);
  void Settle();
  void OpenNewest(int commands);
  void FitColumns();
  void OfferHtmlImport();
  void FitDetails();
  // The node the actions act on: the current one, where it is selected; none otherwise.
  QModelIndex ActedOn() const;
  void SpanRows(const QModelIndex& parent, int first, int last);

  ReportTreeModel* m_model;
  ReportBuilder& m_builder;
  // Files whose reports the builder is making for this window.
  std::vector<const report::LoggedFile*> m_waiting;
  // What a file whose build was cancelled shows; the nodes point into it.
  std::deque<report::FileReport> m_cancelled;
  // Files shown whose reports are still to be built; built once the window is in sight.
  std::vector<const report::LoggedFile*> m_unbuilt;
  // Files whose builds were cancelled: built again when the window is next brought up.
  std::vector<const report::LoggedFile*> m_cancelledFiles;
  int m_unopened = 0;  // new commands to open onto their files once built
  // The node at the top of the view before the new commands came, kept there; none when the
  // view stood at its top, where the new commands then show.
  QPersistentModelIndex m_keptTop;
  // The node ShowFile brought into sight, kept there while the reports come in.
  QPersistentModelIndex m_shownFile;
  bool m_placed = false;
  bool m_detailsPlaced = false;  // the user has moved the splitter
};

}  // namespace app
