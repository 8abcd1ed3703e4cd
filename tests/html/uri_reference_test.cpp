/*
 * Checks that a reference is resolved against a base URI and that a scheme is cut from the front
 * of a text. A table of reference and result pairs feeds one parameterized test, where the base is
 * fixed; bases without a path and the scheme rules have tests of their own.
 */
#include "html/uri_reference.h"

#include <gtest/gtest.h>

#include <string>

namespace html {
namespace {

struct Resolution {
  const char* reference;
  const char* resolved;
};

class Rfc3986Examples : public ::testing::TestWithParam<Resolution> {};

// Section 5.4 of RFC 3986, normal and abnormal examples, against its base.
TEST_P(Rfc3986Examples, ResolveAsTheStandardSays) {
  EXPECT_EQ(ResolveReference(GetParam().reference, "http://a/b/c/d;p?q"), GetParam().resolved);
}

// The base path /b/c/d;p loses its last segment before a relative path is joined, so "../g"
// becomes /b/c/../g and then /b/g. A ".." beyond the root is dropped, which is why "../../../g"
// still gives /g. Dots behind "?" or "#" are left alone.
const Resolution Examples[] = {
    {"g:h", "g:h"},
    {"g", "http://a/b/c/g"},
    {"./g", "http://a/b/c/g"},
    {"g/", "http://a/b/c/g/"},
    {"/g", "http://a/g"},
    {"//g", "http://g"},
    {"?y", "http://a/b/c/d;p?y"},
    {"g?y", "http://a/b/c/g?y"},
    {"#s", "http://a/b/c/d;p?q#s"},
    {"g#s", "http://a/b/c/g#s"},
    {"g?y#s", "http://a/b/c/g?y#s"},
    {";x", "http://a/b/c/;x"},
    {"g;x", "http://a/b/c/g;x"},
    {"g;x?y#s", "http://a/b/c/g;x?y#s"},
    {"", "http://a/b/c/d;p?q"},
    {".", "http://a/b/c/"},
    {"./", "http://a/b/c/"},
    {"..", "http://a/b/"},
    {"../", "http://a/b/"},
    {"../g", "http://a/b/g"},
    {"../..", "http://a/"},
    {"../../", "http://a/"},
    {"../../g", "http://a/g"},
    {"../../../g", "http://a/g"},
    {"../../../../g", "http://a/g"},
    {"/./g", "http://a/g"},
    {"/../g", "http://a/g"},
    {"g.", "http://a/b/c/g."},
    {".g", "http://a/b/c/.g"},
    {"g..", "http://a/b/c/g.."},
    {"..g", "http://a/b/c/..g"},
    {"./../g", "http://a/b/g"},
    {"./g/.", "http://a/b/c/g/"},
    {"g/./h", "http://a/b/c/g/h"},
    {"g/../h", "http://a/b/c/h"},
    {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
    {"g;x=1/../y", "http://a/b/c/y"},
    {"g?y/./x", "http://a/b/c/g?y/./x"},
    {"g?y/../x", "http://a/b/c/g?y/../x"},
    {"g#s/./x", "http://a/b/c/g#s/./x"},
    {"g#s/../x", "http://a/b/c/g#s/../x"},
    {"http:g", "http:g"},
    // What a page writes that no URI may hold stays as it is.
    {"a b/\xC3\xA4|[1]", "http://a/b/c/a b/\xC3\xA4|[1]"},
};

INSTANTIATE_TEST_SUITE_P(Section54, Rfc3986Examples, ::testing::ValuesIn(Examples));

// A relative path needs a slash put between host and path, but a reference with only a query keeps
// the empty path and gets none.
TEST(UriReference, BaseWithoutPathOrWithAnEmptyOne) {
  EXPECT_EQ(ResolveReference("x.html", "https://host.example"), "https://host.example/x.html");
  EXPECT_EQ(ResolveReference("?q", "https://host.example"), "https://host.example?q");
}

// The scheme keeps its case, and a drive letter counts as one. A leading digit, or a slash or
// space before the colon, gives an empty result.
TEST(UriReference, SchemeIsALetterThenSchemeCharactersUpToTheColon) {
  EXPECT_EQ(SchemeOf("HTTPS://x"), "HTTPS");
  EXPECT_EQ(SchemeOf("svn+ssh://x"), "svn+ssh");
  EXPECT_EQ(SchemeOf("c:\\dir"), "c");
  EXPECT_EQ(SchemeOf("1a:b"), "");
  EXPECT_EQ(SchemeOf("/a:b"), "");
  EXPECT_EQ(SchemeOf("a b:c"), "");
  EXPECT_EQ(SchemeOf("noscheme"), "");
}

}  // namespace
}  // namespace html
