// The link list as ListBox1 shows it: the collection's store behind a Qt list model. Outside
// a Batch every change reaches the view as its row signals (rows inserted, removed, data
// changed), and Qt moves the view's selection along; inside one, the changes reach it as a
// single model reset when the batch ends, and the model carries the selection, the current
// row and the top row through it (link_list_model_batch.cpp). Either way the selection stays
// with its entries; between batches it is the view's.
#pragma once

#include <QAbstractListModel>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/link_list/widest_entry.h"
#include "links/entry_deletion.h"
#include "links/stored_link_list.h"

class QAbstractItemView;
class QItemSelectionModel;

namespace app {

class LinkListModel : public QAbstractListModel, public links::StoredLinkList {
  Q_OBJECT

 public:
  explicit LinkListModel(QObject* parent = nullptr);

  // The view that shows the list, after it was given this model: its selection is the one
  // IsSelected reads, Redraw repaints it, and its font measures the entries.
  void SetView(QAbstractItemView* view);
  // The font the view shows the entries in.
  void SetFont(const QFont& font);

  // What a check found for an entry, shown beside its text: marks gives the data of every role
  // but the text (check_marks.h). None until set; MarksChanged shows them again.
  using Marks = std::function<QVariant(int row, int role)>;
  void SetMarks(Marks marks) { m_marks = std::move(marks); }
  void MarksChanged();

  // The pixel width of the widest entry's line in the view's font (see WidestEntry).
  int WidestEntryWidth() const { return m_widest.Width(*this); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // Throws EListError outside the list.
  using StoredLinkList::AddEntry;
  void AddEntry(std::string_view text, const links::EntryFacts& facts) override;
  void ReplaceEntry(int i, std::string_view text) override;
  bool IsSelected(int i) const override;
  // Repaints the view now, without waiting for the event loop.
  void Redraw() override;

  // The selected positions as runs of adjacent rows, lowest first (links::JoinRuns).
  std::vector<links::EntryRun> SelectedRuns() const;
  // The selected positions, ascending (link_list_model_selection.cpp).
  std::vector<int> SelectedPositions() const;
  // Selects the positions (ascending); with clearOthers, exactly these.
  void SelectPositions(const std::vector<int>& positions, bool clearOthers);
  // Deletes the entries at positions as links::DeleteEntriesAt does, as one batch.
  void DeleteEntriesAt(const std::vector<int>& positions);

  // What the view shows of the list besides its entries, as a batch carries it through: the
  // selected positions, the current row and the first row in sight (-1: none).
  struct ViewPlace {
    std::vector<int> selected;
    int current = -1;
    int top = -1;
  };
  ViewPlace CurrentViewPlace() const;
  // Gives the view that place again, for a list that holds the same entries as when it was
  // taken but lost its selection on the way (link_list_model_selection.cpp).
  void RestoreViewPlace(const ViewPlace& place);

  // Many changes at once (an import, a Kill) reach the view as one reset instead of a row
  // signal each, which costs Qt more than the change itself. The selection stays with its
  // entries, and the current entry and the first one in sight stay where they were.
  class Batch {
   public:
    explicit Batch(LinkListModel& model) : m_model(model) { m_model.BeginBatch(); }
    ~Batch() { m_model.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LinkListModel& m_model;
  };

 protected:
  void AboutToInsert(int pos) override;
  void Inserted(int pos) override;
  void AboutToRemove(int first, int last) override;
  void Removed(int first, int last) override;
  void Replaced(int pos) override;
  bool PlacesLater() const override { return InBatch(); }
  void Withdrawn(std::string_view text) override;
  void Reread() override;

 private:
  void BeginBatch();
  void EndBatch();
  bool InBatch() const { return m_batchDepth > 0; }
  void KeepRowsOnInsert(int pos);
  void KeepRowsOnRemove(int first, int last);
  void RestoreSelection();
  // Makes current the entry at current and scrolls top to the top, each clipped to the list
  // (-1: left as it is).
  void RestoreRows(int current, int top);
  void RelayoutLater();

  QAbstractItemView* m_view = nullptr;
  QItemSelectionModel* m_selection = nullptr;
  int m_batchDepth = 0;
  // Inside a batch the selection lives in the store's flags, and these rows follow the
  // entries they name (-1: none).
  int m_keptCurrent = -1;
  int m_keptTop = -1;
  mutable WidestEntry m_widest;
  bool m_relayoutPending = false;
  Marks m_marks;
};

}  // namespace app
