// A count with the range of a 16-bit signed integer: stepping past 32767 fails the command.
#pragma once

#include <cstdint>

#include "links/errors.h"

namespace links {

class Counter16 {
 public:
  int Value() const noexcept { return m_value; }
  // Throws EIntOverflow when the count would pass 32767.
  void Step() {
    if (m_value == INT16_MAX) throw EIntOverflow();
    ++m_value;
  }

 private:
  int m_value = 0;
};

}  // namespace links
