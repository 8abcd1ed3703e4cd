/*
 * Builds a small dialog of two labels and two buttons at fixed places and shows it centred on its
 * screen. The constructor makes the child widgets and connects the buttons, so the other methods
 * can count on them. A click on ContactBtn builds a mail link and hands it to the desktop; when
 * that reports NoOpener, the dialog emits OpenerMissing and leaves telling the user to the
 * listener.
 */
#include "app/main_window/Unit2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "app/main_window/shell_launch.h"
#include "app/widgets/controls.h"
#include "app/widgets/design_scale.h"
#include "app/widgets/error_guard.h"
#include "links/product_info.h"

namespace {

// The dialog's design pixels assume a font this many pixels high.
constexpr int DesignTextHeight = 13;

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// No layout manages the labels, so adjustSize gives each the room its text needs.
QLabel* MakeLabel(const QString& name, std::string_view text, QPoint position, QWidget* parent) {
  auto* label = new QLabel(FromView(text), parent);
  label->setObjectName(name);
  label->move(position);
  label->adjustSize();
  return label;
}

}  // namespace

TBtnRightDlg::TBtnRightDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("BtnRightDlg"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setWindowTitle(QStringLiteral("Dialog"));
  // Bold comes first: the scale is built from this font, and the children made below inherit it.
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  const app::DesignScale scale(bold, DesignTextHeight);
  setFixedSize(scale.size(388, 50));

  using namespace links::product;
  Label1 = MakeLabel(QStringLiteral("Label1"), AuthorNotice, {scale(8), scale(8)}, this);
  Label2 = MakeLabel(QStringLiteral("Label2"), ContactAddress, {scale(8), scale(32)}, this);
  OKBtn = app::MakeButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), scale.Rect(300, 8, 77, 25),
                          this);
  OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, OKBtn));
  ContactBtn = app::MakeButton(QStringLiteral("ContactBtn"), QStringLiteral("Contact Me"),
                               scale.Rect(206, 9, 91, 24), this);
  setTabOrder(OKBtn, ContactBtn);
  ContactBtn->setFocus();

  app::ConnectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  app::ConnectGuarded(ContactBtn, &QPushButton::clicked, this, [this] { Contact(); });
}

void TBtnRightDlg::ShowCentred() {
  // Centred as a whole, frame included, as far as the window system tells the frame.
  winId();
  // windowHandle() is null until the native window exists, which the winId() call forces.
  const QMargins frame = windowHandle()->frameMargins();
  const QSize outer = size().grownBy(frame);
  const QRect screenArea = screen()->geometry();
  // On a screen 1920 wide an outer width of 400 gives an offset of 760; a dialog wider than the
  // screen starts at its left edge, not beyond it.
  move(screenArea.x() + std::max(0, (screenArea.width() - outer.width()) / 2),
       screenArea.y() + std::max(0, (screenArea.height() - outer.height()) / 2));
  show();
  raise();
  activateWindow();
}

void TBtnRightDlg::OKBtnClick() { close(); }

void TBtnRightDlg::Contact() {
  std::string target = "mailto:";
  target.append(links::product::ContactAddress).append("?subject=Linkfang");
  LaunchDefaultApplication(target);
}

// The app:: prefix picks the free function over this method of the same name.
void TBtnRightDlg::LaunchDefaultApplication(const std::string& target) {
  if (app::LaunchDefaultApplication(target) == app::Handoff::NoOpener) emit OpenerMissing();
}

// The dialog has no cancel button, so Esc closes nothing.
void TBtnRightDlg::keyPressEvent(QKeyEvent* event) {
  // QDialog answers Esc by rejecting, which hides the dialog, so the key stops here before the
  // base class sees it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
