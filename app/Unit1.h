// The main window Form1: four buttons, the link list ListBox1 and the menu bar. Every button,
// menu item, drop, double-click and key press runs its command inside the error guard.
// The window is built in Unit1.cpp, the import commands live in Unit1_import.cpp, the import
// report's window and notice in Unit1_report.cpp, the other commands in Unit1_commands.cpp.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <string>

#include "report/import_log.h"

class QAction;
class QListView;
class QMenu;
class QMenuBar;
class QPushButton;

namespace app {
class LinkListModel;
class NoticeArea;
class ReportWindow;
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

  // Commands. Each may throw; the wiring runs them inside the error guard.
  void FormCreate();
  void ImportURLs();
  void ImportDroppedFiles(const QList<QUrl>& urls);
  // With a record, also records what the import did for the import report.
  void Import(const std::string& fileName, report::ImportRecord* record = nullptr);
  void SaveURLs();
  void LaunchURL();
  // Return and Enter on the list: opens the current entry's link, as a double-click on it does.
  void LaunchCurrentURL();
  void KillURLs();
  void Keys(const QString& typed);
  void Help();
  void Beenden();
  void About();
  void ShowImportReport();
  void LaunchDefaultApplication(const std::string& target);

  // The controls go by their layout names; what each one is:
  QPushButton* Button1;    // "Import": ImportURLs (Unit1_import.cpp)
  QListView* ListBox1;     // the link list; double-click: LaunchURL, letters: Keys,
                           // Return: LaunchCurrentURL
  QPushButton* Button2;    // "Save": SaveURLs (Unit1_commands.cpp)
  QPushButton* Button3;    // "Quit": Beenden
  QPushButton* Button4;    // "Kill": KillURLs
  QMenuBar* MainMenu1;     // the menu bar
  QMenu* Datei1;           // "File"
  QAction* Sichernunter1;  // File > "Save as ...": SaveURLs
  QAction* importieren1;   // File > "Import ...": ImportURLs
  QAction* importReport1;  // File > "Import report ...", Ctrl+R: ShowImportReport
  QAction* showReport1;    // the notice's "Show report": ShowImportReport
  QAction* Beenden1;       // File > "Quit": Beenden
  QMenu* Hilfe1;           // "Help"
  QAction* Help1;          // Help > "Help": Help, the home page
  QAction* Info1;          // Help > "Info": About, the information dialog (Unit2.h)

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createMenu();
  void wireCommands();
  // Runs an Import command with a new command of the log for its files, then commandEnded,
  // whether the command failed or not.
  void logCommand(report::ImportCommand::Kind kind,
                  const std::function<void(report::ImportCommand&)>& body);
  // After an Import command: the notice when it took nothing from files that hold anchors, and
  // the command in the report window if that exists.
  void commandEnded(const report::ImportCommand& command);
  void noticeTakenNothing(const report::ImportCommand& command);

  app::LinkListModel* m_list;
  app::WindowCaption* m_caption;
  // The run's imports, for the report window.
  report::ImportLog m_log;
  // Made on first use, then shown again; the main window owns it.
  app::ReportWindow* m_report = nullptr;
  // In the free space below Kill (notice_area.h).
  app::NoticeArea* m_notice;
};
