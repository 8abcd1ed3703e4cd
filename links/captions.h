// The texts of the main window's caption, and the sink through which the collection sets it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace links {

// "Linkfang: <count> URLs collected"
std::string CountCaption(int count);

// "<line> von <total> lines - <found>", built in place because the import shows one for every
// line: the text is valid until the next call.
class ProgressCaption {
 public:
  std::string_view Format(int line, int total, int found);
  // The same for a reading that counts its lines past the range of an int (a page read as
  // HTML); the old import keeps the form above, which is the faster.
  std::string_view Format(std::int64_t line, std::int64_t total, int found);

 private:
  char m_text[72];
};

class StatusCaption {
 public:
  virtual ~StatusCaption() = default;
  // Called once per scanned line during an import: keep it cheap.
  virtual void SetCaption(std::string_view text) = 0;
  // SetCaption with the ProgressCaption of these numbers. The import calls it for every line;
  // a caption that shows only some of them may keep the numbers and format only what it shows.
  virtual void SetProgress(int line, int total, int found);
};

// The numbers of the newest progress caption, for a caption that formats it only when its text
// is wanted.
class PendingProgress {
 public:
  void Set(int line, int total, int found) {
    m_line = line;
    m_total = total;
    m_found = found;
    m_pending = true;
  }
  void Drop() { m_pending = false; }
  // Puts the pending caption's text into text, if there is one, and drops it.
  void FormatInto(std::string& text);

 private:
  int m_line = 0;
  int m_total = 0;
  int m_found = 0;
  bool m_pending = false;
};

// The caption of a caller without a window: the latest text, "Linkfang" (the window's first
// caption) until one is set. Nobody reads it while an import runs, so a line's progress is
// formatted only if it is the last caption and Text() asks for it.
class LatestCaption : public StatusCaption {
 public:
  void SetCaption(std::string_view text) override {
    m_text.assign(text);
    m_progress.Drop();
  }
  void SetProgress(int line, int total, int found) override { m_progress.Set(line, total, found); }
  const std::string& Text() const {
    m_progress.FormatInto(m_text);
    return m_text;
  }

 private:
  mutable std::string m_text = "Linkfang";
  mutable PendingProgress m_progress;
};

}  // namespace links
