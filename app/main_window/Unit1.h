// The main window Form1: four buttons, the link list ListBox1 and the menu bar. Every button,
// menu item, drop, double-click and key press runs its command inside the error guard.
// The window is built in Unit1.cpp, the import commands live in Unit1_import.cpp and, for pages
// read as HTML, Unit1_read.cpp, the import report's window and notice in Unit1_report.cpp, the
// Links menu in Unit1_links.cpp, the Edit menu (undo, redo, the selection commands) in
// Unit1_edit.cpp, the other commands in Unit1_commands.cpp.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window/undone_imports.h"
#include "links/undo_history.h"
#include "report/import_log.h"

class QAction;
class QListView;
class QMenu;
class QMenuBar;
class QPushButton;

namespace links {
class ChangeRecorder;
}  // namespace links

namespace app {
class EntryActions;
class LinkCheck;
class LinkListModel;
class NoticeArea;
class PageReadArea;
class PageReader;
class ReportBuilder;
class ReportWindow;
class SelectMatchingBar;
class SelectionNote;
class WindowCaption;
}  // namespace app

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The link list the commands work on; ListBox1 shows it.
  app::LinkListModel& LinkList() { return *m_list; }
  // The caption sink: tests connect to its captionSet signal to see every caption.
  app::WindowCaption& StatusCaption() { return *m_caption; }
  // The run's Import commands, newest first, as the report window shows them.
  const report::ImportLog& Imports() const { return m_log; }
  // While pages are read as HTML (Unit1_read.cpp); the commands that would change the list are
  // off meanwhile.
  bool ReadingPages() const;

  // Commands. Each may throw; the wiring runs them inside the error guard.
  void FormCreate();
  void ImportURLs();
  void ImportDroppedFiles(const QList<QUrl>& urls);
  // With a record, also records what the import did for the import report.
  void Import(const std::string& fileName, report::ImportRecord* record = nullptr);
  // Asks for one file and reads it as HTML.
  void ImportHtmlURLs();
  // Reads the file at path as HTML (html/html_import.h), one Import command of its own (the
  // report window's "Import as HTML"), off the GUI thread: the list takes the page's entries
  // once it has been read whole, and stays as it was when the reading is cancelled or fails.
  void ImportFileAsHtml(const std::string& path);
  void SaveURLs();
  // File > "Save as Bookmarks ...": the whole list as a bookmarks file (bookmarks_save.h).
  void SaveBookmarks();
  void LaunchURL();
  // Return and Enter on the list: opens the current entry's link, as a double-click on it does.
  void LaunchCurrentURL();
  void KillURLs();
  void Keys(const QString& typed);
  void Help();
  void Beenden();
  void About();
  // The report window in front; with a file (the notice's "Show report"), that file's node
  // current and in sight.
  void ShowImportReport(const report::LoggedFile* file = nullptr);
  // The Edit menu (Unit1_edit.cpp) and File > "Save selected as ..." (Unit1_commands.cpp).
  void Undo();
  void Redo();
  void SelectAll();
  void SelectMatching();
  void SelectRepeatedAddresses();
  void SaveSelected();
  // The Links menu (Unit1_links.cpp, link_check.h).
  void CheckLinks();
  void CancelCheck();
  void SelectBroken();
  void SelectMoved();
  void ReplaceWithFinalAddress();
  void ShowCheckResults();
  void LaunchDefaultApplication(const std::string& target);

  // The controls go by their layout names; what each one is:
  QPushButton* Button1;      // "Import": ImportURLs (Unit1_import.cpp)
  QListView* ListBox1;       // the link list; double-click: LaunchURL, letters: Keys,
                             // Return: LaunchCurrentURL
  QPushButton* Button2;      // "Save": SaveURLs (Unit1_commands.cpp)
  QPushButton* Button3;      // "Quit": Beenden
  QPushButton* Button4;      // "Kill": KillURLs
  QMenuBar* MainMenu1;       // the menu bar
  QMenu* Datei1;             // "File"
  QAction* Sichernunter1;    // File > "Save as ...": SaveURLs
  QAction* saveBookmarks1;   // File > "Save as Bookmarks ...": SaveBookmarks
  QAction* importieren1;     // File > "Import ...": ImportURLs
  QAction* importHtml1;      // File > "Import as HTML ...": ImportHtmlURLs
  QAction* dropAsHtml1;      // File > "Drop as HTML", checkable: drops are read as HTML
  QAction* importReport1;    // File > "Import report ...", Ctrl+R: ShowImportReport
  QAction* showReport1;      // the notice's "Show report": ShowImportReport
  QAction* saveSelected1;    // File > "Save selected as ...": SaveSelected
  QAction* Beenden1;         // File > "Quit": Beenden
  QMenu* edit1;              // "Edit", its items also in ListBox1's context menu below the
                             // entry's own (entry_actions.h):
  QAction* undo1;            // "Undo", "Undo Kill" ...: Undo, the last command that changed
                             // the list, by its name
  QAction* redo1;            // "Redo", "Redo Kill" ...: Redo
  QAction* selectAll1;       // "Select All": SelectAll
  QAction* selectMatching1;  // "Select Matching ...": SelectMatching (select_matching_bar.h)
  QAction* selectRepeated1;  // "Select Repeated Addresses": SelectRepeatedAddresses
  QMenu* links1;             // "Links", between Edit and Help:
  QAction* checkLinks1;      // "Check Links": CheckLinks, the selected entries or all
  QAction* cancelCheck1;     // "Cancel Check", Esc while a check runs: CancelCheck
  QAction* selectBroken1;    // "Select Broken": SelectBroken
  QAction* selectMoved1;     // "Select Moved": SelectMoved
  QAction* replaceFinal1;    // "Replace with Final Address": ReplaceWithFinalAddress
  QAction* checkResults1;    // "Check Results": ShowCheckResults, the results window
  QMenu* Hilfe1;             // "Help"
  QAction* Help1;            // Help > "Help": Help, the home page
  QAction* Info1;            // Help > "Info": About, the information dialog (Unit2.h)

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateMenu();
  void WireCommands();
  void CreateEditMenu();
  void WireEditCommands();
  // Runs a command that changes the list through the recorder it hands to body, and keeps what
  // it changed as one undo step, whether it failed or not; name is the command's as Undo
  // names it.
  void RecordCommand(const std::function<void(links::ChangeRecorder&)>& body, const QString& name);
  // Imports the file into list: the recorder's while an Import command records, else the
  // window's own.
  void ImportInto(links::LinkList& list, const std::string& fileName, report::ImportRecord* record);
  // Runs one file's import, the caption shown as it goes and the list's view updated once at
  // the end.
  void ShowingImport(const std::function<void()>& import);
  void RecordStep(std::optional<links::ListChange> undo, const QString& name);
  void TakeStep(const std::function<std::optional<std::vector<int>>(links::LinkList&)>& step);
  void SelectMatchingText(const QString& text);
  void UpdateEditActions();
  // Runs an Import command with a new command of the log for its files, then CommandEnded,
  // whether the command failed or not; body imports into the recorder it is given.
  void LogCommand(report::ImportCommand::Kind kind,
                  const std::function<void(report::ImportCommand&, links::LinkList&)>& body);
  // The same for a command already in the log; name is the command's as Undo names it.
  void RunLogged(report::ImportCommand& command, const std::function<void(links::LinkList&)>& body,
                 const QString& name);
  // Pages read as HTML, one Import command (Unit1_read.cpp).
  void WireReading();
  void ReadPages(report::ImportCommand::Kind kind, std::vector<std::string> paths);
  void PagesRead();
  void HoldListCommands(bool held);
  // After an Import command: the notice when it took nothing from files that hold anchors, and
  // the command in the report window if that exists.
  void CommandEnded(const report::ImportCommand& command);
  void NoticeTakenNothing(const report::ImportCommand& command);
  void PostTakenNothing();
  // After Undo, Redo and Import as HTML: the report window's nodes say what became of imports.
  void ImportsChanged();
  void UpdateLinksActions();
  // The notice that links cannot be opened, once a run (Unit1_commands.cpp).
  void NoticeNoOpener();
  void SelectEntries(const std::vector<int>& positions, const QString& none);

  app::LinkListModel* m_list;
  app::WindowCaption* m_caption;
  // The run's imports, for the report window.
  report::ImportLog m_log;
  // Builds the reports off the GUI thread, for the window and the notice; after m_log, so that
  // it stops before the log goes.
  app::ReportBuilder* m_builder;
  // Made on first use, then shown again; the main window owns it.
  app::ReportWindow* m_report = nullptr;
  // The files of the last Import command whose reports the notice waits for.
  std::vector<const report::LoggedFile*> m_noticeFiles;
  // The file the notice names, which its "Show report" shows.
  const report::LoggedFile* m_noticeFile = nullptr;
  links::UndoHistory m_history;
  // The Import command of each undo step, and the one being recorded.
  app::UndoneImports m_undone;
  report::ImportCommand* m_recording = nullptr;
  app::SelectMatchingBar* m_matching = nullptr;
  // Open, Copy, Copy Address and Kill on ListBox1 and at the head of its context menu.
  app::EntryActions* m_entryActions = nullptr;
  app::SelectionNote* m_note = nullptr;
  // In the free space below Kill (notice_area.h).
  app::NoticeArea* m_notice;
  // The checks of the run and their results (link_check.h).
  app::LinkCheck* m_check = nullptr;
  // Reads pages as HTML off the GUI thread; its area stands over the notice while it reads.
  app::PageReader* m_reader;
  app::PageReadArea* m_readArea;
  // What the window showed when the reading began, given back when it ends.
  QString m_captionBefore;
  QPointer<QWidget> m_focusBefore;
  bool m_toldNoOpener = false;
};
