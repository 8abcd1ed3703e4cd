// How a check's result shows on an entry of the list: a small mark before its text, a tooltip
// with the state, the status, the final address and the time, and the state in words for a
// screen reader. The marks are drawn for each size asked, so they stay sharp at any scale.
#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>
#include <string_view>

#include "check/check_result.h"
#include "links/link_list.h"

namespace app {

class CheckResults;

// One mark for each kind of outcome: ok, moved, redirected, to the front page, blocked, broken
// (every broken state alike: the tooltip tells them apart), not checked.
QIcon StateMark(check::LinkState state);
// As wide as a mark and empty: the entries no check has decided, so that every line's text
// starts in the same place once marks are shown.
QIcon NoMark();

// The state as a phrase: "to front page", "no such host".
QString StateWords(check::LinkState state);
// "moved, HTTP 301", then the explanation, the final address and the time, a line each.
QString ResultTip(const check::CheckResult& result);

// What the list shows of its entry i for role: its mark (Qt::DecorationRole), its tooltip, its
// state in words (Qt::AccessibleDescriptionRole); nothing for other roles, or before the first
// check.
QVariant EntryMarkData(const CheckResults& results, const links::LinkList& list, int i, int role);

}  // namespace app
