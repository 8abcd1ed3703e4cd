#include "app/final_address.h"

#include <optional>

#include "app/check_results.h"
#include "check/address_parts.h"
#include "links/entry.h"

namespace app {

// The host as the checker reads it, through libcurl's parser, so that "the same host" here is
// the host whose limits the check counted.
bool SameHost(std::string_view address, std::string_view final) {
  const std::optional<check::AskableAddress> from = check::ParseAskable(std::string(address));
  const std::optional<check::AskableAddress> to = check::ParseAskable(std::string(final));
  return from && to && !from->host.empty() && from->host == to->host;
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

std::vector<std::string> ReplaceEntries(links::LinkList& list,
                                        const std::vector<FinalAddress>& moves) {
  // From the last, so that the positions still to come stay where they were.
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) list.DeleteEntry(move->position);
  std::vector<std::string> added;
  for (const FinalAddress& move : moves) {
    if (list.ContainsEntry(move.entry)) continue;
    list.AddEntry(move.entry, move.facts);
    added.push_back(move.entry);
  }
  return added;
}

}  // namespace app
