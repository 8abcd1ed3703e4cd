/*
 * Builds two parentless widgets for the caller to adopt: a vertical splitter and a placeholder
 * label.
 */
#include "app/widgets/result_panes.h"

#include <QLabel>
#include <QSplitter>

namespace app {

QSplitter* TreeOverDetails(const QString& objectName, QWidget* tree, QWidget* details,
                           const QList<int>& sizes) {
  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->setObjectName(objectName);
  splitter->setChildrenCollapsible(false);
  // The splitter becomes the parent of both panes. The tree must go in first, since the stretch
  // factor below goes to index 0.
  splitter->addWidget(tree);
  splitter->addWidget(details);
  splitter->setStretchFactor(0, 1);
  splitter->setSizes(sizes);
  return splitter;
}

QLabel* EmptyNote(const QString& text, int margin) {
  auto* note = new QLabel(text);
  note->setObjectName(QStringLiteral("emptyNote"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);
  note->setContentsMargins(margin, margin, margin, margin);
  return note;
}

}  // namespace app
