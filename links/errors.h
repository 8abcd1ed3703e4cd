// Failures of the link collection. Every failure is an exception carrying its cause, which code
// decides by, and whose what() is the exact German text the user sees (without the full stop
// the error box adds), made from that cause; ClassName() names the failure class, which the
// start-up box shows.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace links {

// Why an operation failed. The text is only ever shown: rewording one changes no decision.
enum class FailureCause : std::uint8_t {
  InOut,           // EInOutError: a file operation failed; its Code() says how
  ListIndex,       // EListError, EStringListError
  OutOfResources,  // EOutOfResources: the list holds its 32767 entries
  IntOverflow,     // EIntOverflow: the file has more than 32767 lines
  OutOfMemory,     // EOutOfMemory, and std::bad_alloc wherever it is told
  CreateFile,      // EFCreateError
  StreamWrite,     // EWriteError
  ParseStopped,    // the HTML parser stopped before the page's end (html::EParseStopped)
};

// The text of a cause whose message has nothing of its own; the start of it for CreateFile
// and ParseStopped, whose exceptions complete it, and nothing for InOut (InOutMessage).
// Constant, so that a report of exhausted memory needs no memory.
constexpr const char* CauseText(FailureCause cause) {
  switch (cause) {
    case FailureCause::ListIndex:
      return "Listenindex außerhalb des zulässigen Bereichs";
    case FailureCause::OutOfResources:
      return "Kann Zeile nicht einfügen";
    case FailureCause::IntOverflow:
      return "Integer-Überlauf";
    case FailureCause::OutOfMemory:
      return "Speicher reicht nicht aus";
    case FailureCause::CreateFile:
      return "Kann Datei ";
    case FailureCause::StreamWrite:
      // The blank at the end is not a slip: see EWriteError.
      return "Stream-Write-Fehler ";
    case FailureCause::ParseStopped:
      return "Seite nicht ganz gelesen: ";
    case FailureCause::InOut:
      break;
  }
  return "";
}

class Failure : public std::runtime_error {
 public:
  Failure(FailureCause cause, const char* className, const std::string& message)
      : std::runtime_error(message), m_cause(cause), m_className(className) {}
  // The cause's own text.
  Failure(FailureCause cause, const char* className)
      : Failure(cause, className, CauseText(cause)) {}
  FailureCause Cause() const noexcept { return m_cause; }
  const char* ClassName() const noexcept { return m_className; }

 private:
  FailureCause m_cause;
  const char* m_className;
};

// A file operation failed; code is the file error number of the failure table (2, 3, 4, 5,
// 101 ...), or for a cause without a text of its own the operating system's error number.
class EInOutError : public Failure {
 public:
  // The failure table's text for code, "I/O-Fehler <code>" where it has none.
  explicit EInOutError(int code);
  // "I/O-Fehler <err>" for an operating-system error number that has no text of its own,
  // even where the number happens to equal one of the table's.
  static EInOutError Other(int err);
  int Code() const noexcept { return m_code; }

 private:
  EInOutError(int code, const std::string& message);
  int m_code;
};

// File error numbers with a text of their own.
namespace io_code {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFileName = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int InvalidDrive = 15;
inline constexpr int ReadPastEof = 100;
inline constexpr int DiskFull = 101;
inline constexpr int InvalidNumericInput = 106;
}  // namespace io_code

// The message of file error number code, as EInOutError carries it.
std::string InOutMessage(int code);
std::string OtherInOutMessage(int err);

inline constexpr const char* ListIndexMessage = CauseText(FailureCause::ListIndex);

class EListError : public Failure {
 public:
  EListError() : Failure(FailureCause::ListIndex, "EListError") {}
};

class EStringListError : public Failure {
 public:
  EStringListError() : Failure(FailureCause::ListIndex, "EStringListError") {}
};

class EOutOfResources : public Failure {
 public:
  EOutOfResources() : Failure(FailureCause::OutOfResources, "EOutOfResources") {}
};

class EIntOverflow : public Failure {
 public:
  EIntOverflow() : Failure(FailureCause::IntOverflow, "EIntOverflow") {}
};

// Constant, so that a report of exhausted memory needs none.
inline constexpr const char* OutOfMemoryMessage = CauseText(FailureCause::OutOfMemory);

class EOutOfMemory : public Failure {
 public:
  EOutOfMemory() : Failure(FailureCause::OutOfMemory, "EOutOfMemory") {}
};

// The URL list could not be created under fileName.
class EFCreateError : public Failure {
 public:
  explicit EFCreateError(const std::string& fileName)
      : Failure(FailureCause::CreateFile, "EFCreateError",
                CauseText(FailureCause::CreateFile) + fileName + " nicht erstellen") {}
};

// Writing the URL list failed after it was created. The blank at the end of the message is
// not a slip: the URL list's writer has always said it that way, so the box reads
// "Stream-Write-Fehler ." and whatever matches the text (users' notes, scripts reading
// linkfang-collect's stderr) may rely on it. The link page's writer reports the same cause
// as an EInOutError, in other words, because it writes through other file calls.
class EWriteError : public Failure {
 public:
  EWriteError() : Failure(FailureCause::StreamWrite, "EWriteError") {}
};

}  // namespace links
