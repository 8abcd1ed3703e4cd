// The texts of the main window's caption, and the sink through which the collection sets it.
#pragma once

#include <string>
#include <string_view>

namespace links {

class StatusCaption {
 public:
  virtual ~StatusCaption() = default;
  // Called once per scanned line during an import: keep it cheap.
  virtual void SetCaption(std::string_view text) = 0;
};

// "Linkfang: <count> URLs collected"
std::string CountCaption(int count);

// "<line> von <total> lines - <found>"
std::string ProgressCaption(int line, int total, int found);

// The same text built in place, for the import's once-a-line use: valid until the next call.
class ProgressCaptionBuffer {
 public:
  std::string_view format(int line, int total, int found);

 private:
  char m_text[48];
};

}  // namespace links
