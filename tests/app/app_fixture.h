// What the window tests share: the seams answered and recorded, and small fixtures.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window/shell_launch.h"
#include "app/widgets/error_guard.h"
#include "app/widgets/file_dialogs.h"

class QListView;
class TForm1;

class QMenu;
class QAction;

namespace apptest {

struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QStringList buttons;
};

// Replaces the message box, file dialog and shell seams for one test and restores them.
class Seams {
 public:
  Seams();
  ~Seams();
  Seams(const Seams&) = delete;
  Seams& operator=(const Seams&) = delete;

  // Answers the next file dialog with path (nothing: cancel). inspect sees the dialog first.
  void AnswerDialog(std::optional<QString> path,
                    std::function<void(QFileDialog&)> inspect = nullptr);

  std::vector<ShownBox> boxes;
  std::vector<std::string> launched;
  int unansweredDialogs = 0;

 private:
  struct Answer {
    std::optional<QString> path;
    std::function<void(QFileDialog&)> inspect;
  };
  bool RunDialog(QFileDialog& dialog);

  std::deque<Answer> m_answers;
  app::MessageBoxRunner m_previousBox;
  app::FileDialogRunner m_previousDialog;
  app::ShellOpener m_previousOpener;
};

using Link = std::pair<std::string, std::string>;  // title bytes, URL bytes

// An HTML page with one anchor a line, CR LF line ends.
std::string LinksPage(const std::vector<Link>& links);
// Writes bytes to name inside dir; the full path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes);
// The bytes of a file, empty when it cannot be read.
std::string ReadBytes(const QString& path);

// A fresh main window, shown and active, with the seams answered and a scratch folder, for
// every test function. A test class that needs more around each function declares init() and
// cleanup() of its own and calls StartForm() and StopForm() from them.
class FormTest : public QObject {
  Q_OBJECT

 public:
  FormTest();
  ~FormTest() override;

 protected slots:
  // Qt Test runs these around every test function, found by name, as if the test class had
  // them itself; being protected, they are no test functions of their own.
  void init() { StartForm(); }
  void cleanup() { StopForm(); }

 protected:
  void StartForm();
  void StopForm();

  // Writes LinksPage(links) to name inside the scratch folder, making its folders; the path.
  QString WriteLinksPage(const QString& name, const std::vector<Link>& links);
  // A page holding one link titled after the file's base name: "A.HTM" holds "A page" for
  // http://A.example/.
  QUrl TitledPage(const QString& name);

  std::unique_ptr<Seams> m_seams;
  std::unique_ptr<TForm1> m_form;
  std::unique_ptr<QTemporaryDir> m_dir;
};

// The two ways to run one command, as rows of a column "control": the button and the menu
// item, by their names.
void AddCommandRows(const QString& button, const QString& menuItem);
// Clicks the named button, or triggers the named menu item, of the window.
void RunControl(TForm1& form, const QString& name);
// Opens the menu from the menu bar with the mouse and clicks its item, as a user does.
void ClickMenuItem(TForm1& form, QMenu* menu, QAction* item);

// Links "entry <n>" to "http://e<n>.example/" for n in [from, to): in list order when the
// numbers have the same count of digits.
std::vector<Link> NumberedLinks(int from, int to);
// Adds one entry per link to the window's list.
void AddLinks(TForm1& form, const std::vector<Link>& links);
// The list's entries as stored.
std::vector<std::string> Entries(TForm1& form);
// The rows of the list that are selected, ascending.
std::vector<int> SelectedRows(TForm1& form);
// The titles of the list's entries in list order, as UTF-8.
QStringList Titles(TForm1& form);
// Selects exactly these rows of the list.
void SelectRows(QListView* list, const std::vector<int>& rows);
// Drops urls on the window as a file manager would: enter, then drop, and waits for the pages
// it reads as HTML (WaitForPages) and the reports it asked for (WaitForReports). False, and no
// drop, when the window refuses the drag.
bool Drop(TForm1& form, const QList<QUrl>& urls);

// Waits, with the event loop running, until the form reads no page as HTML; false after 10 s.
bool WaitForPages(TForm1& form);

// Waits, with the event loop running, until every report asked of the form's report builder is
// built and handed over; false after 10 s.
bool WaitForReports(TForm1& form);

}  // namespace apptest
