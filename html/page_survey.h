// What the HTML import must know of a page before the parser reads it: how to hand its bytes
// to the parser, which bytes its titles take, and how many lines it has for the progress
// caption. A page is UTF-8 when it begins with UTF-8's byte order mark, when a meta element
// near its start declares the charset UTF-8, or when all its bytes are valid UTF-8; it is
// UTF-16 when it begins with a UTF-16 byte order mark, and its text is then kept as UTF-8 as
// well, for Windows-1252 lacks most of what it can hold; any other page is read byte by byte
// and taken as Windows-1252.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "html/line_count.h"
#include "html/page_encoding.h"
#include "html/text_bytes.h"
#include "links/input_file.h"

namespace html {

struct PageSurvey {
  PageEncoding encoding = PageEncoding::Utf8;
  TextBytes textBytes = TextBytes::Utf8;
  std::int64_t lines = 1;
};

class PageSurveyor {
 public:
  // The file's next bytes.
  void Feed(std::string_view bytes);
  // Once every byte has been fed.
  PageSurvey Finish();

 private:
  void StartCounting();
  void CheckUtf8(std::string_view bytes, bool end);

  // The first bytes, where a byte order mark or a meta charset stands.
  std::string m_head;
  std::optional<LineCount> m_lines;
  PageEncoding m_bom = PageEncoding::Latin1;
  bool m_validUtf8 = true;
  std::string m_cut;  // the start of a UTF-8 sequence cut by the end of a block
};

// The survey of the whole file, read from its first byte a block at a time. beforeBlock, where
// given, is called before each block is read; what it throws ends the survey. Throws
// EInOutError when the file cannot be read.
PageSurvey SurveyFile(links::InputFile& file, const std::function<void()>& beforeBlock = {});

}  // namespace html
