// Whether a piece of the collection goes into an HTML file as it stands: the quick test that
// lets the bulk of titles and addresses, plain ASCII, skip reading as text and escaping.
#pragma once

#include <string_view>

namespace html {

// Every byte printable ASCII other than "<", "&", ">" and '"': a browser shows the bytes as
// they are, and an HTML file holds them as they are.
bool IsPlainText(std::string_view bytes);

// Plain text that a browser also shows as it is when it stands in a page: white space as a
// browser leaves it, none at either end and never two together.
bool IsPlainMarkup(std::string_view bytes);

}  // namespace html
