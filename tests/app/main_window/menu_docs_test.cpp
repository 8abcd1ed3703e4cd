// The menu items that linkfang(1) and the metainfo name are the window's own: every item of its
// menu bar and of an entry's context menu, with its text and key, appears in both, and neither
// names an item the window lacks. The documents are read from the sources, as they are shipped.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// "File > Import report ... (Ctrl+R)": the menu, the item's text without its & marks, and its
// key as Qt spells it in every locale.
QString ItemLine(const QString& menu, const QAction& item) {
  QString line = menu + u" > "_s + QString(item.text()).remove(u'&');
  const QString key = item.shortcut().toString(QKeySequence::PortableText);
  return key.isEmpty() ? line : line + u" ("_s + key + u')';
}

QStringList MenuBarItems(const QMenuBar& bar) {
  QStringList lines;
  for (const QAction* entry : bar.actions()) {
    const QMenu* menu = entry->menu();
    if (menu == nullptr) continue;
    const QString title = QString(menu->title()).remove(u'&');
    for (const QAction* item : menu->actions())
      if (!item->isSeparator()) lines << ItemLine(title, *item);
  }
  return lines;
}

// The items an entry's context menu holds above the Edit menu's.
QStringList ContextMenuItems(TForm1& form) {
  QListView* list = form.ListBox1;
  const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &event);
  QStringList lines;
  for (QMenu* menu : list->findChildren<QMenu*>()) {
    if (!menu->isVisible()) continue;
    const QList<QAction*> editItems = form.edit1->actions();
    for (const QAction* item : menu->actions())
      if (!item->isSeparator() && !editItems.contains(item))
        lines << ItemLine(u"Context menu"_s, *item);
    menu->close();
  }
  return lines;
}

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The arguments of a man macro line, quoted ones whole: `.BR "Save as .\|.\|.\&" " (Ctrl+S)"`.
QStringList MacroArguments(const QString& line) {
  static const QRegularExpression argument(u"\"([^\"]*)\"|(\\S+)"_s);
  QStringList arguments;
  auto matches = argument.globalMatch(line.section(u' ', 1));
  while (matches.hasNext()) {
    const auto match = matches.next();
    arguments << (match.hasCaptured(1) ? match.captured(1) : match.captured(2));
  }
  return arguments;
}

QString WithoutGroffEscapes(QString text) {
  return text.remove(u"\\|"_s).remove(u"\\&"_s).replace(u"\\-"_s, u"-"_s);
}

// The MENUS section: a subsection a menu, a tagged paragraph an item whose tag is its text and,
// as a second argument, its key in brackets.
QStringList ManPageItems(const QString& page) {
  QStringList lines;
  QString menu;
  bool inMenus = false;
  bool tagNext = false;
  for (const QString& line : page.split(u'\n')) {
    if (line.startsWith(u".SH "_s)) {
      inMenus = line == u".SH MENUS"_s;
    } else if (!inMenus) {
      continue;
    } else if (line.startsWith(u".SS "_s)) {
      menu = MacroArguments(line).join(u' ');
    } else if (line == u".TP"_s) {
      tagNext = true;
    } else if (tagNext) {
      tagNext = false;
      const QStringList arguments = MacroArguments(WithoutGroffEscapes(line));
      QString item = menu + u" > "_s + arguments.value(0);
      if (arguments.size() > 1) item += u' ' + arguments.mid(1).join(QString()).trimmed();
      lines << item;
    }
  }
  return lines;
}

// The description's list: an item a menu, "File: Save as ..., Import report ... (Ctrl+R)".
QStringList MetainfoItems(const QString& metainfo) {
  QStringList lines;
  QXmlStreamReader reader(metainfo);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"li"_s) continue;
    const QString text = reader.readElementText().simplified();
    const QString menu = text.section(u": "_s, 0, 0);
    for (const QString& item : text.section(u": "_s, 1).split(u", "_s))
      lines << menu + u" > "_s + item;
  }
  return lines;
}

QString Listed(const QStringList& lines) {
  return lines.isEmpty() ? u"none"_s : lines.join(u"; "_s);
}

}  // namespace

class MenuDocsTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void documentsNameTheWindowsItems_data();
  void documentsNameTheWindowsItems();
};

void MenuDocsTest::documentsNameTheWindowsItems_data() {
  QTest::addColumn<QStringList>("documented");
  QTest::newRow("linkfang(1)") << ManPageItems(ReadText(QStringLiteral(LINKFANG_MAN_PAGE)));
  QTest::newRow("metainfo") << MetainfoItems(ReadText(QStringLiteral(LINKFANG_METAINFO)));
}

void MenuDocsTest::documentsNameTheWindowsItems() {
  QFETCH(QStringList, documented);
  // Before anything is done, while Undo and Redo name no command.
  QStringList window = MenuBarItems(*m_form->MainMenu1);
  // The context menu's own items come with an entry under the pointer.
  m_seams->AnswerDialog(WriteLinksPage(u"LINKS.HTM"_s, {{"alpha", "http://a.example"}}));
  apptest::RunControl(*m_form, u"importieren1"_s);
  QCOMPARE(m_form->LinkList().EntryCount(), 1);
  window += ContextMenuItems(*m_form);
  QVERIFY(window.size() > 20);

  QStringList missing;
  for (const QString& item : window)
    if (!documented.contains(item)) missing << item;
  QStringList unknown;
  for (const QString& item : documented)
    if (!window.contains(item)) unknown << item;
  QVERIFY2(missing.isEmpty() && unknown.isEmpty(),
           qPrintable(u"the window's items it lacks: "_s + Listed(missing) +
                      u"\nitems it names that the window lacks: "_s + Listed(unknown)));
  // In the window's order, so that a reader finds them as the menus show them.
  QCOMPARE(documented, window);
}

QTEST_MAIN(MenuDocsTest)
#include "menu_docs_test.moc"
