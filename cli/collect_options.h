// The command line of linkfang-collect, read the way GNU tools read theirs: long options
// anywhere among the files, "--page=OUT" as well as "--page OUT", "--" ending the options.
#pragma once

#include <string>
#include <vector>

#include "check/check_settings.h"
#include "cli/usage_error.h"

namespace cli {

enum class Form { LinkPage, UrlList, Bookmarks };

struct CollectOptions {
  enum class Action { Collect, ShowHelp, ShowVersion };

  Action action = Action::Collect;
  std::vector<std::string> inputs;
  Form form = Form::LinkPage;
  // "-" stands for standard output; empty when only the report is asked for.
  std::string output;
  // --report: the import report goes to standard output.
  bool report = false;
  // --html: the files are read as HTML pages.
  bool html = false;
  // --unique-addresses: the first entry of each address is kept before the save.
  bool uniqueAddresses = false;
  // --check: every entry's address is checked, a row each on standard output.
  bool check = false;
  // --timeout, --per-host, --connections, --resolve.
  check::CheckSettings checkSettings;
};

// Throws UsageError. Stops at --help or --version, whatever follows.
CollectOptions ParseCollectOptions(int argc, char** argv);

bool IsStandardOutput(const std::string& output);

// The synopsis, one line a form.
extern const char* const UsageText;
// What --help prints: the synopsis, every option and where to report bugs.
std::string HelpText();
// What --version prints: the program and its version, the copyright and the licence.
std::string VersionText();

}  // namespace cli
