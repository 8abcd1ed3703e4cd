// The SHA-256 digest by which linkfang-collect knows the image of each module it was built with
// (cli/module_image.h), and the build's record of those modules (cli/write_module_digest.cpp
// writes it once they are linked).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cli {

using ImageDigest = std::array<unsigned char, 32>;

// The digest of bytes (nettle's SHA-256).
ImageDigest DigestOf(std::string_view bytes);

struct BuiltModule {
  std::size_t imageSize;
  ImageDigest digest;
};

// liblinkfang-pages.so and liblinkfang-check.so as the build linked them: defined in the
// source the build writes.
extern const BuiltModule BuiltPagesModule;
extern const BuiltModule BuiltCheckModule;

}  // namespace cli
