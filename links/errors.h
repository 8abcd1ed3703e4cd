// Failures of the link collection. Every failure is an exception whose what() is the exact
// German text the user sees (without the full stop the error box adds) and whose className()
// names the failure class, which the start-up box shows.
#pragma once

#include <stdexcept>
#include <string>

namespace links {

class Failure : public std::runtime_error {
 public:
  Failure(const char* className, const std::string& message)
      : std::runtime_error(message), m_className(className) {}
  const char* className() const noexcept { return m_className; }

 private:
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
  int code() const noexcept { return m_code; }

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

inline constexpr const char* ListIndexMessage = "Listenindex außerhalb des zulässigen Bereichs";

class EListError : public Failure {
 public:
  EListError() : Failure("EListError", ListIndexMessage) {}
};

class EStringListError : public Failure {
 public:
  EStringListError() : Failure("EStringListError", ListIndexMessage) {}
};

class EOutOfResources : public Failure {
 public:
  EOutOfResources() : Failure("EOutOfResources", "Kann Zeile nicht einfügen") {}
};

class EIntOverflow : public Failure {
 public:
  EIntOverflow() : Failure("EIntOverflow", "Integer-Überlauf") {}
};

// Constant, so that a report of exhausted memory needs none.
inline constexpr const char* OutOfMemoryMessage = "Speicher reicht nicht aus";

class EOutOfMemory : public Failure {
 public:
  EOutOfMemory() : Failure("EOutOfMemory", OutOfMemoryMessage) {}
};

// The URL list could not be created under fileName.
class EFCreateError : public Failure {
 public:
  explicit EFCreateError(const std::string& fileName)
      : Failure("EFCreateError", "Kann Datei " + fileName + " nicht erstellen") {}
};

// Writing the URL list failed after it was created. The blank at the end of the message is
// not a slip: the URL list's writer has always said it that way, so the box reads
// "Stream-Write-Fehler ." and whatever matches the text (users' notes, scripts reading
// linkfang-collect's stderr) may rely on it. The link page's writer reports the same cause
// as an EInOutError, in other words, because it writes through other file calls.
class EWriteError : public Failure {
 public:
  EWriteError() : Failure("EWriteError", "Stream-Write-Fehler ") {}
};

}  // namespace links
