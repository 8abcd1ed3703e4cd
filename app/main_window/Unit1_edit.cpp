// The Edit menu: undo and redo of the commands that change the list, and the commands that
// select entries. Its items are also ListBox1's context menu, below the entry's own
// (entry_actions.h).
#include <QAction>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <iterator>

#include "app/link_list/link_list_model.h"
#include "app/main_window/Unit1.h"
#include "app/main_window/entry_actions.h"
#include "app/main_window/notice_area.h"
#include "app/main_window/select_matching_bar.h"
#include "app/main_window/selection_note.h"
#include "app/main_window/window_caption.h"
#include "app/widgets/controls.h"
#include "app/widgets/entry_text.h"
#include "app/widgets/error_guard.h"
#include "links/captions.h"
#include "links/change_recorder.h"
#include "links/list_selection.h"

namespace {

// The text as bytes the way the list may hold it: UTF-8, and Windows-1252 as well where the
// two differ, since the list shows text that is not UTF-8 as Windows-1252.
std::vector<std::string> TypedBytes(const QString& text) {
  std::vector<std::string> forms{text.toUtf8().toStdString()};
  if (const auto cp1252 = app::Cp1252Bytes(text); cp1252 && *cp1252 != forms.front())
    forms.push_back(*cp1252);
  return forms;
}

}  // namespace

void TForm1::CreateEditMenu() {
  using app::AddMenuItem;
  // Between File and Links.
  edit1 = new QMenu(QStringLiteral("Edit"), MainMenu1);
  edit1->setObjectName(QStringLiteral("edit1"));
  edit1->menuAction()->setObjectName(QStringLiteral("edit1"));
  MainMenu1->insertMenu(links1->menuAction(), edit1);
  undo1 = AddMenuItem(edit1, QStringLiteral("undo1"), QStringLiteral("Undo"), QKeySequence::Undo);
  redo1 = AddMenuItem(edit1, QStringLiteral("redo1"), QStringLiteral("Redo"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  edit1->addSeparator();
  selectAll1 = AddMenuItem(edit1, QStringLiteral("selectAll1"), QStringLiteral("Select All"),
                           QKeySequence::SelectAll);
  selectMatching1 = AddMenuItem(edit1, QStringLiteral("selectMatching1"),
                                QStringLiteral("Select Matching ..."), QKeySequence::Find);
  selectRepeated1 = AddMenuItem(edit1, QStringLiteral("selectRepeated1"),
                                QStringLiteral("Select Repeated Addresses"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  m_entryActions =
      new app::EntryActions(*ListBox1, *m_list, *edit1, [this] { return !ReadingPages(); });
}

void TForm1::WireEditCommands() {
  using app::ConnectGuarded;
  ConnectGuarded(undo1, &QAction::triggered, this, [this] { Undo(); });
  ConnectGuarded(redo1, &QAction::triggered, this, [this] { Redo(); });
  ConnectGuarded(selectAll1, &QAction::triggered, this, [this] { SelectAll(); });
  ConnectGuarded(selectMatching1, &QAction::triggered, this, [this] { SelectMatching(); });
  ConnectGuarded(selectRepeated1, &QAction::triggered, this, [this] { SelectRepeatedAddresses(); });
  ConnectGuarded(m_entryActions->openEntry1, &QAction::triggered, this,
                 [this] { LaunchCurrentURL(); });
  // As "d": off while pages are read.
  ConnectGuarded(m_entryActions->killEntries1, &QAction::triggered, this, [this] {
    if (!ReadingPages()) KillURLs();
  });
  m_note = new app::SelectionNote(*ListBox1, *m_list, *m_notice);
  // Save selected follows the selection; entries that leave take theirs without a signal.
  const auto selectionChanged = [this] {
    saveSelected1->setEnabled(!m_list->SelectedRuns().empty());
  };
  connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          selectionChanged);
  connect(m_list, &QAbstractItemModel::rowsRemoved, this, selectionChanged);
  connect(m_list, &QAbstractItemModel::modelReset, this, selectionChanged);
  selectionChanged();
  UpdateEditActions();
}

// Each named after the command it would take ("Undo Kill", "Redo Import"), in the menu and its
// tooltip, as desktop programs name them; plain where there is none.
void TForm1::UpdateEditActions() {
  const auto name = [](QAction* item, const QString& verb, const std::string& command) {
    const QString text = command.empty() ? verb : verb + u' ' + QString::fromStdString(command);
    item->setText(text);
    item->setToolTip(text);
  };
  name(undo1, QStringLiteral("Undo"), m_history.UndoCommand());
  name(redo1, QStringLiteral("Redo"), m_history.RedoCommand());
  undo1->setEnabled(m_history.CanUndo() && !ReadingPages());
  redo1->setEnabled(m_history.CanRedo() && !ReadingPages());
}

void TForm1::RecordCommand(const std::function<void(links::ChangeRecorder&)>& body,
                           const QString& name) {
  links::ChangeRecorder recorder(*m_list);
  try {
    body(recorder);
  } catch (...) {
    RecordStep(recorder.Take(), name);
    throw;
  }
  RecordStep(recorder.Take(), name);
}

void TForm1::RecordStep(std::optional<links::ListChange> undo, const QString& name) {
  m_history.Record(std::move(undo), *m_list, name.toStdString());
  m_undone.Recorded(m_history, m_recording);
  UpdateEditActions();
}

void TForm1::Undo() {
  TakeStep([this](links::LinkList& list) {
    auto selected = m_history.Undo(list);
    m_undone.Undone(m_history);
    return selected;
  });
  ImportsChanged();
}

void TForm1::Redo() {
  TakeStep([this](links::LinkList& list) {
    auto selected = m_history.Redo(list);
    m_undone.Redone(m_history);
    return selected;
  });
  ImportsChanged();
}

// Entries that stay keep their selection; those that come back come with the one they left
// with, so that taking back a Kill gives back the selection it deleted.
void TForm1::TakeStep(
    const std::function<std::optional<std::vector<int>>(links::LinkList&)>& step) {
  m_notice->clear();
  std::optional<std::vector<int>> selected;
  try {
    const app::LinkListModel::Batch batch(*m_list);
    selected = step(*m_list);
  } catch (...) {
    UpdateEditActions();
    throw;
  }
  UpdateEditActions();
  if (!selected) {
    m_note->Show(QStringLiteral("The list was changed past the history: nothing to undo."));
    return;
  }
  m_list->SelectPositions(*selected, false);
  m_caption->SetCaption(links::CountCaption(m_list->EntryCount()));
  m_caption->Flush();
}

void TForm1::SelectAll() { ListBox1->selectAll(); }

void TForm1::SelectMatching() {
  if (m_matching == nullptr) {
    m_matching = new app::SelectMatchingBar(ListBox1->parentWidget());
    connect(m_matching, &app::SelectMatchingBar::TextEdited, this,
            [this](const QString& text) { app::Guarded([&] { SelectMatchingText(text); }); });
    // Return or Esc: the keys go back to the list, the selection stays, and the list's keys
    // start from the first entry it holds.
    connect(m_matching, &app::SelectMatchingBar::Closed, this, [this] {
      ListBox1->setFocus();
      const std::vector<links::EntryRun> runs = m_list->SelectedRuns();
      if (!runs.empty())
        ListBox1->selectionModel()->setCurrentIndex(m_list->index(runs.front().first),
                                                    QItemSelectionModel::NoUpdate);
    });
  }
  m_matching->ShowUnder(*ListBox1);
}

void TForm1::SelectMatchingText(const QString& text) {
  std::vector<int> matching;
  for (const std::string& bytes : TypedBytes(text)) {
    const std::vector<int> more = links::MatchingEntries(*m_list, bytes);
    std::vector<int> both;
    std::set_union(matching.begin(), matching.end(), more.begin(), more.end(),
                   std::back_inserter(both));
    matching.swap(both);
  }
  m_list->SelectPositions(matching, true);
  if (!matching.empty()) ListBox1->scrollTo(m_list->index(matching.front()));
  m_matching->SetCount(static_cast<int>(matching.size()));
}

void TForm1::SelectRepeatedAddresses() {
  const std::vector<int> repeated = links::RepeatedAddresses(*m_list);
  m_list->SelectPositions(repeated, true);
  if (repeated.empty()) {
    m_note->Show(QStringLiteral("No entry repeats the address of another."));
    return;
  }
  ListBox1->scrollTo(m_list->index(repeated.front()));
}
