// ListBox1 shows every entry whole: no "…", and a horizontal extent that fits the widest entry
// as entries come and go, through single changes and batches (imports, Kill).
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "links/entry.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

using apptest::Link;

// The width Qt's own item drawing needs to show row whole: its text and the style's margins.
int NeededWidth(QListView* list, int row) {
  QStyleOptionViewItem option;
  option.initFrom(list);
  option.widget = list;
  option.font = list->font();
  option.features = QStyleOptionViewItem::HasDisplay;
  option.decorationPosition = QStyleOptionViewItem::Left;
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  const QStyledItemDelegate plain;
  return plain.sizeHint(option, list->model()->index(row, 0)).width();
}

int WidestNeeded(QListView* list) {
  int widest = 0;
  for (int row = 0; row < list->model()->rowCount(); ++row)
    widest = std::max(widest, NeededWidth(list, row));
  return widest;
}

// How far the list reaches to the right: what scrolling fully right brings into sight.
int Extent(QListView* list) {
  return list->horizontalScrollBar()->maximum() + list->viewport()->width();
}

std::string LongTitle(const std::string& word, int repeats) {
  std::string title;
  for (int i = 0; i < repeats; ++i) title += word + " ";
  return title + "end";
}

// Every row is as wide as its text needs, and the extent is no wider than the widest needs
// (beyond the kerning the judgement leaves out and a few pixels); without entries the list
// does not scroll sideways.
void CheckWholeLines(QListView* list) {
  QCoreApplication::processEvents();  // the view lays out after the event loop ran
  const int rows = list->model()->rowCount();
  for (int row = 0; row < rows; ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    QVERIFY2(list->visualRect(index).width() >= NeededWidth(list, row),
             qPrintable(index.data().toString()));
  }
  const int widest = WidestNeeded(list);
  if (widest <= list->viewport()->width()) {
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
  } else {
    QVERIFY(Extent(list) >= widest);
    QVERIFY2(Extent(list) <= widest * 1.03 + 4,
             qPrintable(u"extent %1, widest %2"_s.arg(Extent(list)).arg(widest)));
  }
}

}  // namespace

class ListViewTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void wholeLines_data();
  void wholeLines();
  void extentFollowsSingleChanges();
  void extentAfterRemovalCountsWideCharacters();
  void extentFollowsImportAndKill();
  void extentFollowsReplacedTexts();
  void sameTitlesDifferAtTheirEnds();
};

void ListViewTest::wholeLines_data() {
  QTest::addColumn<std::vector<Link>>("links");
  QTest::newRow("short") << std::vector<Link>{{"Alpha", "http://a.example/"}};
  QTest::newRow("long ASCII") << std::vector<Link>{{LongTitle("Wide", 40), "http://wide.example/"},
                                                   {LongTitle("ill", 40), "http://narrow.example/"},
                                                   {"Short", "http://short.example/"}};
  QTest::newRow("UTF-8 and Windows-1252")
      << std::vector<Link>{{LongTitle("Gr\xC3\xBC\xC3\x9F"
                                      "e \xE6\xBC\xA2\xE5\xAD\x97",
                                      20),
                            "http://utf8.example/"},
                           {LongTitle("K\xF6ln \x80 \x97", 25), "http://cp1252.example/"}};
  QTest::newRow("controls and no separator")
      << std::vector<Link>{{LongTitle("tab\there", 20), "http://controls.example/"}};
}

void ListViewTest::wholeLines() {
  QFETCH(std::vector<Link>, links);
  QListView* list = m_form->ListBox1;
  QCOMPARE(list->textElideMode(), Qt::ElideNone);
  QVERIFY(list->uniformItemSizes());
  apptest::AddLinks(*m_form, links);
  m_form->LinkList().AddEntry(std::string(250, 'M'));  // a title cut inside its separator
  CheckWholeLines(list);
  // The same entries through an import, which reaches the view as one reset.
  m_form->LinkList().DeleteEntries(0, m_form->LinkList().EntryCount());
  m_form->Import(
      apptest::WriteFile(*m_dir, u"links.htm"_s, apptest::LinksPage(links)).toStdString());
  CheckWholeLines(list);
}

// Growing with a wider entry, shrinking when the widest goes, whichever end of the list it
// stands at, and no sideways scrolling once the list is empty.
void ListViewTest::extentFollowsSingleChanges() {
  QListView* list = m_form->ListBox1;
  auto& links = m_form->LinkList();
  apptest::AddLinks(*m_form, {{LongTitle("middle", 30), "http://m.example/"}});
  CheckWholeLines(list);
  const int middle = Extent(list);
  apptest::AddLinks(*m_form, {{"A " + LongTitle("widest", 40), "http://a.example/"}});
  CheckWholeLines(list);
  QVERIFY(Extent(list) > middle);
  apptest::AddLinks(*m_form, {{"Z " + LongTitle("wider", 36), "http://z.example/"}});
  links.DeleteEntry(0);  // the widest
  CheckWholeLines(list);
  links.DeleteEntry(links.EntryCount() - 1);
  CheckWholeLines(list);
  QCOMPARE(Extent(list), middle);
  links.DeleteEntry(0);
  CheckWholeLines(list);
  QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
}

// After the widest goes, entries too short to be wider are not read again: that must hold for
// characters wider per byte than any in ASCII, such as the per mille sign, one byte in
// Windows-1252.
void ListViewTest::extentAfterRemovalCountsWideCharacters() {
  const std::string widest(200, 'W');
  apptest::AddLinks(*m_form, {{widest, "http://x.example/"},
                              {std::string(150, 'W'), "http://longer.example/"},
                              {std::string(120, '\x89'), "http://y.example/"}});
  CheckWholeLines(m_form->ListBox1);
  auto& links = m_form->LinkList();
  links.DeleteEntry(links.FindEntry(links::MakeEntry(widest, "http://x.example/")));
  QCOMPARE(links.EntryCount(), 2);
  CheckWholeLines(m_form->ListBox1);
}

// A batch of the numbered fixture with one wide entry among them: after the import the extent
// fits the wide one; after Kill of it and its neighbours, the widest of the rest.
void ListViewTest::extentFollowsImportAndKill() {
  std::vector<Link> links = apptest::NumberedLinks(1000, 4000);
  links.push_back({"entry 2500 " + LongTitle("wide", 36), "http://wide.example/"});
  links.push_back({"entry 3000 " + LongTitle("second", 20), "http://second.example/"});
  m_form->Import(
      apptest::WriteFile(*m_dir, u"many.htm"_s, apptest::LinksPage(links)).toStdString());
  QListView* list = m_form->ListBox1;
  CheckWholeLines(list);
  const int wide = Extent(list);
  const std::vector<std::string> entries = apptest::Entries(*m_form);
  const auto wideEntry = std::find_if(entries.begin(), entries.end(), [](const std::string& e) {
    return e.starts_with("entry 2500 wide");
  });
  QVERIFY(wideEntry != entries.end());
  const int row = static_cast<int>(wideEntry - entries.begin());
  QVERIFY(row > 0);
  apptest::SelectRows(list, {row - 1, row, row + 1});
  m_form->KillURLs();
  CheckWholeLines(list);
  QVERIFY(Extent(list) < wide);
  list->selectAll();
  m_form->KillURLs();
  CheckWholeLines(list);
  QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
}

// Saving a URL list shows the bare URLs, far narrower than the entries, while the file is
// written: replaced texts reach the extent too.
void ListViewTest::extentFollowsReplacedTexts() {
  apptest::AddLinks(*m_form, {{LongTitle("title", 40), "http://a.example/"},
                              {LongTitle("other", 30), "http://b.example/"}});
  QListView* list = m_form->ListBox1;
  CheckWholeLines(list);
  QVERIFY(list->horizontalScrollBar()->maximum() > 0);
  auto& links = m_form->LinkList();
  for (int i = 0; i < links.EntryCount(); ++i)
    links.ReplaceEntry(i, std::string(links::EntryURL(links.EntryAt(i))));
  CheckWholeLines(list);
  QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
  links.ReplaceEntry(0, links::MakeEntry(LongTitle("back", 40), "http://b.example/"));
  CheckWholeLines(list);
  QVERIFY(list->horizontalScrollBar()->maximum() > 0);
}

// Two links with one long title and hosts that differ only at the end: scrolled fully right,
// the two rows show different ends; scrolled left, they look the same.
void ListViewTest::sameTitlesDifferAtTheirEnds() {
  const std::string title = LongTitle("Same", 30);
  apptest::AddLinks(*m_form,
                    {{title, "http://same.example.com/"}, {title, "http://same.example.org/"}});
  QListView* list = m_form->ListBox1;
  CheckWholeLines(list);
  const auto rowImage = [list](int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    return list->viewport()
        ->grab(QRect(0, rect.y(), list->viewport()->width(), rect.height()))
        .toImage();
  };
  QCOMPARE(rowImage(0), rowImage(1));
  list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
  QVERIFY(rowImage(0) != rowImage(1));
}

QTEST_MAIN(ListViewTest)
#include "link_list_view_test.moc"
