/*
 * Hashes the whole input in one go with a context local to the call, so calls share no state.
 */
#include "cli/image_digest.h"

#include <nettle/sha2.h>

namespace cli {

ImageDigest DigestOf(std::string_view bytes) {
  // sha256_digest fills digest.size() bytes, so a differing length stops the build here.
  static_assert(SHA256_DIGEST_SIZE == std::tuple_size_v<ImageDigest>);
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  ImageDigest digest;
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

}  // namespace cli
