// The quick test of plain pieces, at every length around its blocks of 16 bytes: one byte that
// is not plain, or two spaces together, found wherever it stands.
#include "html/plain_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace html {
namespace {

TEST(PlainBytes, EveryPlainByteIsPlain) {
  std::string all;
  for (int b = 0x20; b < 0x7F; ++b)
    if (b != '<' && b != '&' && b != '>' && b != '"') all += static_cast<char>(b);
  EXPECT_TRUE(IsPlainText(all));
  EXPECT_TRUE(IsPlainText(""));
  EXPECT_TRUE(IsPlainMarkup(""));
}

// Each byte that is not plain, at each place of pieces from 1 to 50 bytes long.
TEST(PlainBytes, FindsANotPlainByteAnywhere) {
  for (const char bad : {'\0', '\x1F', '\x7F', '\x80', '\xB0', '\xFF', '<', '&', '>', '"'}) {
    for (std::size_t length = 1; length <= 50; ++length) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string piece(length, 'x');
        piece[at] = bad;
        EXPECT_FALSE(IsPlainText(piece))
            << int(static_cast<unsigned char>(bad)) << " at " << at << " of " << length;
        EXPECT_FALSE(IsPlainMarkup(piece))
            << int(static_cast<unsigned char>(bad)) << " at " << at << " of " << length;
      }
      EXPECT_TRUE(IsPlainText(std::string(length, 'x')));
    }
  }
}

// Two spaces together anywhere, also across the border of two blocks, and a space at either
// end; single spaces everywhere else.
TEST(PlainBytes, MarkupFindsWhiteSpaceThatABrowserCollapses) {
  for (std::size_t length = 3; length <= 50; ++length) {
    std::string spaced(length, 'x');
    for (std::size_t at = 1; at + 1 < length; at += 2) spaced[at] = ' ';
    EXPECT_TRUE(IsPlainMarkup(spaced)) << spaced.size();
    for (std::size_t at = 1; at + 2 < length; ++at) {
      std::string piece(length, 'x');
      piece[at] = piece[at + 1] = ' ';
      EXPECT_FALSE(IsPlainMarkup(piece)) << "at " << at << " of " << length;
      EXPECT_TRUE(IsPlainText(piece));
    }
    std::string leading(length, 'x');
    leading.front() = ' ';
    std::string trailing(length, 'x');
    trailing.back() = ' ';
    EXPECT_FALSE(IsPlainMarkup(leading));
    EXPECT_FALSE(IsPlainMarkup(trailing));
  }
}

}  // namespace
}  // namespace html
