// The message of the failure a command throws, for comparing with the failure table.
#pragma once

#include <string>

#include "links/errors.h"

namespace links::testing {

// What the Failure thrown by command says, or "no failure" when it returns; any other
// exception passes through.
template <typename Command>
std::string FailureOf(Command&& command) {
  try {
    command();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

}  // namespace links::testing
