/*
 * Works in two steps: ReplaceableMoves only reads the list and the results and prepares the new
 * entries, then ReplaceEntries deletes the old ones and adds these. The moves name entries by
 * position, so the list must not change between the two calls.
 */
#include "app/link_check/final_address.h"

#include <QByteArray>
#include <QUrl>

#include "app/link_check/check_results.h"
#include "links/entry.h"

namespace app {
namespace {

// Through Qt's parser: libcurl's lives in the checker module, which the window loads only to
// check (checker_module.h).
QString HostOf(std::string_view address) {
  return QUrl::fromEncoded(QByteArray(address.data(), static_cast<qsizetype>(address.size())),
                           QUrl::StrictMode)
      .host(QUrl::FullyEncoded)
      .toLower();
}

}  // namespace

bool SameHost(std::string_view address, std::string_view final) {
  const QString host = HostOf(address);
  // Text that strict parsing rejects, or that has no host, gives an empty host; without the first
  // test two such addresses would count as one host.
  return !host.isEmpty() && host == HostOf(final);
}

std::vector<FinalAddress> ReplaceableMoves(const links::LinkList& list,
                                           const std::vector<int>& positions,
                                           const CheckResults& results) {
  std::vector<FinalAddress> moves;
  for (const int position : positions) {
    const check::CheckResult* result = results.OfEntry(list, position);
    const std::string_view address = links::EntryURL(list, position);
    if (result == nullptr || result->state != check::LinkState::Moved || result->finalUrl.empty() ||
        result->finalUrl == address || !SameHost(address, result->finalUrl))
      continue;
    const std::string_view title = links::EntryTitle(list, position);
    links::EntryFacts facts = list.FactsAt(position);
    facts.titleLength = links::KeptTitleLength(title.size(), result->finalUrl.size());
    moves.push_back({position, links::MakeEntry(title, result->finalUrl), facts});
  }
  return moves;
}

// Needs moves in ascending position: with 2 and 5, deleting 5 first leaves 2 in place, while
// deleting 2 first would make 5 name the old 6.
std::vector<std::string> ReplaceEntries(links::LinkList& list,
                                        const std::vector<FinalAddress>& moves) {
  // From the last, so that the positions still to come stay where they were.
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) list.DeleteEntry(move->position);
  std::vector<std::string> added;
  for (const FinalAddress& move : moves) {
    // A text skipped here is missing from the returned ones too, so they can be fewer than moves.
    if (list.ContainsEntry(move.entry)) continue;
    list.AddEntry(move.entry, move.facts);
    added.push_back(move.entry);
  }
  return added;
}

}  // namespace app
