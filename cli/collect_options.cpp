/*
 * Reads argv with getopt_long into one CollectOptions, and holds the texts for --help, --version
 * and usage errors. ParseCollectOptions handles the options one by one, passing their values to
 * SetOutput or to the setters of cli/check_options.h. The checks on files, on a missing output and
 * on what goes with --report or --check wait until the loop is over, since the options may come in
 * any order. A wrong command line leaves as UsageError, which main turns into exit status 2.
 * getopt_long keeps its state in globals and reorders argv, so two parses must not run at the same
 * time.
 */
#include "cli/collect_options.h"

#include <getopt.h>

#include <string>

#include "cli/check_options.h"
#include "links/product_info.h"

namespace cli {
namespace {

// getopt_long returns these values itself, so they must stay clear of its own results: -1 at the
// end, 0 for an option that sets a flag, and '?' (63 in ASCII) for an error.
enum OptionId {
  Page = 1,
  Urls,
  Bookmarks,
  Report,
  Html,
  UniqueAddresses,
  Check,
  Timeout,
  PerHost,
  Connections,
  Resolve,
  Help,
  Version,
};

// The null flag in each row makes getopt_long return the id in the last column. It also accepts a
// unique beginning of a name, such as --rep for --report, so a new option can make a shortening
// ambiguous that worked before. The row of zeros ends the table and must stay last.
const option LongOptions[] = {
    {"page", required_argument, nullptr, Page},
    {"urls", required_argument, nullptr, Urls},
    {"bookmarks", required_argument, nullptr, Bookmarks},
    {"report", no_argument, nullptr, Report},
    {"html", no_argument, nullptr, Html},
    {"unique-addresses", no_argument, nullptr, UniqueAddresses},
    {"check", no_argument, nullptr, Check},
    {"timeout", required_argument, nullptr, Timeout},
    {"per-host", required_argument, nullptr, PerHost},
    {"connections", required_argument, nullptr, Connections},
    {"resolve", required_argument, nullptr, Resolve},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
};

void SetOutput(CollectOptions& options, Form form, const char* name) {
  // An empty options.output means that no output was chosen, so an empty name, as from "--page=",
  // cannot be stored: the next check and the one for a missing output would not see it.
  if (*name == '\0') throw UsageError("OUT is empty: give the name of the file to write");
  // The same option given twice is refused as well, as in "--urls a --urls b", instead of the last
  // one winning.
  if (!options.output.empty())
    throw UsageError("only one of --page, --urls and --bookmarks may be given");
  options.form = form;
  options.output = name;
}

}  // namespace

// Stands between the unnamed namespaces because main prints it too. The extern declaration in the
// header is what gives this const pointer external linkage; without it the name would be local to
// this file.
const char* const UsageText =
    "Usage: linkfang-collect [--html] FILE... (--page OUT | --urls OUT | --bookmarks OUT)\n";

namespace {

// The numbers in this text, such as the defaults 20, 10, 4 and 16 and the exit statuses, are typed
// in by hand, so a change of one in the code has to be made here as well.
const char* const HelpBody =
    "Usage: linkfang-collect [--html] FILE... [--unique-addresses] (--page OUT |\n"
    "                        --urls OUT | --bookmarks OUT)\n"
    "  or:  linkfang-collect --report [--html] FILE... [--unique-addresses]\n"
    "                        [--page OUT | --urls OUT | --bookmarks OUT]\n"
    "  or:  linkfang-collect --check [--html] [CHECK OPTION]... FILE...\n"
    "                        [--unique-addresses]\n"
    "                        [--page OUT | --urls OUT | --bookmarks OUT]\n"
    "Import the HTML files, in order, into one sorted list of links without\n"
    "duplicates, save the list, and print the final count caption. With --check,\n"
    "ask every entry's address how it is before the save.\n"
    "\n"
    "  --page OUT   save the list as an HTML page of list items\n"
    "  --urls OUT   save the URLs of the list, one a line\n"
    "  --bookmarks OUT\n"
    "               save the list as a bookmarks file that browsers import: a\n"
    "               folder for each file the entries came from, each title as\n"
    "               a browser shows it (tags dropped, references decoded), in\n"
    "               UTF-8\n"
    "  --html       read the files as HTML pages: every link with an http:// or\n"
    "               https:// address, relative ones against the page's base,\n"
    "               in any layout (without it, the old line rules: one\n"
    "               \"<a href=\"http://\" a line, lines ended by CR)\n"
    "  --report     print the import report: every anchor of every file, and why\n"
    "               it was taken or not; OUT is then optional and not \"-\"\n"
    "  --unique-addresses\n"
    "               keep only the first entry of each address (the URL, ASCII\n"
    "               letters in either case) before saving; the caption counts\n"
    "               what is kept\n"
    "  --check      check every entry's address over HTTP(S), in list order, and\n"
    "               print a row for each entry; OUT is then optional and not \"-\"\n"
    "  --timeout SECONDS\n"
    "               the longest one request may take (default 20, fractions\n"
    "               allowed); the connection's own limit is the smaller of it\n"
    "               and 10\n"
    "  --per-host N requests in flight to one host name at most (default 4)\n"
    "  --connections N\n"
    "               requests in flight in all at most (default 16)\n"
    "  --resolve HOST:PORT:ADDRESS\n"
    "               ask for HOST at PORT at ADDRESS, without looking the name up,\n"
    "               as curl's --resolve; HOST:PORT: with no address makes HOST\n"
    "               have none (no-such-host); may be given again\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "OUT is replaced only once it is written whole; a device or FIFO as OUT\n"
    "(/dev/null) is written to in place. Saving the URL list empties the list, as\n"
    "in the window, so the caption then counts 0. With OUT \"-\" the file goes to\n"
    "standard output and the count caption to standard error.\n"
    "\"--\" ends the options: every argument behind it is a file, so\n"
    "\"--urls out.txt -- -x\" imports a file named -x.\n"
    "\n"
    "The report has a line per anchor, FILE<TAB>LINE<TAB>REASON<TAB>HREF, with\n"
    "LINE as the importer counts lines (only CR ends one). Each file starts with\n"
    "a summary line, and may have a hint line, with \"#\" as LINE. Bytes below\n"
    "0x20 in FILE and HREF are written \\xHH, a backslash \\\\; an HREF cut at\n"
    "2048 bytes ends in \"\\ [N more bytes]\". REASON is one of unread, scheme,\n"
    "relative, spelling, second, short, full, duplicate, replaced, taken,\n"
    "taken-hidden. The count\n"
    "caption stays the last line; after a failure the reports of the files up to\n"
    "the failed one are printed.\n"
    "\n"
    "The check has a row per entry, STATE<TAB>CODE<TAB>URL<TAB>FINAL-URL<TAB>HOPS:\n"
    "CODE the last HTTP status (0 for none), FINAL-URL the last address that\n"
    "answered (empty when none did), HOPS the redirects followed. STATE is one\n"
    "of ok, moved (a permanent first redirect), redirected (a temporary one),\n"
    "to-front-page (redirected from a page to a site's root: probably gone),\n"
    "dead (404, 410), blocked (401, 403, 429, 451 and other 4xx: up, but refusing\n"
    "a program), server-error (5xx), timeout, refused, reset, no-such-host,\n"
    "tls-error, loop, too-many-redirects (more than 10), not-checked (not http or\n"
    "https, or a redirect to another scheme). Each address is asked once, by GET,\n"
    "its body never read; a timeout, reset, 5xx or 429 is asked once more after\n"
    "all others, and a host's Retry-After is waited for up to 60 seconds.\n"
    "Certificates are verified against the system's store. The proxy variables\n"
    "http_proxy, https_proxy, all_proxy and no_proxy are honoured. A line per\n"
    "state with its count goes to standard error, after the count caption.\n"
    "\n"
    "Standard output gets the count caption, after the reports with --report, or\n"
    "with OUT \"-\" the file alone; with --check the rows after any reports, the\n"
    "caption then going to standard error. Standard error gets the caption with\n"
    "OUT \"-\" or --check, the messages, the check's lines a state, and without\n"
    "--report and --html a line for each file from which the import took nothing\n"
    "although it holds anchors, pointing to both.\n"
    "\n"
    "Exit status: 0 when every file was imported and the list saved; 1 when an\n"
    "import or the save failed, or standard output took nothing, with the message\n"
    "on standard error (after \"linkfang-collect: \", and the file's name where it\n"
    "is about a file; the message of exhausted memory alone stands bare), or the\n"
    "link checker could not be loaded; 2 when the command line is wrong; 3 when\n"
    "all went well but --check found an entry broken (dead, server-error,\n"
    "timeout, refused, reset, no-such-host, tls-error, loop, too-many-redirects).\n"
    "When the reader of standard output goes away (a closed pipe, as \"| head\"\n"
    "closes it), the program ends quietly, killed by SIGPIPE (141 in the shell),\n"
    "once OUT is saved.\n";

}  // namespace

std::string HelpText() {
  // LINKFANG_HOME_PAGE is joined to the literals around it by the compiler, so it must be defined
  // as a quoted string. The same holds for LINKFANG_VERSION in VersionText.
  return std::string(HelpBody) +
         "\nReport bugs to: " + std::string(links::product::ContactAddress) +
         "\nLinkfang home page: <" LINKFANG_HOME_PAGE ">\n";
}

std::string VersionText() {
  return "linkfang-collect " LINKFANG_VERSION "\n" + std::string(links::product::CopyrightLine) +
         '\n' + std::string(links::product::LicenseLine) + '\n';
}

CollectOptions ParseCollectOptions(int argc, char** argv) {
  CollectOptions options;
  // getopt keeps its place in globals; start afresh, and let it report what it finds wrong.
  optind = 0;
  opterr = 1;
  // Remembers that a checker option was given, which the settings cannot tell: "--per-host 4"
  // stores the same value as the default.
  bool checkTuned = false;
  for (;;) {
    const int id = getopt_long(argc, argv, "", LongOptions, nullptr);
    if (id == -1) break;
    switch (id) {
      case Page:
        SetOutput(options, Form::LinkPage, optarg);
        break;
      case Urls:
        SetOutput(options, Form::UrlList, optarg);
        break;
      case Bookmarks:
        SetOutput(options, Form::Bookmarks, optarg);
        break;
      case Report:
        options.report = true;
        break;
      case Html:
        options.html = true;
        break;
      case UniqueAddresses:
        options.uniqueAddresses = true;
        break;
      case Check:
        options.check = true;
        break;
      case Timeout:
        SetCheckTimeout(options.checkSettings, optarg);
        checkTuned = true;
        break;
      case PerHost:
        // A repeated limit or timeout replaces the earlier one, whereas each --resolve adds an
        // entry.
        SetCheckLimit(options.checkSettings.perHost, "--per-host", optarg);
        checkTuned = true;
        break;
      case Connections:
        SetCheckLimit(options.checkSettings.connections, "--connections", optarg);
        checkTuned = true;
        break;
      case Resolve:
        AddCheckResolve(options.checkSettings, optarg);
        checkTuned = true;
        break;
      case Help:
        // Returning from inside the loop skips the checks below it, so --help needs neither a file
        // nor an output. Options before it have already been read, so "--timeout x --help" still
        // fails on the timeout.
        options.action = CollectOptions::Action::ShowHelp;
        return options;
      case Version:
        options.action = CollectOptions::Action::ShowVersion;
        return options;
      default:
        // getopt_long has already written what is wrong, since opterr is 1. The empty message
        // makes main print the usage lines alone.
        throw UsageError(std::string());
    }
  }
  // By now getopt_long has moved the files behind the options, keeping their order, and optind is
  // the index of the first. For "a.html --urls out.txt b.html" argv ends up as program, --urls,
  // out.txt, a.html, b.html with optind 3, so inputs gets a.html and b.html. A "--" is passed
  // over, not taken as a file.
  options.inputs.assign(argv + optind, argv + argc);
  if (options.inputs.empty()) throw UsageError("no file to import");
  // The report or the check is a result in itself, so with either of them output may stay empty,
  // and Collect then skips the save.
  if (options.output.empty() && !options.report && !options.check)
    throw UsageError("no output: give --page OUT, --urls OUT or --bookmarks OUT");
  // Standard output carries either the file's bytes alone or the report's lines; mixed, neither
  // could be read back. The rows of --check are kept apart from the file in the same way below.
  if (options.report && IsStandardOutput(options.output))
    throw UsageError("--report writes to standard output: OUT cannot be \"-\"");
  if (options.check && IsStandardOutput(options.output))
    throw UsageError("--check writes to standard output: OUT cannot be \"-\"");
  // Tested only here because --check may follow the options it belongs to, as in "--timeout 5
  // a.html --check".
  if (checkTuned && !options.check)
    throw UsageError("--timeout, --per-host, --connections and --resolve go with --check");
  return options;
}

// Only the bare "-" counts, so a file of that name can still be written as "./-".
bool IsStandardOutput(const std::string& output) { return output == "-"; }

}  // namespace cli
