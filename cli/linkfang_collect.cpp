// linkfang-collect FILE... (--page OUT | --urls OUT)
// Imports the files in order into one list, then saves it as a link page or a URL list,
// and prints the final count caption: the desktop program's Import and Save for scripts.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "links/errors.h"
#include "links/import.h"
#include "links/link_page.h"
#include "links/short_date.h"
#include "links/stored_link_list.h"
#include "links/url_list.h"

namespace {

enum class Form { LinkPage, UrlList };

struct Request {
  std::vector<std::string> inputs;
  Form form = Form::LinkPage;
  std::string output;
};

class LastCaption : public links::StatusCaption {
 public:
  void SetCaption(std::string_view text) override { m_text = text; }
  const std::string& text() const { return m_text; }

 private:
  std::string m_text = "Linkfang";
};

bool parse(int argc, char** argv, Request& request) {
  bool haveOutput = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--page" || arg == "--urls") {
      if (haveOutput || i + 1 >= argc) return false;
      request.form = arg == "--page" ? Form::LinkPage : Form::UrlList;
      request.output = argv[++i];
      haveOutput = true;
    } else {
      request.inputs.emplace_back(arg);
    }
  }
  return haveOutput && !request.inputs.empty();
}

void run(const Request& request, LastCaption& caption) {
  links::MemoryLinkList list;
  for (const auto& input : request.inputs) links::Import(input, list, caption);
  if (request.form == Form::UrlList)
    links::WriteUrlList(list, request.output, caption);
  else
    links::WriteLinkPage(list, request.output, links::TodayShortDate());
}

int fail(std::string_view message) {
  std::cerr << message << ".\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_TIME, "");
  Request request;
  if (!parse(argc, argv, request)) {
    std::cerr << "usage: linkfang-collect FILE... (--page OUT | --urls OUT)\n";
    return 2;
  }
  LastCaption caption;
  try {
    run(request, caption);
  } catch (const std::bad_alloc&) {
    return fail(links::EOutOfMemory().what());
  } catch (const links::Failure& failure) {
    return fail(failure.what());
  }
  std::cout << caption.text() << '\n';
  return 0;
}
