// Collecting the links of one HTML file into the list.
#pragma once

#include <string>

#include "links/captions.h"
#include "links/link_list.h"
#include "links/step_sink.h"

namespace links {

// Number of lines of the file, as the line reader reads it.
// Throws EInOutError, and EIntOverflow for more than 32767 lines.
int CountLines(const std::string& fileName);

// Reads the file twice: once to count its lines, then to scan them. Shows each line's
// ProgressCaption before scanning it and the CountCaption at the end. A failure ends the
// import where it happens and keeps what it had added; a file of more than 32767 lines adds
// nothing. Throws EInOutError, EIntOverflow and what the list throws.
// With a sink, also tells it what the import did (the import report keeps it), a failure
// included before it is thrown on; the list, the captions and the failures stay the same.
void Import(const std::string& fileName, LinkList& list, StatusCaption& caption,
            ImportSink* sink = nullptr);

}  // namespace links
