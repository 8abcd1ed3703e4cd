// How a check treats the servers it asks. Each has its option on the command line.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace check {

struct CheckSettings {
  // Per request (one hop): to have a connection, and for the whole request, so that a server
  // that sends a byte a second cannot hold a slot longer than totalTimeout.
  std::chrono::milliseconds connectTimeout{10000}, totalTimeout{20000};
  // Requests in flight at once to one host name, and in all.
  int perHost = 4, connections = 16;
  // "HOST:PORT:ADDRESS" as curl's --resolve: the host name is asked for at that address, with
  // no name lookup. "HOST:PORT:" with no address: the name has none (no-such-host, asked of no
  // resolver).
  std::vector<std::string> resolve;
};

}  // namespace check
