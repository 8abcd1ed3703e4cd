// While pages are read as HTML (page_reader.h): in the main window's free space below Kill,
// over the notice, which page is read, how far the parser has come, and a Cancel button that
// Esc presses too. Hidden between readings.
#pragma once

#include <QFrame>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace app {

class PageReadArea : public QFrame {
  Q_OBJECT

 public:
  // geometry: where it stands in parent, which it never resizes.
  PageReadArea(const QRect& geometry, QWidget* parent);

  // Shows the area for a new reading, its bar empty and Cancel ready.
  void begin();
  // The page read now (the file-th of files), and its bytes read so far of bytes.
  void ShowProgress(const std::string& path, int file, int files, qint64 bytesRead, qint64 bytes);
  // Hides the area once the reading has ended.
  void end();

  QLabel* readText;
  QProgressBar* readProgress;
  QPushButton* cancelRead;

 signals:
  // Cancel was pressed, or Esc; once a reading.
  void CancelRequested();
};

}  // namespace app
