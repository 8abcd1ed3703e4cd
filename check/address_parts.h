// What the checker needs of an address before it asks for it, through libcurl's URL parser.
#pragma once

#include <optional>
#include <string>

namespace check {

struct AskableAddress {
  // The address as it is asked for: user and password dropped, so that none is ever sent.
  std::string url;
  // The host name in lower case, which the limits per host count by.
  std::string host;
  // The port, the scheme's own where the address names none; for a --resolve to nothing.
  long port = 0;
};

// Nothing when url is not an http(s) address that libcurl can parse. Throws std::bad_alloc.
std::optional<AskableAddress> ParseAskable(const std::string& url);

// A Location's reference resolved against the address that answered with it (RFC 3986), as
// libcurl would follow it; the reference as it is when it cannot be resolved. Throws
// std::bad_alloc.
std::string ResolveReference(const std::string& base, const std::string& reference);

}  // namespace check
