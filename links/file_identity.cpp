/*
 * Reduces a stat result to fixed-width numbers that can be compared as a whole.
 */
#include "links/file_identity.h"

namespace links {

FileIdentity IdentityOf(const struct stat& st) {
  constexpr std::int64_t NsPerSecond = 1'000'000'000;
  // Seconds are widened to 64 bits before the multiplication; 2 s and 5 ns become 2000000005.
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * NsPerSecond + st.st_mtim.tv_nsec};
}

}  // namespace links
