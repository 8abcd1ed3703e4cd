// What the report window says about each reason: the keyword the report lines carry, its count
// and what it means for the user.
#pragma once

#include <QString>

#include "links/file_report.h"

namespace app {

// "211 unread: past the first 255 bytes of its line, or behind a 0x1A byte"
QString ReasonLine(links::Reason reason, int count);
// What the reason means, in a sentence or two, and what the user can do about it.
QString ReasonMeaning(links::Reason reason);

}  // namespace app
