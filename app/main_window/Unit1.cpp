#include "app/main_window/Unit1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>

#include "app/link_check/link_check.h"
#include "app/link_list/link_list_model.h"
#include "app/link_list/link_list_view.h"
#include "app/main_window/app_icon.h"
#include "app/main_window/notice_area.h"
#include "app/main_window/page_read_area.h"
#include "app/main_window/page_reader.h"
#include "app/main_window/window_caption.h"
#include "app/report_window/report_builder.h"
#include "app/report_window/report_window.h"
#include "app/widgets/controls.h"
#include "app/widgets/design_scale.h"
#include "app/widgets/error_guard.h"

namespace {

// The layout's design pixels assume a font this many pixels high.
constexpr int DesignTextHeight = 16;

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      m_list(new app::LinkListModel(this)),
      m_caption(new app::WindowCaption(*this)),
      m_builder(new app::ReportBuilder(this)),
      m_reader(new app::PageReader(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("Linkfang"));
  setWindowIcon(app::AppIcon());
  CreateControls();
  CreateMenu();
  CreateEditMenu();
  WireCommands();
  WireEditCommands();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The window opens where it always has, its frame's top left corner at 199, 101 (move()
  // places a window by its frame), rather than where the window manager would put it.
  move(199, 101);
  Button1->setFocus();
  FormCreate();
  // The minimized program keeps its name while the caption shows a count. Qt hands the icon
  // text to the window system only once the native window exists.
  winId();
  setWindowIconText(QStringLiteral("Linkfang"));
}

// The report window and the builder read the log, so they go before the log does (children
// would go only after the members); the window uses the builder, so it goes first. A reading
// still running is cancelled and its thread waited for before anything else goes.
TForm1::~TForm1() {
  delete m_reader;
  delete m_check;
  delete m_report;
  delete m_builder;
}

void TForm1::CreateControls() {
  const app::DesignScale scale(font(), DesignTextHeight);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(scale.size(500, 250));
  setCentralWidget(client);

  Button1 = app::MakeButton(QStringLiteral("Button1"), QStringLiteral("Import"),
                            scale.Rect(0, 8, 121, 25), client);
  ListBox1 = new app::LinkListView(client);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(scale.Rect(128, 0, 369, 250));
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox1->setModel(m_list);
  m_list->SetView(ListBox1);
  Button2 = app::MakeButton(QStringLiteral("Button2"), QStringLiteral("Save"),
                            scale.Rect(0, 39, 121, 26), client);
  Button3 = app::MakeButton(QStringLiteral("Button3"), QStringLiteral("Quit"),
                            scale.Rect(1, 223, 120, 26), client);
  Button4 = app::MakeButton(QStringLiteral("Button4"), QStringLiteral("Kill"),
                            scale.Rect(0, 72, 121, 25), client);
  // The free space between Kill and Quit.
  m_notice = new app::NoticeArea(scale.Rect(0, 105, 121, 110), client);
  m_readArea = new app::PageReadArea(m_notice->geometry(), client);

  // Return and Enter press the focused button, as Space does. Qt leaves that to buttons in a
  // dialog; an auto-default button takes the keys anywhere and shows the focus as the dialog's
  // buttons do.
  for (QPushButton* button : {Button1, Button2, Button3, Button4}) button->setAutoDefault(true);

  setTabOrder(Button1, ListBox1);
  setTabOrder(ListBox1, Button2);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, Button4);
}

void TForm1::CreateMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  const auto addMenu = [this](const QString& name, const QString& caption) {
    QMenu* menu = MainMenu1->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
  };
  using app::AddMenuItem;
  Datei1 = addMenu(QStringLiteral("Datei1"), QStringLiteral("File"));
  Sichernunter1 =
      AddMenuItem(Datei1, QStringLiteral("Sichernunter1"), QStringLiteral("Save as ..."));
  saveBookmarks1 = AddMenuItem(Datei1, QStringLiteral("saveBookmarks1"),
                               QStringLiteral("Save as Bookmarks ..."));
  // No shortcut: Ctrl+Shift+S is Save As everywhere else, and every other free-looking
  // combination is some desktop program's own.
  saveSelected1 =
      AddMenuItem(Datei1, QStringLiteral("saveSelected1"), QStringLiteral("Save selected as ..."));
  importieren1 = AddMenuItem(Datei1, QStringLiteral("importieren1"), QStringLiteral("Import ..."));
  importHtml1 =
      AddMenuItem(Datei1, QStringLiteral("importHtml1"), QStringLiteral("Import as HTML ..."));
  dropAsHtml1 = AddMenuItem(Datei1, QStringLiteral("dropAsHtml1"), QStringLiteral("Drop as HTML"));
  dropAsHtml1->setCheckable(true);
  importReport1 =
      AddMenuItem(Datei1, QStringLiteral("importReport1"), QStringLiteral("Import report ..."),
                  QKeySequence(Qt::CTRL | Qt::Key_R));
  showReport1 = new QAction(QStringLiteral("Show report"), this);
  showReport1->setObjectName(QStringLiteral("showReport1"));
  showReport1->setToolTip(QStringLiteral("The import report (") +
                          importReport1->shortcut().toString(QKeySequence::NativeText) + u')');
  Beenden1 = AddMenuItem(Datei1, QStringLiteral("Beenden1"), QStringLiteral("Quit"));
  // Edit comes in before it (Unit1_edit.cpp).
  links1 = addMenu(QStringLiteral("links1"), QStringLiteral("Links"));
  checkLinks1 = AddMenuItem(links1, QStringLiteral("checkLinks1"), QStringLiteral("Check Links"));
  cancelCheck1 = AddMenuItem(links1, QStringLiteral("cancelCheck1"), QStringLiteral("Cancel Check"),
                             QKeySequence(Qt::Key_Escape));
  links1->addSeparator();
  selectBroken1 =
      AddMenuItem(links1, QStringLiteral("selectBroken1"), QStringLiteral("Select Broken"));
  selectMoved1 =
      AddMenuItem(links1, QStringLiteral("selectMoved1"), QStringLiteral("Select Moved"));
  replaceFinal1 = AddMenuItem(links1, QStringLiteral("replaceFinal1"),
                              QStringLiteral("Replace with Final Address"));
  links1->addSeparator();
  checkResults1 =
      AddMenuItem(links1, QStringLiteral("checkResults1"), QStringLiteral("Check Results"));
  Hilfe1 = addMenu(QStringLiteral("Hilfe1"), QStringLiteral("Help"));
  Help1 = AddMenuItem(Hilfe1, QStringLiteral("Help1"), QStringLiteral("Help"));
  Info1 = AddMenuItem(Hilfe1, QStringLiteral("Info1"), QStringLiteral("Info"));
}

void TForm1::WireCommands() {
  using app::ConnectGuarded;
  // The notice after an Import waits for the reports of its files.
  const auto noticeIfWaiting = [this] {
    if (!m_noticeFiles.empty()) PostTakenNothing();
  };
  connect(m_builder, &app::ReportBuilder::Built, this, noticeIfWaiting);
  connect(m_builder, &app::ReportBuilder::Failed, this, noticeIfWaiting);
  ConnectGuarded(Button1, &QPushButton::clicked, this, [this] { ImportURLs(); });
  ConnectGuarded(importieren1, &QAction::triggered, this, [this] { ImportURLs(); });
  ConnectGuarded(importHtml1, &QAction::triggered, this, [this] { ImportHtmlURLs(); });
  ConnectGuarded(Button2, &QPushButton::clicked, this, [this] { SaveURLs(); });
  ConnectGuarded(Sichernunter1, &QAction::triggered, this, [this] { SaveURLs(); });
  ConnectGuarded(saveBookmarks1, &QAction::triggered, this, [this] { SaveBookmarks(); });
  ConnectGuarded(saveSelected1, &QAction::triggered, this, [this] { SaveSelected(); });
  ConnectGuarded(Button3, &QPushButton::clicked, this, [this] { Beenden(); });
  ConnectGuarded(Beenden1, &QAction::triggered, this, [this] { Beenden(); });
  ConnectGuarded(Button4, &QPushButton::clicked, this, [this] { KillURLs(); });
  ConnectGuarded(Help1, &QAction::triggered, this, [this] { Help(); });
  ConnectGuarded(Info1, &QAction::triggered, this, [this] { About(); });
  ConnectGuarded(importReport1, &QAction::triggered, this, [this] { ShowImportReport(); });
  ConnectGuarded(showReport1, &QAction::triggered, this,
                 [this] { ShowImportReport(m_noticeFile); });
  ConnectGuarded(ListBox1, &QListView::doubleClicked, this, [this] { LaunchURL(); });
  m_check = new app::LinkCheck(*m_list, *ListBox1, *MainMenu1, *cancelCheck1, *this);
  connect(m_check, &app::LinkCheck::RunningChanged, this, [this] { UpdateLinksActions(); });
  connect(links1, &QMenu::aboutToShow, this, [this] { UpdateLinksActions(); });
  ConnectGuarded(checkLinks1, &QAction::triggered, this, [this] { CheckLinks(); });
  ConnectGuarded(cancelCheck1, &QAction::triggered, this, [this] { CancelCheck(); });
  ConnectGuarded(selectBroken1, &QAction::triggered, this, [this] { SelectBroken(); });
  ConnectGuarded(selectMoved1, &QAction::triggered, this, [this] { SelectMoved(); });
  ConnectGuarded(replaceFinal1, &QAction::triggered, this, [this] { ReplaceWithFinalAddress(); });
  ConnectGuarded(checkResults1, &QAction::triggered, this, [this] { ShowCheckResults(); });
  UpdateLinksActions();
  ListBox1->installEventFilter(this);
  WireReading();
}

// The letters act on the list, and on the window itself while no control has the focus;
// the key then goes on to the list's own letter search. Return and Enter open the current
// entry; the list's own activation is left unconnected, since some styles activate on a single
// click.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (opens && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      app::Guarded([this] { LaunchCurrentURL(); });
    } else {
      const QString typed = key->text();
      app::Guarded([&] { Keys(typed); });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Keys a focused control ignores come here too; only the window's own count.
  const QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr || focused == this) {
    const QString typed = event->text();
    app::Guarded([&] { Keys(typed); });
  }
  QMainWindow::keyPressEvent(event);
}
