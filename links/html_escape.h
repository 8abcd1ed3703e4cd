// Text put into an HTML file as text: the four characters that could end it or start markup
// there ("&", "<", ">", and '"' inside an attribute) written as character references.
#pragma once

#include <string>
#include <string_view>

namespace links {

// Appends text to out with "&", "<", ">" and '"' as "&amp;", "&lt;", "&gt;" and "&quot;";
// every other byte as it is.
void AppendHtmlEscaped(std::string& out, std::string_view text);

}  // namespace links
