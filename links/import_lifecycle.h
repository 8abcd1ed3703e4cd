// What every import of one file tells, whichever way it reads the file, and the one place that
// tells it: the old import and the HTML import each add their own steps between Opened and the
// end, but start, open and end alike.
#pragma once

#include <new>
#include <string_view>

#include "links/errors.h"
#include "links/file_identity.h"
#include "links/link_list.h"

namespace links {

// One import of one file, in this order: Started, Opened, the import's own steps, then Finished
// or Failed. The import is the same with a sink or without one.
class ImportLifecycleSink {
 public:
  virtual void Started(int entriesBefore) = 0;
  virtual void Opened(const FileIdentity& identity) = 0;
  virtual void Finished(int entriesAfter) = 0;
  // cause: the failure's, which tells it apart; message: the exception's what(), without the
  // full stop the error box adds.
  virtual void Failed(FailureCause cause, std::string_view message, int entriesAfter) = 0;

 protected:
  ~ImportLifecycleSink() = default;
};

// Runs import into list between Started and Finished, or Failed when it throws a Failure or
// std::bad_alloc, which goes on as it came. Without a sink it only runs import. A template, so
// that handing the import over allocates nothing.
template <typename Import>
void RunImport(ImportLifecycleSink* sink, const LinkList& list, Import&& import) {
  if (!sink) return import();
  sink->Started(list.EntryCount());
  try {
    import();
  } catch (const Failure& failure) {
    sink->Failed(failure.Cause(), failure.what(), list.EntryCount());
    throw;
  } catch (const std::bad_alloc&) {
    // The constant message: making an EOutOfMemory would allocate, with memory gone.
    sink->Failed(FailureCause::OutOfMemory, OutOfMemoryMessage, list.EntryCount());
    throw;
  }
  sink->Finished(list.EntryCount());
}

}  // namespace links
