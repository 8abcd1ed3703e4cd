/*
 * Checks how an errno becomes a runtime error with a German message. One parameterised test throws
 * each errno through ThrowFileError and compares the caught message and class name with its table
 * row; another calls FileErrorCode directly, since for ENOENT the path decides the code.
 */
#include "links/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "links/errors.h"
#include "tests/links/case_name.h"
#include "tests/links/temp_dir.h"

namespace links {
namespace {

struct ErrnoCase {
  const char* name;
  int err;
  // A std::string rather than a C string, because the last row appends the platform's own
  // EOVERFLOW number; on Linux that gives "I/O-Fehler 75".
  std::string message;
};

class FileErrorMessages : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrorMessages, NameTheCause) {
  testing::TempDir dir;
  try {
    // The folder exists and the file does not, which is why the ENOENT row gets "Datei nicht
    // gefunden" and not the invalid name message.
    ThrowFileError(GetParam().err, dir.File("links.htm"));
    FAIL() << "no failure";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.what(), GetParam().message);
    EXPECT_STREQ(e.ClassName(), "EInOutError");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Errno, FileErrorMessages,
    ::testing::Values(ErrnoCase{"no_such_file", ENOENT, "Datei nicht gefunden"},
                      ErrnoCase{"not_a_directory", ENOTDIR, "Ungültiger Dateiname"},
                      ErrnoCase{"name_too_long", ENAMETOOLONG, "Ungültiger Dateiname"},
                      ErrnoCase{"too_many_open", EMFILE, "Zu viele Dateien geöffnet"},
                      ErrnoCase{"too_many_in_system", ENFILE, "Zu viele Dateien geöffnet"},
                      ErrnoCase{"permission", EACCES, "Dateizugriff verweigert"},
                      ErrnoCase{"not_permitted", EPERM, "Dateizugriff verweigert"},
                      ErrnoCase{"read_only_file_system", EROFS, "Dateizugriff verweigert"},
                      ErrnoCase{"is_a_directory", EISDIR, "Dateizugriff verweigert"},
                      ErrnoCase{"disk_full", ENOSPC, "Kapazität des Datenträgers erschöpft"},
                      ErrnoCase{"quota", EDQUOT, "Kapazität des Datenträgers erschöpft"},
                      // EIO is 5, like the table's access error, and must not read as one.
                      ErrnoCase{"io_error_keeps_its_number", EIO, "I/O-Fehler 5"},
                      ErrnoCase{"other_error_number", EOVERFLOW,
                                "I/O-Fehler " + std::to_string(EOVERFLOW)}),
    testing::CaseName());

// ENOENT alone cannot say which part of the path is absent: with the folder there it means the
// file, with "missing/" absent the name itself counts as invalid.
TEST(FileErrorCode, TellsAMissingFolderFromAMissingFile) {
  testing::TempDir dir;
  EXPECT_EQ(FileErrorCode(ENOENT, dir.File("missing.htm")), io_code::FileNotFound);
  EXPECT_EQ(FileErrorCode(ENOENT, dir.File("missing/links.htm")), io_code::InvalidFileName);
  EXPECT_EQ(FileErrorCode(ENOENT, ""), io_code::InvalidFileName);
}

}  // namespace
}  // namespace links
