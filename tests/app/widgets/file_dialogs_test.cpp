// The open and save dialogs look finished: they open centred over the main window at a size
// that shows every column of the detail view whole, and each file's size, type and date stand
// whole in their columns.
#include "app/widgets/file_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "app/main_window/Unit1.h"
#include "tests/app/app_fixture.h"

using namespace Qt::StringLiterals;

namespace {

QString DescribeColumn(const QHeaderView* header, int column, const QString& text) {
  return u"column %1 is %2 wide for '%3'"_s.arg(column).arg(header->sectionSize(column)).arg(text);
}

}  // namespace

class FileDialogTest : public apptest::FormTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void columnsShowWhole_data();
  void columnsShowWhole();

 private:
  void Inspect(QFileDialog& dialog, int files);

  app::FileDialogRunner m_previousRunner;
};

// Also run on Xvfb without a window manager, where no window becomes active: shown is enough.
void FileDialogTest::init() {
  m_seams = std::make_unique<apptest::Seams>();
  m_form = std::make_unique<TForm1>();
  m_dir = std::make_unique<QTemporaryDir>();
  m_form->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
  QFile big(m_dir->filePath(u"big page.htm"_s));
  QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(960 * 1024 + 512));
  apptest::WriteFile(*m_dir, u"small.HTML"_s, "<html></html>\r\n");
  apptest::WriteFile(*m_dir, u"notes.txt"_s, "plain\r\n");
  QVERIFY(QDir(m_dir->path()).mkdir(u"folder.htm"_s));
}

void FileDialogTest::cleanup() {
  app::SetFileDialogRunner(std::move(m_previousRunner));
  StopForm();
}

void FileDialogTest::columnsShowWhole_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("filter");  // chosen before looking, empty: the first
  QTest::addColumn<int>("files");       // listed under it
  QTest::newRow("open, HTML") << u"Button1"_s << QString() << 3;
  QTest::newRow("open, All Files") << u"Button1"_s << u"All Files (*)"_s << 4;
  QTest::newRow("save, HTML") << u"Button2"_s << QString() << 3;
  QTest::newRow("save, Text") << u"Button2"_s << u"Text (*.txt)"_s << 2;
}

void FileDialogTest::columnsShowWhole() {
  QFETCH(QString, button);
  QFETCH(QString, filter);
  QFETCH(int, files);
  bool looked = false;
  m_previousRunner = app::SetFileDialogRunner([&](QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(m_dir->path());
    if (!filter.isEmpty()) dialog.selectNameFilter(filter);
    dialog.show();
    Inspect(dialog, files);
    dialog.hide();
    looked = true;
    return false;
  });
  QTest::mouseClick(m_form->findChild<QPushButton*>(button), Qt::LeftButton);
  QVERIFY(looked);
}

// Looks at the shown dialog once it lists the folder's files.
void FileDialogTest::Inspect(QFileDialog& dialog, int files) {
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* details = dialog.findChild<QTreeView*>(u"treeView"_s);
  QVERIFY(details);
  const QModelIndex root = details->rootIndex();
  QAbstractItemModel* model = details->model();
  QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(root), files, 10000);
  QTest::qWait(50);  // the model fills in sizes and types after the names

  const QHeaderView* header = details->header();
  const QFontMetrics metrics(details->font());
  const int margins =
      2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
  for (int column = 1; column < header->count(); ++column) {
    const QString heading = model->headerData(column, Qt::Horizontal).toString();
    QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
             qPrintable(DescribeColumn(header, column, heading)));
    for (int row = 0; row < model->rowCount(root); ++row) {
      const QString text = model->index(row, column, root).data().toString();
      QVERIFY2(header->sectionSize(column) >= metrics.horizontalAdvance(text) + margins,
               qPrintable(DescribeColumn(header, column, text)));
    }
  }
  QVERIFY2(
      header->length() <= details->viewport()->width(),
      qPrintable(
          u"the columns take %1 of %2"_s.arg(header->length()).arg(details->viewport()->width())));
  QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
  const QPoint off = dialog.frameGeometry().center() - m_form->frameGeometry().center();
  QVERIFY2(off.manhattanLength() <= 2,
           qPrintable(
               u"the dialog's centre is %1, %2 off the main window's"_s.arg(off.x()).arg(off.y())));
}

QTEST_MAIN(FileDialogTest)
#include "file_dialogs_test.moc"
