// linkfang-collect [--html] FILE... (--page OUT | --urls OUT | --bookmarks OUT)
// linkfang-collect --report [--html] FILE... [--page OUT | --urls OUT | --bookmarks OUT]
// Imports the files in order into one list, then saves it as a link page, a URL list or a
// bookmarks file, and prints the final count caption: the desktop program's Import and Save
// for scripts.
// --report prints each file's import report before the caption; --check checks every entry's
// address before the save and prints a row for each.
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/check_module.h"
#include "cli/collect_options.h"
#include "cli/failure_reserve.h"
#include "cli/load_check_module.h"
#include "cli/load_pages_module.h"
#include "cli/standard_output.h"
#include "cli/zero_yield_hint.h"
#include "links/bookmarks_file.h"
#include "links/captions.h"
#include "links/descriptor_sink.h"
#include "links/entry_deletion.h"
#include "links/errors.h"
#include "links/import.h"
#include "links/link_page.h"
#include "links/list_selection.h"
#include "links/short_date.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"

#ifndef LINKFANG_VERSION
#error "the build passes LINKFANG_VERSION"
#endif

namespace {

// A closed standard descriptor would be handed to the next file opened, and a message meant
// for the terminal would land in that file. A descriptor open only for reading takes the
// place instead, so every write to it fails as writing to a closed one does.
void HoldStandardDescriptors() {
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
void Print(std::string_view text) {
  cli::WriteStandardOutput([text](links::ByteSink& out) { out.Write(text); });
}

// A failure about one file, the import of an input or the save of OUT: the message follows
// the file's name, so that among many files the one that failed is plain.
class FileFailure : public std::runtime_error {
 public:
  FileFailure(const std::string& path, const links::Failure& failure)
      : std::runtime_error(path + ": " + failure.what()) {}
};

// The link page's date in the user's form: the locale is read only for the save that needs
// it, since reading it costs every other run a tenth of a millisecond at start.
std::string TodayForThePage() {
  std::setlocale(LC_TIME, "");
  return links::TodayShortDate();
}

// Writes the list in the chosen form to out, or to the file OUT when out is null.
void WriteForm(links::LinkList& list, const cli::CollectOptions& options,
               links::LatestCaption& caption, const cli::PagesModule* pages, links::ByteSink* out) {
  switch (options.form) {
    case cli::Form::UrlList:
      if (out)
        links::WriteUrlList(list, *out, caption);
      else
        links::WriteUrlList(list, options.output, caption);
      return;
    case cli::Form::LinkPage:
      if (out)
        links::WriteLinkPage(list, *out, options.output, TodayForThePage());
      else
        links::WriteLinkPage(list, options.output, TodayForThePage());
      return;
    case cli::Form::Bookmarks: {
      const std::int64_t now = std::time(nullptr);
      if (out)
        links::WriteBookmarks(list, pages->bookmarkText(), now, *out);
      else
        links::WriteBookmarks(list, pages->bookmarkText(), now, options.output);
      return;
    }
  }
}

void SaveTo(links::LinkList& list, const cli::CollectOptions& options,
            links::LatestCaption& caption, const cli::PagesModule* pages) {
  if (cli::IsStandardOutput(options.output)) {
    cli::WriteStandardOutput(
        [&](links::ByteSink& out) { WriteForm(list, options, caption, pages, &out); });
    return;
  }
  try {
    WriteForm(list, options, caption, pages, nullptr);
  } catch (const links::Failure& failure) {
    throw FileFailure(options.output, failure);
  }
}

// Each report is built, written and let go in turn. Gives the failure of standard output,
// or none: a reader that went away (`| head -1`) must not cost the save that follows.
std::exception_ptr PrintReports(const cli::ImportReports& reports) {
  try {
    cli::WriteStandardOutput([&reports](links::ByteSink& out) { reports.Write(out); });
  } catch (const links::Failure&) {
    return std::current_exception();
  }
  return nullptr;
}

// The files in order; with the report, the reports of those handled, a failed one included.
// Gives the failure of standard output while the reports were printed, or none. Without the
// report, a file that gave the list nothing gets its line, which the report would hold.
std::exception_ptr ImportAll(const cli::CollectOptions& options, const cli::PagesModule* pages,
                             links::LinkList& list, links::LatestCaption& caption) {
  const std::unique_ptr<cli::ImportReports> reports =
      options.report ? pages->newReports() : nullptr;
  for (const auto& input : options.inputs) {
    try {
      if (options.html && reports) {
        reports->ImportHtml(input, list, caption);
      } else if (options.html) {
        pages->importHtml(input, list, caption);
      } else if (reports) {
        links::Import(input, list, caption, &reports->RecordImport(input));
      } else {
        cli::ImportTape tape;
        links::Import(input, list, caption, &tape);
        if (!tape.Gained()) std::cerr << cli::ZeroYieldHint(input, tape);
      }
    } catch (const links::Failure& failure) {
      // The import's failure is the one to report, whether or not the reports got out.
      if (reports) PrintReports(*reports);
      throw FileFailure(input, failure);
    }
  }
  return reports ? PrintReports(*reports) : nullptr;
}

// The rows of the check on standard output. Gives the failure of standard output, or none, as
// PrintReports does: the save still follows.
std::exception_ptr CheckAll(const cli::CheckModule& checker, const links::LinkList& list,
                            const check::CheckSettings& settings, cli::CheckSummary& summary) {
  try {
    cli::WriteStandardOutput(
        [&](links::ByteSink& out) { summary = checker.checkEntries(list, settings, out); });
  } catch (const links::Failure&) {
    return std::current_exception();
  }
  return nullptr;
}

// Gives the exit status: 3 when the check found a broken entry, 0 otherwise.
int Collect(const cli::CollectOptions& options) {
  links::LatestCaption caption;
  links::MemoryLinkList list;
  // Loaded before the first file, so that a run they fail has done nothing.
  const bool needsPages = options.html || options.report || options.form == cli::Form::Bookmarks;
  const cli::PagesModule* const pages = needsPages ? &cli::LoadPagesModule() : nullptr;
  const cli::CheckModule* const checker = options.check ? &cli::LoadCheckModule() : nullptr;
  std::exception_ptr lostOutput = ImportAll(options, pages, list, caption);
  if (options.uniqueAddresses) {
    links::DeleteEntriesAt(list, links::RepeatedAddresses(list));
    caption.SetCaption(links::CountCaption(list.EntryCount()));
  }
  // Before the save, which may empty the list (--urls).
  cli::CheckSummary summary;
  if (checker && !lostOutput) lostOutput = CheckAll(*checker, list, options.checkSettings, summary);
  if (!options.output.empty()) SaveTo(list, options, caption, pages);
  if (lostOutput) std::rethrow_exception(lostOutput);
  // Standard output holds the file's bytes, or the check's rows, alone, so the caption goes
  // beside them.
  if (cli::IsStandardOutput(options.output) || checker)
    std::cerr << caption.Text() << '\n' << summary.lines;
  else
    Print(caption.Text() + '\n');
  return summary.broken ? 3 : 0;
}

int UsageError(const char* program, const cli::UsageError& error) {
  if (*error.what() != '\0') std::cerr << program << ": " << error.what() << '\n';
  std::cerr << cli::UsageText << "Try '" << program << " --help' for more information.\n";
  return 2;
}

int Run(const cli::CollectOptions& options) {
  switch (options.action) {
    case cli::CollectOptions::Action::ShowHelp:
      Print(cli::HelpText());
      break;
    case cli::CollectOptions::Action::ShowVersion:
      Print(cli::VersionText());
      break;
    case cli::CollectOptions::Action::Collect:
      return Collect(options);
  }
  return 0;
}

int Fail(std::string_view message) {
  std::cerr << message << ".\n";
  return 1;
}

// Every failure but exhausted memory names the program first, as other tools' messages do: a
// failed write to standard output as well as the failure of a file.
int FailNamed(std::string_view message) {
  std::cerr << "linkfang-collect: ";
  return Fail(message);
}

}  // namespace

int main(int argc, char** argv) {
  HoldStandardDescriptors();
  if (!cli::ReserveMemoryForFailures()) return Fail(links::OutOfMemoryMessage);
  // A reader that went away shows as the write error EPIPE instead of killing the program
  // wherever it is (the save still happens); the run then ends as SIGPIPE would have.
  std::signal(SIGPIPE, SIG_IGN);
  cli::CollectOptions options;
  try {
    options = cli::ParseCollectOptions(argc, argv);
  } catch (const cli::UsageError& error) {
    return UsageError(argv[0], error);
  }
  try {
    return Run(options);
  } catch (const std::bad_alloc&) {
    return Fail(links::OutOfMemoryMessage);
  } catch (const cli::ReaderGone&) {
    cli::EndAsBrokenPipe();
  } catch (const FileFailure& failure) {
    return FailNamed(failure.what());
  } catch (const cli::PagesUnavailable& failure) {
    return FailNamed(failure.what());
  } catch (const cli::CheckUnavailable& failure) {
    return FailNamed(failure.what());
  } catch (const links::Failure& failure) {
    return FailNamed(failure.what());
  }
}
