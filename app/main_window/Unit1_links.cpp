// The Links menu: checking the entries' addresses, acting on what the checks found, and the
// results window. The checking itself lives in link_check.h.
#include <QAction>
#include <QListView>
#include <algorithm>

#include "app/link_check/check_results.h"
#include "app/link_check/final_address.h"
#include "app/link_check/link_check.h"
#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/notice_area.h"
#include "app/main_window/selection_note.h"
#include "app/main_window/window_caption.h"
#include "links/captions.h"
#include "links/change_recorder.h"

// What each item can do now: asked as the menu opens, and when a check starts or ends.
void TForm1::UpdateLinksActions() {
  const bool running = m_check->Running();
  checkLinks1->setEnabled(!running);
  cancelCheck1->setEnabled(running);
  const bool checked = !m_check->Results().empty();
  selectBroken1->setEnabled(checked);
  selectMoved1->setEnabled(checked);
  // Off, as every command that changes the list, while pages are read as HTML.
  replaceFinal1->setEnabled(
      checked && !ReadingPages() &&
      !app::ReplaceableMoves(*m_list, m_list->SelectedPositions(), m_check->Results()).empty());
}

void TForm1::CheckLinks() {
  if (m_list->EntryCount() == 0) {
    m_note->Show(QStringLiteral("The list holds no entry to check."));
    return;
  }
  m_check->Start(app::AddressesToCheck(*m_list, m_list->SelectedPositions()));
}

void TForm1::CancelCheck() { m_check->Cancel(); }

void TForm1::SelectBroken() {
  SelectEntries(app::BrokenEntries(*m_list, m_check->Results()),
                QStringLiteral("No entry was found broken."));
}

void TForm1::SelectMoved() {
  SelectEntries(app::MovedEntries(*m_list, m_check->Results()),
                QStringLiteral("No entry was found moved."));
}

void TForm1::SelectEntries(const std::vector<int>& positions, const QString& none) {
  m_list->SelectPositions(positions, true);
  if (positions.empty()) {
    m_note->Show(none);
    return;
  }
  ListBox1->scrollTo(m_list->index(positions.front()));
}

// One step for Undo, as any command that changes the list; the entries that took the new
// addresses are selected after it.
void TForm1::ReplaceWithFinalAddress() {
  const std::vector<app::FinalAddress> moves =
      app::ReplaceableMoves(*m_list, m_list->SelectedPositions(), m_check->Results());
  if (moves.empty()) {
    m_note->Show(QStringLiteral("No selected entry moved to a page of its own host."));
    return;
  }
  m_notice->clear();
  std::vector<std::string> replaced;
  RecordCommand(
      [&](links::ChangeRecorder& recorder) {
        const app::LinkListModel::Batch batch(*m_list);
        replaced = app::ReplaceEntries(recorder, moves);
      },
      QStringLiteral("Replace with Final Address"));
  std::vector<int> positions;
  for (const std::string& entry : replaced) positions.push_back(m_list->FindEntry(entry));
  std::sort(positions.begin(), positions.end());
  m_list->SelectPositions(positions, true);
  m_caption->SetCaption(links::CountCaption(m_list->EntryCount()));
  m_caption->Flush();
}

void TForm1::ShowCheckResults() { m_check->ShowResults(); }
