// The Edit menu through its keys and items: undo and redo over imports, drops, Kill and the
// URL list save; Select All, Select Matching and Select Repeated Addresses; the selection's
// count; and File > "Save selected as ...".
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <tuple>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/notice_area.h"
#include "app/main_window/select_matching_bar.h"
#include "links/captions.h"
#include "links/entry.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

QString Caption(int count) { return QString::fromStdString(links::CountCaption(count)); }

QString Notice(TForm1& form) {
  auto* area = form.findChild<app::NoticeArea*>();
  return area && area->isVisible() ? area->Text() : QString();
}

void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(target, key, modifiers);
}

}  // namespace

class EditCommandsTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void undoRedoOverEveryCommandThatChangesTheList_data();
  void undoRedoOverEveryCommandThatChangesTheList();
  void pagesReadAsHtmlAreNamed_data();
  void pagesReadAsHtmlAreNamed();
  void failedDropIsOneStep();
  void entriesComeBackWithWhatTheListKnewOfThem();
  void selectAllAndTheSelectionCount();
  void selectMatchingAsTyped();
  void selectMatchingInEitherEncoding();
  void selectRepeatedAddresses_data();
  void selectRepeatedAddresses();
  void saveSelectedEqualsWholeListSaveOfTheSameEntries_data();
  void saveSelectedEqualsWholeListSaveOfTheSameEntries();
  void saveSelectedFollowsTheSelection();
  void dialogTitles_data();
  void dialogTitles();

 private:
  void Undo(const QString& how);
  void Redo(const QString& how);
};

void EditCommandsTest::init() {
  StartForm();
  m_form->ListBox1->setFocus();
}

void EditCommandsTest::cleanup() { StopForm(); }

void EditCommandsTest::Undo(const QString& how) {
  if (how == u"keys")
    Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  else
    apptest::RunControl(*m_form, u"undo1"_s);
}

void EditCommandsTest::Redo(const QString& how) {
  if (how == u"keys")
    Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  else
    apptest::RunControl(*m_form, u"redo1"_s);
}

// A killed entry that Undo brings back keeps where its title ended, its kind and its source,
// in the window's list as in the core's: opening it gives its own address, not its title's
// tail behind a "° " it holds.
void EditCommandsTest::entriesComeBackWithWhatTheListKnewOfThem() {
  const std::string cyrillic = "\xD0\xB4\xD0\xB0 \xD0\xB0 \xD0\xBD\xD0\xB5\xD1\x82";  // "да а нет"
  const QString lines = WriteLinksPage(u"A.HTM"_s, {{"deg\xB0 sign", "http://deg.example"}});
  const QString html = apptest::WriteFile(
      *m_dir, u"b.html"_s,
      "<meta charset=\"utf-8\"><a href=\"https://ru.example/?a&amp;b\">" + cyrillic + "</a>");
  m_seams->AnswerDialog(lines);
  apptest::RunControl(*m_form, u"importieren1"_s);
  m_seams->AnswerDialog(html);
  apptest::RunControl(*m_form, u"importHtml1"_s);
  QVERIFY(apptest::WaitForPages(*m_form));

  using Known = std::tuple<std::string, std::string, links::TitleKind, std::string>;
  const std::vector<Known> known = {
      {"deg\xB0 sign", "http://deg.example", links::TitleKind::Markup, lines.toStdString()},
      {cyrillic, "https://ru.example/?a&b", links::TitleKind::Text, html.toStdString()}};
  const auto listed = [this] {
    std::vector<Known> all;
    const app::LinkListModel& list = m_form->LinkList();
    for (int i = 0; i < list.EntryCount(); ++i) {
      const links::EntryFacts facts = list.FactsAt(i);
      all.emplace_back(links::EntryTitle(list, i), links::EntryURL(list, i), facts.kind,
                       facts.source);
    }
    return all;
  };
  QCOMPARE(listed(), known);
  apptest::SelectRows(m_form->ListBox1, {0, 1});
  Press(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(m_form->LinkList().EntryCount(), 0);
  Undo(u"keys"_s);
  QCOMPARE(listed(), known);
  Redo(u"keys"_s);
  Undo(u"keys"_s);
  QCOMPARE(listed(), known);

  apptest::SelectRows(m_form->ListBox1, {0});
  m_form->ListBox1->setCurrentIndex(m_form->ListBox1->model()->index(0, 0));
  Press(m_form->ListBox1, Qt::Key_Return);
  QCOMPARE(m_seams->launched, std::vector<std::string>{"http://deg.example"});
}

void EditCommandsTest::undoRedoOverEveryCommandThatChangesTheList_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("keys") << u"keys"_s;
  QTest::newRow("menu") << u"menu"_s;
}

// An import through the dialog, a drop of two files, Kill and a URL list save, taken back to
// the start and made again: at each step the list, its selection and the caption.
void EditCommandsTest::undoRedoOverEveryCommandThatChangesTheList() {
  QFETCH(QString, how);
  struct State {
    QStringList titles;
    std::vector<int> selected;
    QString undo;  // the items' texts, their tooltips alike
    QString redo;
  };
  const auto expectState = [&](const State& state) {
    QCOMPARE(apptest::Titles(*m_form), state.titles);
    QCOMPARE(apptest::SelectedRows(*m_form), state.selected);
    QCOMPARE(m_form->windowTitle(), Caption(static_cast<int>(state.titles.size())));
    QCOMPARE(m_form->undo1->text(), state.undo);
    QCOMPARE(m_form->undo1->toolTip(), state.undo);
    QCOMPARE(m_form->redo1->text(), state.redo);
    QCOMPARE(m_form->redo1->toolTip(), state.redo);
  };
  QVERIFY(!m_form->undo1->isEnabled());
  const QString a = WriteLinksPage(u"A.HTM"_s, {{"Aaa1", "http://a1.example"},
                                                {"Aaa2", "http://a2.example"},
                                                {"Aaa3", "http://a3.example"}});
  m_seams->AnswerDialog(a);
  apptest::RunControl(*m_form, u"importieren1"_s);
  QVERIFY(apptest::Drop(
      *m_form, {QUrl::fromLocalFile(WriteLinksPage(u"B.HTM"_s, {{"Bbb1", "http://b1.example"}})),
                QUrl::fromLocalFile(WriteLinksPage(u"C.HTM"_s, {{"Ccc1", "http://c1.example"}}))}));
  apptest::SelectRows(m_form->ListBox1, {1, 3});
  m_form->ListBox1->setFocus();
  Press(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(apptest::Titles(*m_form), (QStringList{u"Aaa1"_s, u"Aaa3"_s, u"Ccc1"_s}));
  m_seams->AnswerDialog(QDir(m_dir->path()).filePath(u"links.TXT"_s));
  apptest::RunControl(*m_form, u"Button2"_s);
  QCOMPARE(m_form->LinkList().EntryCount(), 0);
  QVERIFY(m_form->undo1->isEnabled());
  QVERIFY(!m_form->redo1->isEnabled());

  const std::vector<State> states = {
      {{}, {}, u"Undo"_s, u"Redo Import"_s},  // at start
      {{u"Aaa1"_s, u"Aaa2"_s, u"Aaa3"_s}, {1}, u"Undo Import"_s, u"Redo Drop"_s},
      {{u"Aaa1"_s, u"Aaa2"_s, u"Aaa3"_s, u"Bbb1"_s, u"Ccc1"_s},
       {1, 3},
       u"Undo Drop"_s,
       u"Redo Kill"_s},
      {{u"Aaa1"_s, u"Aaa3"_s, u"Ccc1"_s}, {}, u"Undo Kill"_s, u"Redo Save URL List"_s},
      {{}, {}, u"Undo Save URL List"_s, u"Redo"_s},  // the URL list saved
  };
  // Taken back, entries return with the selection they left with: Kill's, and then Aaa2's.
  for (int step = 3; step >= 0; --step) {
    Undo(how);
    expectState(states[static_cast<std::size_t>(step)]);
  }
  QVERIFY(!m_form->undo1->isEnabled());
  for (int step = 1; step <= 4; ++step) {
    Redo(how);
    expectState(states[static_cast<std::size_t>(step)]);
  }
  // A new command forgets what was taken back, and Redo its name.
  Undo(how);
  QCOMPARE(m_form->redo1->text(), u"Redo Save URL List"_s);
  apptest::SelectRows(m_form->ListBox1, {0});
  Press(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(m_form->undo1->text(), u"Undo Kill"_s);
  QCOMPARE(m_form->redo1->text(), u"Redo"_s);
  QVERIFY(!m_form->redo1->isEnabled());
  Undo(how);
  Redo(how);
  QVERIFY(!m_form->redo1->isEnabled());
  QVERIFY(m_form->undo1->isEnabled());
  QVERIFY(m_seams->boxes.empty());
}

void EditCommandsTest::pagesReadAsHtmlAreNamed_data() {
  QTest::addColumn<bool>("dropped");
  QTest::addColumn<QString>("command");
  QTest::newRow("File > Import as HTML") << false << u"Import as HTML"_s;
  QTest::newRow("a drop with Drop as HTML") << true << u"Drop as HTML"_s;
}

void EditCommandsTest::pagesReadAsHtmlAreNamed() {
  QFETCH(bool, dropped);
  QFETCH(QString, command);
  const QString html =
      apptest::WriteFile(*m_dir, u"b.html"_s, "<a href=\"https://b.example/\">Bee</a>\n");
  if (dropped) {
    m_form->dropAsHtml1->setChecked(true);
    QVERIFY(apptest::Drop(*m_form, {QUrl::fromLocalFile(html)}));
  } else {
    m_seams->AnswerDialog(html);
    apptest::RunControl(*m_form, u"importHtml1"_s);
    QVERIFY(apptest::WaitForPages(*m_form));
  }
  QCOMPARE(apptest::Titles(*m_form), QStringList{u"Bee"_s});
  QCOMPARE(m_form->undo1->text(), u"Undo "_s + command);
  Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(apptest::Titles(*m_form), QStringList());
  QCOMPARE(m_form->undo1->text(), u"Undo"_s);
  QCOMPARE(m_form->redo1->text(), u"Redo "_s + command);
}

// A drop that fails at its second file keeps what the first took as one step, which Undo and
// Redo take whole; the next import then records a step of its own.
void EditCommandsTest::failedDropIsOneStep() {
  const QString a =
      WriteLinksPage(u"A.HTM"_s, {{"Aaa1", "http://a1.example"}, {"Aaa2", "http://a2.example"}});
  QVERIFY(apptest::Drop(
      *m_form, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(m_dir->filePath(u"MISSING.HTM"_s))}));
  QCOMPARE(m_seams->boxes.size(), 1u);
  const QStringList taken{u"Aaa1"_s, u"Aaa2"_s};
  QCOMPARE(apptest::Titles(*m_form), taken);
  QVERIFY(m_form->undo1->isEnabled());
  Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(apptest::Titles(*m_form), QStringList());
  QCOMPARE(m_form->windowTitle(), Caption(0));
  Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(apptest::Titles(*m_form), taken);

  m_seams->AnswerDialog(WriteLinksPage(u"B.HTM"_s, {{"Bbb1", "http://b1.example"}}));
  apptest::RunControl(*m_form, u"importieren1"_s);
  QCOMPARE(apptest::Titles(*m_form), (QStringList{u"Aaa1"_s, u"Aaa2"_s, u"Bbb1"_s}));
  Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(apptest::Titles(*m_form), taken);
  QCOMPARE(m_seams->boxes.size(), 1u);
}

void EditCommandsTest::selectAllAndTheSelectionCount() {
  apptest::AddLinks(*m_form, apptest::NumberedLinks(10, 15));
  m_form->setWindowTitle(Caption(5));
  QCOMPARE(Notice(*m_form), QString());
  Press(m_form->ListBox1, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(apptest::SelectedRows(*m_form), (std::vector<int>{0, 1, 2, 3, 4}));
  QCOMPARE(Notice(*m_form), u"5 selected"_s);
  QCOMPARE(m_form->windowTitle(), Caption(5));
  apptest::SelectRows(m_form->ListBox1, {1, 3});
  QCOMPARE(Notice(*m_form), u"2 selected"_s);
  // A command clears the notice area as it starts; the count comes back after it.
  m_seams->AnswerDialog(QDir(m_dir->path()).filePath(u"page.htm"_s));
  apptest::RunControl(*m_form, u"Button2"_s);
  QTRY_COMPARE(Notice(*m_form), u"2 selected"_s);
  // A command's own notice goes before the count.
  m_seams->AnswerDialog(
      apptest::WriteFile(*m_dir, u"NONE.HTM"_s, "<a href=\"https://s.example/\">Secure</a>\r\n"));
  apptest::RunControl(*m_form, u"importieren1"_s);
  QTRY_VERIFY(Notice(*m_form).startsWith(u"No links taken"_s));
  apptest::SelectRows(m_form->ListBox1, {1, 3, 4});
  QVERIFY(Notice(*m_form).startsWith(u"No links taken"_s));
  // Entries that go take their count with them.
  Press(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(Notice(*m_form), QString());
  QCOMPARE(m_form->windowTitle(), Caption(2));
}

void EditCommandsTest::selectMatchingAsTyped() {
  apptest::AddLinks(*m_form, {{"Qt Project", "http://qt.example/"},
                              {"Debian", "http://www.debian.example/"},
                              {"Toolkit", "http://www.QT.example/docs"},
                              {"Linux", "http://kernel.example/"}});
  m_form->setWindowTitle(Caption(4));
  apptest::SelectRows(m_form->ListBox1, {0});
  const QRect listRoom = m_form->ListBox1->geometry();
  Press(m_form->ListBox1, Qt::Key_F, Qt::ControlModifier);
  auto* bar = m_form->findChild<app::SelectMatchingBar*>();
  QVERIFY(bar);
  QVERIFY(bar->isVisible());
  // Inside the main window at the foot of the list, which gives up the room it takes, so that
  // the bar hides no entry.
  QCOMPARE(bar->window(), m_form.get());
  QCOMPARE(bar->parentWidget(), m_form->ListBox1->parentWidget());
  QCOMPARE(m_form->ListBox1->geometry().united(bar->geometry()), listRoom);
  QCOMPARE(m_form->ListBox1->geometry().bottom() + 1, bar->geometry().top());
  QVERIFY(bar->height() < listRoom.height() / 4);
  QCOMPARE(QApplication::focusWidget(), bar->matchText);
  const QColor plain = m_form->palette().color(QPalette::Base);
  const QColor tint = app::NegativeTint(m_form->palette());
  QVERIFY(tint != plain);
  QVERIFY(tint.red() > tint.green() && tint.red() > tint.blue());
  // In list order: Debian, Linux, Qt Project, Toolkit.
  const struct {
    QString typed;
    std::vector<int> selected;
  } steps[] = {{u"q"_s, {2, 3}}, {u"t"_s, {2, 3}}, {u"."_s, {2, 3}},
               {u"e"_s, {2, 3}}, {u"x"_s, {2, 3}}, {u"z"_s, {}}};
  QString typed;
  for (const auto& step : steps) {
    QTest::keyClicks(bar->matchText, step.typed);
    typed += step.typed;
    QCOMPARE(bar->matchText->text(), typed);
    QCOMPARE(apptest::SelectedRows(*m_form), step.selected);
    QCOMPARE(bar->matchCount->text(), QStringLiteral("%1 selected").arg(step.selected.size()));
    // Tinted while a text selects nothing.
    QCOMPARE(bar->matchText->palette().color(QPalette::Base), step.selected.empty() ? tint : plain);
  }
  Press(bar->matchText, Qt::Key_Backspace);
  QCOMPARE(apptest::SelectedRows(*m_form), (std::vector<int>{2, 3}));
  QTest::keyClicks(bar->matchText, u"  "_s);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{});
  QCOMPARE(bar->matchText->palette().color(QPalette::Base), tint);
  // Emptied, the field selects nothing and finds nothing wrong.
  Press(bar->matchText, Qt::Key_A, Qt::ControlModifier);
  Press(bar->matchText, Qt::Key_Backspace);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{});
  QCOMPARE(bar->matchText->palette().color(QPalette::Base), plain);
  QTest::keyClicks(bar->matchText, u"LIN"_s);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{1});
  Press(bar->matchText, Qt::Key_Return);
  QVERIFY(!bar->isVisible());
  QCOMPARE(m_form->ListBox1->geometry(), listRoom);
  QCOMPARE(QApplication::focusWidget(), m_form->ListBox1);
  QCOMPARE(apptest::SelectedRows(*m_form), std::vector<int>{1});
  QCOMPARE(m_form->ListBox1->currentIndex().row(), 1);
  QCOMPARE(m_form->windowTitle(), Caption(4));
  // The keys act on the list again, the selection kept: "d" deletes the match.
  Press(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(apptest::Titles(*m_form), (QStringList{u"Debian"_s, u"Qt Project"_s, u"Toolkit"_s}));
  // Once more: the bar comes back with its text ready to be typed over.
  Press(m_form->ListBox1, Qt::Key_F, Qt::ControlModifier);
  QVERIFY(bar->isVisible());
  QCOMPARE(bar->matchText->selectedText(), u"LIN"_s);
  // Ctrl+F again while it shows: the text chosen once more, the list no smaller.
  Press(bar->matchText, Qt::Key_End);
  Press(bar->matchText, Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(bar->matchText->selectedText(), u"LIN"_s);
  QCOMPARE(m_form->ListBox1->geometry().united(bar->geometry()), listRoom);
  // Esc closes it, also while the window's Esc would cancel a check.
  m_form->cancelCheck1->setEnabled(true);
  QSignalSpy cancelled(m_form->cancelCheck1, &QAction::triggered);
  const std::vector<int> kept = apptest::SelectedRows(*m_form);
  Press(bar->matchText, Qt::Key_Escape);
  QVERIFY(!bar->isVisible());
  QCOMPARE(cancelled.count(), 0);
  QCOMPARE(m_form->ListBox1->geometry(), listRoom);
  QCOMPARE(QApplication::focusWidget(), m_form->ListBox1);
  QCOMPARE(apptest::SelectedRows(*m_form), kept);
  // Its close button does the same.
  Press(m_form->ListBox1, Qt::Key_F, Qt::ControlModifier);
  QTest::mouseClick(bar->closeButton, Qt::LeftButton);
  QVERIFY(!bar->isVisible());
  QCOMPARE(m_form->ListBox1->geometry(), listRoom);
}

// A typed letter beyond ASCII finds titles written in UTF-8 and in Windows-1252 alike, the
// case of that letter kept.
void EditCommandsTest::selectMatchingInEitherEncoding() {
  apptest::AddLinks(*m_form, {{"\xC3\xA4rger utf-8", "http://u.example/"},
                              {"\xE4rger cp1252", "http://c.example/"},
                              {"\xC4rger capital", "http://k.example/"},
                              {"arger plain", "http://p.example/"}});
  Press(m_form->ListBox1, Qt::Key_F, Qt::ControlModifier);
  auto* bar = m_form->findChild<app::SelectMatchingBar*>();
  QVERIFY(bar);
  QTest::sendKeyEvent(QTest::Click, bar->matchText, Qt::Key_Adiaeresis, u"\u00E4"_s,
                      Qt::NoModifier);
  QTest::keyClicks(bar->matchText, u"rg"_s);
  QCOMPARE(bar->matchText->text(), u"\u00E4rg"_s);
  // In list order: "arger plain", the UTF-8 one, the capital, the Windows-1252 one.
  QCOMPARE(apptest::SelectedRows(*m_form), (std::vector<int>{1, 3}));
  QCOMPARE(bar->matchCount->text(), u"2 selected"_s);
}

void EditCommandsTest::selectRepeatedAddresses_data() {
  QTest::addColumn<std::vector<apptest::Link>>("links");
  QTest::addColumn<std::vector<int>>("repeated");
  QTest::addColumn<QStringList>("afterKill");
  const std::string longURL = "http://long.example/" + std::string(80, 'p');
  QTest::newRow("one address under three titles")
      << std::vector<apptest::Link>{{"Qt", "http://qt.example"},
                                    {"Qt Project", "http://qt.example"},
                                    {"The Qt Company", "http://qt.example"},
                                    {"Other", "http://other.example"}}
      << std::vector<int>{2, 3} << QStringList{u"Other"_s, u"Qt"_s};
  QTest::newRow("ascii case differs") << std::vector<apptest::Link>{{"a", "http://Case.example/X"},
                                                                    {"b", "HTTP://CASE.EXAMPLE/x"},
                                                                    {"c", "http://case.example/x/"}}
                                      << std::vector<int>{1} << QStringList{u"a"_s, u"c"_s};
  QTest::newRow("cut at 100 bytes")
      << std::vector<apptest::Link>{{"a", longURL}, {"b", longURL + "/tail"}, {"c", longURL}}
      << std::vector<int>{2} << QStringList{u"a"_s, u"b"_s};
  QTest::newRow("none") << std::vector<apptest::Link>{{"a", "http://a.example"},
                                                      {"b", "http://b.example"}}
                        << std::vector<int>{} << QStringList{u"a"_s, u"b"_s};
}

// The selection becomes exactly the repeats, and Kill then keeps one entry per address.
void EditCommandsTest::selectRepeatedAddresses() {
  QFETCH(std::vector<apptest::Link>, links);
  QFETCH(std::vector<int>, repeated);
  QFETCH(QStringList, afterKill);
  apptest::AddLinks(*m_form, links);
  apptest::SelectRows(m_form->ListBox1, {0});
  Press(m_form->ListBox1, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(apptest::SelectedRows(*m_form), repeated);
  QCOMPARE(Notice(*m_form), repeated.empty() ? u"No entry repeats the address of another."_s
                                             : QStringLiteral("%1 selected").arg(repeated.size()));
  Press(m_form->ListBox1, Qt::Key_D);
  QCOMPARE(apptest::Titles(*m_form), afterKill);
}

void EditCommandsTest::saveSelectedEqualsWholeListSaveOfTheSameEntries_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("link page") << u"part.htm"_s;
  QTest::newRow("URL list") << u"part.TXT"_s;
}

// The same entries saved with Save from a list that holds only them give the same bytes; the
// list, its selection and the caption stay, a URL list included.
void EditCommandsTest::saveSelectedEqualsWholeListSaveOfTheSameEntries() {
  QFETCH(QString, name);
  const std::vector<apptest::Link> all = {{"Alpha", "http://alpha.example/"},
                                          {"Beta & <b>", "http://beta.example/?q=\"1\""},
                                          {"Gamma", "http://gamma.example/"},
                                          {"Delta", "http://delta.example/"}};
  apptest::AddLinks(*m_form, all);
  m_form->setWindowTitle(Caption(4));
  apptest::SelectRows(m_form->ListBox1, {1, 3});  // Beta, Gamma
  const QString path = QDir(m_dir->path()).filePath(name);
  m_seams->AnswerDialog(path);
  apptest::RunControl(*m_form, u"saveSelected1"_s);
  QCOMPARE(m_seams->unansweredDialogs, 0);
  const std::string part = apptest::ReadBytes(path);
  QVERIFY(!part.empty());
  QCOMPARE(apptest::Entries(*m_form).size(), 4u);
  QCOMPARE(apptest::SelectedRows(*m_form), (std::vector<int>{1, 3}));
  QCOMPARE(m_form->windowTitle(), Caption(4));
  QVERIFY(!m_form->undo1->isEnabled());

  TForm1 whole;
  apptest::AddLinks(whole, {all[1], all[2]});
  m_seams->AnswerDialog(path);
  apptest::RunControl(whole, u"Sichernunter1"_s);
  QCOMPARE(apptest::ReadBytes(path), part);
}

// Off while nothing is selected, whatever took the selection away: a click elsewhere, Kill,
// Undo of the import that brought the entries.
void EditCommandsTest::saveSelectedFollowsTheSelection() {
  QAction* item = m_form->saveSelected1;
  QVERIFY(!item->isEnabled());
  QVERIFY(item->shortcut().isEmpty());
  m_seams->AnswerDialog(WriteLinksPage(u"A.HTM"_s, apptest::NumberedLinks(10, 14)));
  apptest::RunControl(*m_form, u"importieren1"_s);
  QVERIFY(!item->isEnabled());
  Press(m_form->ListBox1, Qt::Key_A, Qt::ControlModifier);
  QVERIFY(item->isEnabled());
  apptest::SelectRows(m_form->ListBox1, {});
  QVERIFY(!item->isEnabled());
  apptest::SelectRows(m_form->ListBox1, {1, 2});
  QVERIFY(item->isEnabled());
  Press(m_form->ListBox1, Qt::Key_D);
  QVERIFY(!item->isEnabled());
  Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(item->isEnabled());
  Press(m_form->ListBox1, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(m_form->LinkList().EntryCount(), 0);
  QVERIFY(!item->isEnabled());
  // Triggered all the same (a script, an old shortcut), it says why it does nothing.
  item->setEnabled(true);
  item->trigger();
  QCOMPARE(m_seams->unansweredDialogs, 0);
  QCOMPARE(Notice(*m_form), u"No entry is selected."_s);
}

void EditCommandsTest::dialogTitles_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("title");
  QTest::newRow("Import") << u"importieren1"_s << u"Open"_s;
  QTest::newRow("Import as HTML") << u"importHtml1"_s << u"Import as HTML"_s;
  QTest::newRow("Save") << u"Sichernunter1"_s << u"Save As"_s;
  QTest::newRow("Save as Bookmarks") << u"saveBookmarks1"_s << u"Save As"_s;
  QTest::newRow("Save selected") << u"saveSelected1"_s << u"Save Selected As"_s;
}

// The commands that have siblings of their own say which of them asks.
void EditCommandsTest::dialogTitles() {
  QFETCH(QString, control);
  QFETCH(QString, title);
  apptest::AddLinks(*m_form, apptest::NumberedLinks(10, 12));
  apptest::SelectRows(m_form->ListBox1, {0});
  QString shown;
  m_seams->AnswerDialog(std::nullopt, [&](QFileDialog& d) { shown = d.windowTitle(); });
  apptest::RunControl(*m_form, control);
  QCOMPARE(m_seams->unansweredDialogs, 0);
  QCOMPARE(shown, title);
}

QTEST_MAIN(EditCommandsTest)
#include "edit_commands_test.moc"
