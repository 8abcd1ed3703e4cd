// The line reader on arbitrary bytes gives exactly the lines that the line rules give, and
// the counting pass counts them. Half the inputs are put behind a run of short lines that
// ends just before a read block's end, so that CR LF, 0x1A and long lines meet the boundary.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/line_reader.h"

namespace {

using namespace links;
using namespace fuzz;

std::string Placed(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] == 0xFE) return ExpandedInput(data, size);
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (size == 0 || data[0] % 2 == 0) return input;
  const std::string filler = std::string(62, 'x') + "\r\n";
  const std::size_t padTo = ReadBlockSize - data[0] / 2;
  std::string bytes;
  while (bytes.size() + filler.size() <= padTo) bytes += filler;
  bytes.append(padTo - bytes.size(), 'y');
  return bytes + input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file("lines.htm");
  const std::string bytes = Placed(data, size);
  file.Write(bytes);
  ReferenceLines expected(bytes);

  LineReader reader(file.Path());
  int n = 0;
  do {
    FUZZ_CHECK(!expected.AtEnd());
    FUZZ_CHECK(reader.ReadLine() == expected.Next());
    ++n;
  } while (!reader.AtEnd());
  FUZZ_CHECK(expected.AtEnd());
  FUZZ_CHECK(reader.AtEnd());

  try {
    FUZZ_CHECK(CountLines(file.Path()) == n);
  } catch (const EIntOverflow&) {
    FUZZ_CHECK(n > 32767);
  }
  return 0;
}
