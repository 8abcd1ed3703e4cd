// The import report window behind File > "Import report ...".
#include "app/Unit1.h"
#include "app/report_window.h"

void TForm1::ShowImportReport() {
  if (m_report == nullptr) m_report = new app::ReportWindow(m_log, this);
  m_report->showInFront();
}
