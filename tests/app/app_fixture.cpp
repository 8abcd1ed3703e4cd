/*
 * Drives a real main window from test code and stands in for whatever would wait on a person:
 * message boxes are recorded, file dialogs take queued answers, and shell launches are noted.
 * StartForm puts the seams in before it builds the window, and StopForm takes them out after the
 * window is gone. In between, the helpers write scratch pages, work the window by mouse, action or
 * drop event, and read its list back. What the window finishes later is awaited with the event
 * loop running.
 */
#include "tests/app/app_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/report_window/report_builder.h"
#include "links/entry.h"
#include "tests/links/list_contents.h"

using namespace Qt::StringLiterals;

namespace apptest {

// The three handlers capture this, so the object has to stay at one address while they are
// installed. A box is copied into boxes and not run, so the code that raised it goes on at once.
Seams::Seams() {
  m_previousBox = app::SetMessageBoxRunner([this](QMessageBox& box) {
    QStringList buttons;
    for (QAbstractButton* button : box.buttons()) buttons << button->text();
    boxes.push_back({box.windowTitle(), box.text(), box.icon(), buttons});
  });
  m_previousDialog = app::SetFileDialogRunner([this](QFileDialog& d) { return RunDialog(d); });
  m_previousOpener = app::SetShellOpener([this](const std::string& t) { launched.push_back(t); });
}

Seams::~Seams() {
  // Each object puts back the handlers it found, so nested ones must go in reverse order.
  app::SetMessageBoxRunner(std::move(m_previousBox));
  app::SetFileDialogRunner(std::move(m_previousDialog));
  app::SetShellOpener(std::move(m_previousOpener));
}

void Seams::AnswerDialog(std::optional<QString> path, std::function<void(QFileDialog&)> inspect) {
  m_answers.push_back({std::move(path), std::move(inspect)});
}

bool Seams::RunDialog(QFileDialog& dialog) {
  // A dialog nobody prepared for counts as cancelled instead of blocking the test, and the counter
  // lets the test notice it.
  if (m_answers.empty()) {
    ++unansweredDialogs;
    return false;
  }
  // Taken off the queue before inspect runs, so inspect may queue further answers.
  Answer answer = std::move(m_answers.front());
  m_answers.pop_front();
  if (answer.inspect) answer.inspect(dialog);
  if (!answer.path) return false;
  dialog.selectFile(*answer.path);
  return true;
}

std::string LinksPage(const std::vector<Link>& links) {
  std::string page = "<HTML><BODY>\r\n";
  for (const auto& [title, url] : links) page += "<A HREF=\"" + url + "\">" + title + "</A>\r\n";
  return page + "</BODY></HTML>\r\n";
}

QString WriteFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // The length is passed so that zero bytes inside are written too. The path is returned even when
  // the file cannot be opened.
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

std::string ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

QString FormTest::WriteLinksPage(const QString& name, const std::vector<Link>& links) {
  // QFile creates no folders, so "sub/A.HTM" needs "sub" made first.
  QDir(m_dir->path()).mkpath(QFileInfo(m_dir->filePath(name)).path());
  return WriteFile(*m_dir, name, LinksPage(links));
}

QUrl FormTest::TitledPage(const QString& name) {
  const std::string base = QFileInfo(name).completeBaseName().toStdString();
  return QUrl::fromLocalFile(
      WriteLinksPage(name, {{base + " page", "http://" + base + ".example/"}}));
}

FormTest::FormTest() = default;

FormTest::~FormTest() = default;

void FormTest::StartForm() {
  // The seams come first, so that a box or dialog raised while the window is built is already
  // caught.
  m_seams = std::make_unique<Seams>();
  m_form = std::make_unique<TForm1>();
  m_dir = std::make_unique<QTemporaryDir>();
  m_form->show();
  QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void FormTest::StopForm() {
  // The window goes while the seams still answer for it and its scratch files still exist.
  m_form.reset();
  m_seams.reset();
  m_dir.reset();
}

void AddCommandRows(const QString& button, const QString& menuItem) {
  QTest::addColumn<QString>("control");
  QTest::newRow("button") << button;
  QTest::newRow("menu") << menuItem;
}

// A button wins over an action of the same name. QFAIL leaves only this function, so the calling
// test runs on after it.
void RunControl(TForm1& form, const QString& name) {
  if (auto* button = form.findChild<QAbstractButton*>(name))
    QTest::mouseClick(button, Qt::LeftButton);
  else if (auto* action = form.findChild<QAction*>(name))
    action->trigger();
  else
    QFAIL(qPrintable(u"no control named "_s + name));
}

void ClickMenuItem(TForm1& form, QMenu* menu, QAction* item) {
  QTest::mouseClick(form.MainMenu1, Qt::LeftButton, {},
                    form.MainMenu1->actionGeometry(menu->menuAction()).center());
  // The item's place is asked for only once the menu is showing and laid out.
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// From 9 to 11 gives "entry 9" and "entry 10"; as text the second sorts first. An empty range
// gives no links.
std::vector<Link> NumberedLinks(int from, int to) {
  std::vector<Link> links;
  for (int n = from; n < to; ++n)
    links.push_back({"entry " + std::to_string(n), "http://e" + std::to_string(n) + ".example/"});
  return links;
}

void AddLinks(TForm1& form, const std::vector<Link>& links) {
  for (const auto& [title, url] : links) form.LinkList().AddEntry(links::MakeEntry(title, url));
}

std::vector<std::string> Entries(TForm1& form) { return links::testing::Entries(form.LinkList()); }

std::vector<int> SelectedRows(TForm1& form) {
  std::vector<int> rows;
  for (int i = 0; i < form.LinkList().EntryCount(); ++i)
    if (form.LinkList().IsSelected(i)) rows.push_back(i);
  return rows;
}

QStringList Titles(TForm1& form) {
  QStringList result;
  for (const std::string& entry : Entries(form))
    result << QString::fromStdString(std::string(links::EntryTitle(entry)));
  return result;
}

void SelectRows(QListView* list, const std::vector<int>& rows) {
  // All rows go into one selection, applied in a single step that replaces the old one; no rows
  // clears the list's selection.
  QItemSelection selection;
  for (const int row : rows) {
    const QModelIndex index = list->model()->index(row, 0);
    selection.select(index, index);
  }
  list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

bool Drop(TForm1& form, const QList<QUrl>& urls) {
  // sendEvent returns after the window has handled the event, so the data can live on the stack
  // for both events.
  QMimeData data;
  data.setUrls(urls);
  const QPoint at = form.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &dropped);
  // The reports are waited for only if the pages came in on time.
  return WaitForPages(form) && WaitForReports(form);
}

bool WaitForPages(TForm1& form) {
  return QTest::qWaitFor([&form] { return !form.ReadingPages(); }, 10000);
}

bool WaitForReports(TForm1& form) {
  // Without a builder there is nothing to wait for, which counts as success.
  const auto* builder = form.findChild<app::ReportBuilder*>();
  // A slow page's report takes a few seconds on an idle machine and several times that on a
  // loaded one; the wait ends as soon as the reports are in.
  return builder == nullptr ||
         QTest::qWaitFor([builder] { return builder->Pending() == 0; }, 60000);
}

}  // namespace apptest
