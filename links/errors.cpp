/*
 * Turns file error numbers into German text and builds EInOutError from them. The public
 * constructor looks its number up in the table, Other passes the table by, and both end in the
 * private constructor, which keeps text and number.
 */
#include "links/errors.h"

namespace links {

std::string InOutMessage(int code) {
  switch (code) {
    case io_code::FileNotFound:
      return "Datei nicht gefunden";
    case io_code::InvalidFileName:
      return "Ungültiger Dateiname";
    case io_code::TooManyOpenFiles:
      return "Zu viele Dateien geöffnet";
    case io_code::AccessDenied:
      return "Dateizugriff verweigert";
    case io_code::InvalidDrive:
      return "Ungültiges Laufwerk";
    case io_code::ReadPastEof:
      return "Lesen nach Dateiende (EOF)";
    case io_code::DiskFull:
      return "Kapazität des Datenträgers erschöpft";
    case io_code::InvalidNumericInput:
      return "Ungültige numerische Eingabe";
    default:
      return OtherInOutMessage(code);
  }
}

std::string OtherInOutMessage(int err) { return "I/O-Fehler " + std::to_string(err); }

EInOutError::EInOutError(int code) : EInOutError(code, InOutMessage(code)) {}

EInOutError::EInOutError(int code, const std::string& message)
    : Failure(FailureCause::InOut, "EInOutError", message), m_code(code) {}

// Number 5 reads "I/O-Fehler 5" here, while EInOutError(5) says "Dateizugriff verweigert"; Code()
// gives 5 either way.
EInOutError EInOutError::Other(int err) { return EInOutError(err, OtherInOutMessage(err)); }

}  // namespace links
