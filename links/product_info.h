// Who makes Linkfang and where to reach them: the credit line of the link page, the
// information dialog and the help page all read these.
#pragma once

#include <string_view>

namespace links::product {

inline constexpr std::string_view AuthorName = "The Linkfang Team";
inline constexpr std::string_view AuthorPageURL = "http://linkfang.example/team";
inline constexpr std::string_view AuthorNotice = "Copyright (c) 2026 The Linkfang Team";
inline constexpr std::string_view ContactAddress = "linkfang@linkfang.example";
inline constexpr std::string_view HomePageURL = "http://linkfang.example/";

}  // namespace links::product
