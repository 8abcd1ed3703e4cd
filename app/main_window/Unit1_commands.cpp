// The main window's commands on the collected links: save, save as bookmarks, save the
// selected ones, open, delete, help, keys, quit and the information dialog.
#include <QFileDialog>
#include <QListView>
#include <chrono>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/Unit2.h"
#include "app/main_window/bookmarks_save.h"
#include "app/main_window/notice_area.h"
#include "app/main_window/selection_note.h"
#include "app/main_window/shell_launch.h"
#include "app/main_window/window_caption.h"
#include "app/widgets/file_dialogs.h"
#include "links/entry.h"
#include "links/entry_subset.h"
#include "links/link_page.h"
#include "links/list_change.h"
#include "links/product_info.h"
#include "links/short_date.h"
#include "links/url_list.h"

namespace {

// As long as the notice of an import that took nothing.
constexpr std::chrono::seconds NoOpenerNoticeLifetime(30);

std::vector<int> AllPositions(int count) {
  std::vector<int> positions(static_cast<std::size_t>(count));
  std::iota(positions.begin(), positions.end(), 0);
  return positions;
}

// What the user chose in a save dialog: the name as bytes, and the filter the dialog showed.
struct SaveChoice {
  std::string fileName;
  QString filter;
};

QStringList PageFilters() {
  return {QStringLiteral("HTML (*.HTML *.HTM)"), QStringLiteral("Text (*.txt)")};
}

// The save dialog of every Save command, with the filters of its forms; nothing when cancelled.
// Without a title the dialog keeps Qt's own ("Save As").
std::optional<SaveChoice> AskSave(QWidget* owner, const QStringList& filters,
                                  const QString& title = {}) {
  QFileDialog dialog(owner);
  if (!title.isEmpty()) dialog.setWindowTitle(title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  const auto path = app::RunFileDialog(dialog);
  if (!path) return std::nullopt;
  return SaveChoice{app::FileNameBytes(*path), dialog.selectedNameFilter()};
}

// The form follows the name alone, exactly as chosen: ".TXT" anywhere, in capitals.
bool IsUrlListName(const std::string& fileName) {
  return fileName.find(".TXT") != std::string::npos;
}

}  // namespace

void TForm1::SaveURLs() {
  m_notice->clear();
  const auto choice = AskSave(this, PageFilters());
  if (!choice) return;
  const std::string& fileName = choice->fileName;
  app::CaptionFlush flush(*m_caption);
  if (IsUrlListName(fileName)) {
    // Saving the URL list empties the list; the step that takes it back holds every entry.
    // Showing the bare URLs costs the entries their selection, which a failed save gives back
    // with the view's place, as taking the save back would.
    const app::LinkListModel::ViewPlace place = m_list->CurrentViewPlace();
    links::ListChange undo =
        links::RemovalChange(*m_list, AllPositions(m_list->EntryCount()), place.selected);
    try {
      links::WriteUrlList(*m_list, fileName, *m_caption);
    } catch (...) {
      m_list->RestoreViewPlace(place);
      throw;
    }
    RecordStep(std::move(undo), QStringLiteral("Save URL List"));
  } else {
    links::WriteLinkPage(*m_list, fileName, links::TodayShortDate());
  }
}

void TForm1::SaveBookmarks() {
  m_notice->clear();
  const auto choice = AskSave(this, {app::BookmarksFilter()});
  if (!choice) return;
  app::SaveBookmarksFile(*m_list, choice->fileName);
}

// The selected entries saved as Save or Save as Bookmarks saves the list: as bookmarks where the
// dialog showed their filter, else in the form the name chooses; the list and the caption stay
// as they are, also after a URL list.
void TForm1::SaveSelected() {
  const std::vector<int> selected = m_list->SelectedPositions();
  if (selected.empty()) {
    m_note->Show(QStringLiteral("No entry is selected."));
    return;
  }
  const auto choice =
      AskSave(this, PageFilters() << app::BookmarksFilter(), QStringLiteral("Save Selected As"));
  if (!choice) return;
  const std::string& fileName = choice->fileName;
  links::MemoryLinkList part = links::EntrySubset(*m_list, selected);
  if (choice->filter == app::BookmarksFilter()) {
    app::SaveBookmarksFile(part, fileName);
  } else if (IsUrlListName(fileName)) {
    links::LatestCaption partCaption;
    links::WriteUrlList(part, fileName, partCaption);
  } else {
    links::WriteLinkPage(part, fileName, links::TodayShortDate());
  }
}

void TForm1::LaunchURL() {
  const auto runs = m_list->SelectedRuns();
  if (runs.empty()) return;
  LaunchDefaultApplication(std::string(links::EntryURL(*m_list, runs.front().first)));
}

void TForm1::LaunchCurrentURL() {
  const QModelIndex current = ListBox1->currentIndex();
  if (!current.isValid()) return;
  LaunchDefaultApplication(std::string(links::EntryURL(*m_list, current.row())));
}

void TForm1::KillURLs() {
  m_notice->clear();
  // Every entry Kill deletes is selected.
  const std::vector<int> selected = m_list->SelectedPositions();
  links::ListChange undo = links::RemovalChange(*m_list, selected, selected);
  m_list->DeleteEntriesAt(selected);
  RecordStep(std::move(undo), QStringLiteral("Kill"));
  m_caption->SetCaption(links::CountCaption(m_list->EntryCount()));
  m_caption->Flush();
}

void TForm1::Keys(const QString& typed) {
  // Kill's button is off while pages are read; its key is too.
  if (typed == u"d") {
    if (!ReadingPages()) KillURLs();
  } else if (typed == u"h") {
    Help();
  }
}

void TForm1::Help() { LaunchDefaultApplication(std::string(links::product::HomePageURL)); }

void TForm1::Beenden() { close(); }

void TForm1::About() {
  auto* dialog = new TBtnRightDlg(this);
  connect(dialog, &TBtnRightDlg::OpenerMissing, this, &TForm1::NoticeNoOpener);
  dialog->ShowCentred();
}

void TForm1::LaunchDefaultApplication(const std::string& target) {
  if (app::LaunchDefaultApplication(target) == app::Handoff::NoOpener) NoticeNoOpener();
}

// Once a run: a user told that the desktop's opener is missing knows why every further link
// stays closed, and a notice at each double-click would only cover the selection's count.
void TForm1::NoticeNoOpener() {
  if (std::exchange(m_toldNoOpener, true)) return;
  m_notice->Post(QStringLiteral("Links cannot be opened: xdg-open is missing (xdg-utils)."),
                 nullptr, NoOpenerNoticeLifetime);
}
