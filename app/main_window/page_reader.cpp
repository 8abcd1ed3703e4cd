#include "app/main_window/page_reader.h"

#include <QMetaObject>
#include <functional>
#include <stdexcept>
#include <utility>

#include "html/html_import.h"
#include "links/stored_link_list.h"

namespace app {
namespace {

constexpr int ProgressMilliseconds = 100;

// The copy of the list a reading imports into, noting what each page adds. An HTML import
// only looks entries up and adds them; anything else would make the noted entries a wrong
// account of the page, so it is refused. Nothing reads the copy's positions, so its new
// entries are never placed: the duplicate test finds them all the same.
class StagedList final : public links::LinkList {
 public:
  StagedList(links::MemoryLinkList& list, std::set<std::string, std::less<>>& sources)
      : m_list(list), m_sources(sources) {}

  int EntryCount() const override { return m_list.EntryCount(); }
  std::string_view EntryAt(int i) const override { return m_list.EntryAt(i); }
  int FindEntry(std::string_view text) const override { return m_list.FindEntry(text); }
  bool ContainsEntry(std::string_view text) const override { return m_list.ContainsEntry(text); }
  links::EntryFacts FactsAt(int i) const override { return m_list.FactsAt(i); }
  using links::LinkList::AddEntry;
  void AddEntry(std::string_view text, const links::EntryFacts& facts) override {
    m_list.AddEntry(text, facts);
    auto source = m_sources.find(facts.source);
    if (source == m_sources.end()) source = m_sources.emplace(facts.source).first;
    links::EntryFacts kept = facts;
    kept.source = *source;
    m_added.push_back({std::string(text), kept});
  }
  void DeleteEntry(int /*i*/) override { Refuse(); }
  void DeleteEntries(int /*first*/, int /*count*/) override { Refuse(); }
  void ExpectEntries(int count) override { m_list.ExpectEntries(count); }
  void PlaceEntries() override {}
  void ReplaceEntry(int /*i*/, std::string_view /*text*/) override { Refuse(); }
  bool IsSelected(int i) const override { return m_list.IsSelected(i); }
  void ShowURLs(bool /*shown*/) override { Refuse(); }

  // The entries added since the last call, in the order they came.
  std::vector<PageReader::AddedEntry> TakeAdded() { return std::exchange(m_added, {}); }

 private:
  [[noreturn]] static void Refuse() {
    throw std::logic_error("a page read as HTML only adds entries");
  }

  links::MemoryLinkList& m_list;
  std::set<std::string, std::less<>>& m_sources;
  std::vector<PageReader::AddedEntry> m_added;
};

// The file's record, told its size as well the moment the import opens the file.
class SizeNotingSink final : public html::HtmlImportSink {
 public:
  SizeNotingSink(html::HtmlImportSink& record, std::function<void(std::uint64_t)> opened)
      : m_record(record), m_opened(std::move(opened)) {}

  void Started(int entriesBefore) override { m_record.Started(entriesBefore); }
  void Opened(const links::FileIdentity& identity) override {
    m_record.Opened(identity);
    m_opened(identity.size);
  }
  void Anchor(html::HtmlOutcome outcome) override { m_record.Anchor(outcome); }
  void Finished(int entriesAfter) override { m_record.Finished(entriesAfter); }
  void Failed(links::FailureCause cause, std::string_view message, int entriesAfter) override {
    m_record.Failed(cause, message, entriesAfter);
  }

 private:
  html::HtmlImportSink& m_record;
  std::function<void(std::uint64_t)> m_opened;
};

}  // namespace

struct PageReader::Job {
  links::MemoryLinkList list;
  std::vector<std::string> paths;
  Reading reading;
};

void PageReader::SharedCaption::SetCaption(std::string_view text) {
  const std::lock_guard lock(m_mutex);
  m_text.assign(text);
}

std::string PageReader::SharedCaption::Text() const {
  const std::lock_guard lock(m_mutex);
  return m_text;
}

void PageReader::SharedCaption::clear() {
  const std::lock_guard lock(m_mutex);
  m_text.clear();
}

PageReader::PageReader(QObject* parent) : QObject(parent) {
  m_ticker.setInterval(ProgressMilliseconds);
  connect(&m_ticker, &QTimer::timeout, this, &PageReader::ReportProgress);
}

PageReader::~PageReader() {
  m_control.cancel = true;
  if (m_thread.joinable()) m_thread.join();
}

void PageReader::Start(const links::LinkList& list, std::unique_ptr<report::ImportCommand> command,
                       std::vector<std::string> paths) {
  auto job = std::make_unique<Job>();
  const int count = list.EntryCount();
  job->list.ExpectEntries(count);
  for (int i = 0; i < count; ++i) job->list.AddEntry(list.EntryAt(i), list.FactsAt(i));
  job->paths = std::move(paths);
  job->reading.command = std::move(command);
  {
    const std::lock_guard lock(m_mutex);
    m_file = 0;
  }
  m_files = static_cast<int>(job->paths.size());
  m_job = std::move(job);
  m_control.cancel = false;
  m_caption.clear();
  m_reading = true;
  m_thread = std::thread([this, job = m_job.get()] { Work(*job); });
  m_ticker.start();
}

void PageReader::Cancel() {
  if (m_reading) m_control.cancel = true;
}

// The thread: nothing the pages throw leaves this function.
void PageReader::Work(Job& job) {
  StagedList staged(job.list, job.reading.sources);
  Reading& reading = job.reading;
  try {
    for (std::size_t i = 0; i < job.paths.size(); ++i) {
      const std::string& path = job.paths[i];
      report::LoggedFile& file = reading.command->AddHtmlFile(path);
      {
        const std::lock_guard lock(m_mutex);
        m_path = path;
        m_file = static_cast<int>(i) + 1;
        m_bytes = 0;
      }
      m_control.bytesRead = 0;
      SizeNotingSink sink(file.Record(), [this](std::uint64_t size) {
        const std::lock_guard lock(m_mutex);
        m_bytes = static_cast<qint64>(size);
      });
      html::ImportHtml(path, staged, m_caption, &sink, &m_control);
      reading.added.push_back(staged.TakeAdded());
    }
  } catch (const html::ImportCancelled&) {
    reading.cancelled = true;
  } catch (...) {
    reading.failure = std::current_exception();
  }
  // Queued to the GUI thread; dropped there if this object is gone by then.
  QMetaObject::invokeMethod(
      this, [this] { Finish(); }, Qt::QueuedConnection);
}

void PageReader::Finish() {
  m_thread.join();
  m_ticker.stop();
  // A Cancel that came after the last read still means that the user wants none of it.
  if (m_control.cancel) {
    m_job->reading.cancelled = true;
    m_job->reading.failure = nullptr;
  }
  emit Finished();
}

PageReader::Reading PageReader::Take() {
  Reading reading = std::move(m_job->reading);
  m_job.reset();
  m_reading = false;
  return reading;
}

void PageReader::ReportProgress() {
  Progress now;
  {
    const std::lock_guard lock(m_mutex);
    now.path = m_path;
    now.file = m_file;
    now.bytes = m_bytes;
  }
  if (now.file == 0) return;
  now.files = m_files;
  now.bytesRead = static_cast<qint64>(m_control.bytesRead.load());
  now.caption = m_caption.Text();
  emit ProgressChanged(now);
}

}  // namespace app
