// The information dialog: who made the program and how to reach them. Non-modal; the main
// window owns every one that Info creates, and OK only hides it.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

class TBtnRightDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TBtnRightDlg(QWidget* owner);

  // Centres the dialog on its screen, shows it in front and active, focus on ContactBtn.
  void ShowCentred();

  void OKBtnClick();
  void Contact();
  void LaunchDefaultApplication(const std::string& target);

  QLabel* Label1;
  QLabel* Label2;
  QPushButton* OKBtn;
  QPushButton* ContactBtn;

 signals:
  // The hand-off found no opener: the main window's notice says so.
  void OpenerMissing();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
