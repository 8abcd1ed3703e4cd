// The module liblinkfang-check.so: the link checker (check/) and libcurl behind the one entry
// that cli/check_module.h names. Only that entry is exported.
#include "cli/check_module.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/check_row.h"
#include "check/link_checker.h"
#include "cli/state_counts.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif

namespace cli {
namespace {

// What a row needs of an address's result, kept for the rows of its later entries: 32767
// entries' chains and explanations would be most of the run's memory.
struct RowFacts {
  check::LinkState state = check::LinkState::NotChecked;
  int status = 0;
  std::string finalUrl;
  std::size_t hops = 0;
  bool decided = false;
};

CheckSummary CheckEntries(const links::LinkList& list, const check::CheckSettings& settings,
                          links::ByteSink& rows) {
  std::vector<std::string> urls;
  urls.reserve(static_cast<std::size_t>(list.EntryCount()));
  for (int i = 0; i < list.EntryCount(); ++i) urls.emplace_back(links::EntryURL(list, i));
  // The first entry of each entry's address, whose result it shares.
  std::vector<std::size_t> first(urls.size());
  {
    std::unordered_map<std::string_view, std::size_t> seen;
    for (std::size_t i = 0; i < urls.size(); ++i) first[i] = seen.emplace(urls[i], i).first->second;
  }
  std::vector<RowFacts> facts(urls.size());
  StateCounts counts;
  std::size_t written = 0;
  check::LinkChecker checker(settings);
  checker.CheckAll(urls, [&](std::size_t index, const check::CheckResult& result) {
    facts[index] = {result.state, result.status, result.finalUrl, check::Hops(result), true};
    const std::size_t before = written;
    for (; written < urls.size() && facts[first[written]].decided; ++written) {
      const RowFacts& row = facts[first[written]];
      counts.Add(row.state);
      rows.Write(check::CheckRow(urls[written], row.state, row.status, row.finalUrl, row.hops));
    }
    // Out at once, for a reader who watches, and so that a reader gone ends the check.
    if (written != before) rows.Commit();
  });
  return {counts.Lines(), counts.AnyBroken()};
}

constexpr CheckModule Module = {LINKFANG_VERSION, CheckEntries};

}  // namespace
}  // namespace cli

extern "C" __attribute__((visibility("default"))) const cli::CheckModule* linkfang_check_module() {
  return &cli::Module;
}
