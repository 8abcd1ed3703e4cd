// The main window Form1: four buttons, the link list ListBox1 and the menu bar. Every button,
// menu item, drop, double-click and key press runs its command inside the error guard.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <string>

class QAction;
class QListView;
class QMenu;
class QMenuBar;
class QPushButton;

namespace app {
class LinkListModel;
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

  // Commands. Each may throw; the wiring runs them inside the error guard.
  void FormCreate();
  void ImportURLs();
  void ImportDroppedFiles(const QList<QUrl>& urls);
  void Import(const std::string& fileName);
  void SaveURLs();
  void LaunchURL();
  void KillURLs();
  void Keys(const QString& typed);
  void Help();
  void Beenden();
  void About();
  void LaunchDefaultApplication(const std::string& target);

  QPushButton* Button1;
  QListView* ListBox1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QMenuBar* MainMenu1;
  QMenu* Datei1;
  QAction* Sichernunter1;
  QAction* importieren1;
  QAction* Beenden1;
  QMenu* Hilfe1;
  QAction* Help1;
  QAction* Info1;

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

  app::LinkListModel* m_list;
  app::WindowCaption* m_caption;
};
