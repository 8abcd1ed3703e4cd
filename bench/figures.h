// Figures that the benchmarks leave for the closing summary, which sets them against each
// other and against the targets. Only what this run measured is compared.
#pragma once

#include <optional>
#include <string>

namespace bench {

// A measured value (seconds per iteration, or KiB); a later run of the same name replaces it.
void Record(const std::string& name, double value);
std::optional<double> Recorded(const std::string& name);

// Prints each comparison whose two figures were recorded: the ratio, the target and
// whether the figure meets it.
void PrintSummary();

}  // namespace bench
