/*
 * Builds failures from a table of cases and checks that each one's cause, class name and message
 * agree with its row. A row stores a function that makes the failure, so the loop creates it and
 * then reads everything from a plain Failure. The text constant for lack of memory is compared on
 * its own at the end.
 */
#include "links/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace links {
namespace {

// Each failure carries the cause code decides by, and the text the user has always read, made
// from it byte for byte.
TEST(Failures, CarryTheirCauseAndTheTextMadeFromIt) {
  struct Case {
    std::function<Failure()> make;
    FailureCause cause;
    const char* className;
    std::string text;
  };
  const std::vector<Case> cases = {
      {[] { return EInOutError(io_code::DiskFull); }, FailureCause::InOut, "EInOutError",
       "Kapazität des Datenträgers erschöpft"},
      {[] { return EInOutError::Other(5); }, FailureCause::InOut, "EInOutError", "I/O-Fehler 5"},
      {[] { return EListError(); }, FailureCause::ListIndex, "EListError",
       "Listenindex außerhalb des zulässigen Bereichs"},
      {[] { return EStringListError(); }, FailureCause::ListIndex, "EStringListError",
       "Listenindex außerhalb des zulässigen Bereichs"},
      {[] { return EOutOfResources(); }, FailureCause::OutOfResources, "EOutOfResources",
       "Kann Zeile nicht einfügen"},
      {[] { return EIntOverflow(); }, FailureCause::IntOverflow, "EIntOverflow",
       "Integer-Überlauf"},
      {[] { return EOutOfMemory(); }, FailureCause::OutOfMemory, "EOutOfMemory",
       "Speicher reicht nicht aus"},
      {[] { return EFCreateError("/tmp/a b.txt"); }, FailureCause::CreateFile, "EFCreateError",
       "Kann Datei /tmp/a b.txt nicht erstellen"},
      {[] { return EWriteError(); }, FailureCause::StreamWrite, "EWriteError",
       "Stream-Write-Fehler "},
  };
  for (const Case& c : cases) {
    // The function type returns Failure by value, so anything held only by the more specific type
    // is gone after this line; cause, class name and text have to survive in Failure itself.
    const Failure failure = c.make();
    SCOPED_TRACE(c.className);
    EXPECT_EQ(failure.Cause(), c.cause);
    // EListError and EStringListError share cause and text, so only this check tells their rows
    // apart.
    EXPECT_STREQ(failure.ClassName(), c.className);
    EXPECT_EQ(failure.what(), c.text);
  }
  EXPECT_STREQ(OutOfMemoryMessage, "Speicher reicht nicht aus");
}

}  // namespace
}  // namespace links
