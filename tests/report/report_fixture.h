// What a test of file reports works in: a list and its caption, the import log, and a folder
// where each page is written as a file of its own. Every report it gives is checked against
// the rules every report keeps (report_consistency.h).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "links/stored_link_list.h"
#include "report/import_log.h"
#include "tests/links/caption_recorder.h"
#include "tests/links/temp_dir.h"
#include "tests/report/report_consistency.h"

namespace report::testing {

class ReportFixture : public ::testing::Test {
 protected:
  // Writes bytes as a new file, "page<n>" and extension, and gives its path.
  std::string WritePage(const std::string& bytes, std::string_view extension) {
    return dir.Write("page" + std::to_string(++m_pages) + std::string(extension), bytes);
  }

  // The file's report, checked against the bytes the file holds.
  const FileReport& Report(const LoggedFile& file, std::string_view bytes) {
    const auto& built = file.Report();
    EXPECT_EQ(ReportInconsistency(built, file.Record(), bytes), "");
    return built;
  }

  links::testing::TempDir dir;
  links::MemoryLinkList list;
  links::testing::CaptionRecorder caption;
  ImportLog log;

 private:
  int m_pages = 0;
};

}  // namespace report::testing
