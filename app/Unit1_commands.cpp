// The main window's commands on the collected links: save, open, delete, help, keys, quit
// and the information dialog.
#include <QFileDialog>
#include <QListView>

#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/file_dialogs.h"
#include "app/link_list_model.h"
#include "app/notice_area.h"
#include "app/shell_launch.h"
#include "app/window_caption.h"
#include "links/entry.h"
#include "links/link_page.h"
#include "links/product_info.h"
#include "links/short_date.h"
#include "links/url_list.h"

// The dialog runs through app::RunFileDialog, and a cancelled one leaves the list and files
// untouched, though the notice is already gone by then.
void TForm1::SaveURLs() {
  m_notice->clear();
  QFileDialog dialog(this);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // An existing file can be chosen without the dialog asking first.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("HTML (*.HTML *.HTM)"), QStringLiteral("Text (*.txt)")});
  const auto path = app::RunFileDialog(dialog);
  if (!path) return;

  // The form follows the name alone, exactly as chosen: ".TXT" anywhere, in capitals.
  const std::string fileName = app::FileNameBytes(*path);
  app::CaptionFlush flush(*m_caption);
  // The chosen name filter plays no part: "links.TXT" gets the plain URL list, while "links.txt"
  // does not match and gets the link page.
  if (fileName.find(".TXT") != std::string::npos)
    links::WriteUrlList(*m_list, fileName, *m_caption);
  else
    links::WriteLinkPage(*m_list, fileName, links::TodayShortDate());
}

// Opens one link however many entries are selected: the first entry of the first selected run.
// With nothing selected it does nothing.
void TForm1::LaunchURL() {
  const auto runs = m_list->SelectedRuns();
  if (runs.empty()) return;
  LaunchDefaultApplication(std::string(links::EntryURL(m_list->EntryAt(runs.front().first))));
}

// Goes by the current entry, not the selection; the index is invalid when the list has no current
// entry.
void TForm1::LaunchCurrentURL() {
  const QModelIndex current = ListBox1->currentIndex();
  if (!current.isValid()) return;
  LaunchDefaultApplication(std::string(links::EntryURL(m_list->EntryAt(current.row()))));
}

void TForm1::KillURLs() {
  m_notice->clear();
  m_list->DeleteSelected();
  // Counted after the deletion, so the caption gives what is left.
  m_caption->SetCaption(links::CountCaption(m_list->EntryCount()));
  m_caption->flush();
}

// The text must match exactly, so "D" or "dd" does nothing.
void TForm1::Keys(const QString& typed) {
  if (typed == u"d")
    KillURLs();
  else if (typed == u"h")
    Help();
}

void TForm1::Help() { LaunchDefaultApplication(std::string(links::product::HomePageURL)); }

void TForm1::Beenden() { close(); }

void TForm1::About() {
  auto* dialog = new TBtnRightDlg(this);
  dialog->showCentred();
}

void TForm1::LaunchDefaultApplication(const std::string& target) {
  // The app:: prefix is needed: without it the name would find this method and call itself without
  // end.
  app::LaunchDefaultApplication(target);
}
