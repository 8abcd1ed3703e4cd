// linkfang-collect FILE... (--page OUT | --urls OUT)
// linkfang-collect --report FILE... [--page OUT | --urls OUT]
// Imports the files in order into one list, then saves it as a link page or a URL list,
// and prints the final count caption: the desktop program's Import and Save for scripts.
// --report prints each file's import report before the caption.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <deque>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include "cli/collect_options.h"
#include "links/captions.h"
#include "links/descriptor_sink.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/link_page.h"
#include "links/short_date.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"
#include "report/build_report.h"
#include "report/report_lines.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif

namespace {

// A closed standard descriptor would be handed to the next file opened, and a message meant
// for the terminal would land in that file. A descriptor open only for reading takes the
// place instead, so every write to it fails as writing to a closed one does.
void holdStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

// Throws EInOutError when standard output cannot take the text.
void print(std::string_view text) {
  links::DescriptorSink out(STDOUT_FILENO);
  out.Write(text);
  out.Commit();
}

void save(links::LinkList& list, const cli::CollectOptions& options,
          links::LatestCaption& caption) {
  const bool urlList = options.form == cli::Form::UrlList;
  if (cli::IsStandardOutput(options.output)) {
    links::DescriptorSink out(STDOUT_FILENO);
    if (urlList)
      links::WriteUrlList(list, out, caption);
    else
      links::WriteLinkPage(list, out, options.output, links::TodayShortDate());
  } else if (urlList) {
    links::WriteUrlList(list, options.output, caption);
  } else {
    links::WriteLinkPage(list, options.output, links::TodayShortDate());
  }
}

// Each report is built, written and let go in turn. Throws EInOutError.
void printReports(const std::deque<report::ImportRecord>& records) {
  links::DescriptorSink out(STDOUT_FILENO);
  for (const auto& record : records) {
    report::ForEachReportLine(report::BuildFileReport(record), [&](std::string_view line) {
      out.Write(line);
      out.Write("\n");
    });
  }
  out.Commit();
}

// The files in order; with the report, the reports of those handled, a failed one included.
void importAll(const cli::CollectOptions& options, links::LinkList& list,
               links::LatestCaption& caption) {
  std::deque<report::ImportRecord> records;
  try {
    for (const auto& input : options.inputs) {
      report::ImportRecord* record = options.report ? &records.emplace_back(input) : nullptr;
      links::Import(input, list, caption, record);
    }
  } catch (const links::Failure&) {
    printReports(records);
    throw;
  }
  if (options.report) printReports(records);
}

void collect(const cli::CollectOptions& options) {
  links::LatestCaption caption;
  links::MemoryLinkList list;
  importAll(options, list, caption);
  if (!options.output.empty()) save(list, options, caption);
  // Standard output holds the file's bytes alone, so the caption goes beside them.
  if (cli::IsStandardOutput(options.output))
    std::cerr << caption.text() << '\n';
  else
    print(caption.text() + '\n');
}

int usageError(const char* program, const cli::UsageError& error) {
  if (*error.what() != '\0') std::cerr << program << ": " << error.what() << '\n';
  std::cerr << cli::UsageText << "Try '" << program << " --help' for more information.\n";
  return 2;
}

int run(const cli::CollectOptions& options) {
  switch (options.action) {
    case cli::CollectOptions::Action::ShowHelp:
      print(cli::HelpText);
      break;
    case cli::CollectOptions::Action::ShowVersion:
      print("linkfang-collect " LINKFANG_VERSION "\n");
      break;
    case cli::CollectOptions::Action::Collect:
      collect(options);
      break;
  }
  return 0;
}

int fail(std::string_view message) {
  std::cerr << message << ".\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  holdStandardDescriptors();
  // A reader that went away shows as the write error EPIPE, reported like any other.
  std::signal(SIGPIPE, SIG_IGN);
  std::setlocale(LC_TIME, "");
  cli::CollectOptions options;
  try {
    options = cli::ParseCollectOptions(argc, argv);
  } catch (const cli::UsageError& error) {
    return usageError(argv[0], error);
  }
  try {
    return run(options);
  } catch (const std::bad_alloc&) {
    return fail(links::EOutOfMemory().what());
  } catch (const links::Failure& failure) {
    return fail(failure.what());
  }
}
