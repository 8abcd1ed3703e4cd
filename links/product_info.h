// Who makes Linkfang and where to reach them: the credit line of the link page, the
// information dialog and the help page all read these.
#pragma once

#include <string_view>

namespace links::product {

inline constexpr std::string_view AuthorName = "The Linkfang Team";
inline constexpr std::string_view AuthorPageURL = "http://linkfang.example/team";
// "© 2026 The Linkfang Team" in UTF-8: short enough to stand in front of the information
// dialog's buttons in its bold font.
inline constexpr std::string_view AuthorNotice = "\xC2\xA9 2026 The Linkfang Team";
inline constexpr std::string_view ContactAddress = "linkfang@linkfang.example";
// The copyright line of LICENSE, in ASCII as it stands there, and the licence it grants: what
// linkfang-collect --version prints.
inline constexpr std::string_view CopyrightLine = "Copyright (c) 2026 The Linkfang Team";
inline constexpr std::string_view LicenseLine =
    "License: MIT (free to use, change and pass on; no warranty)";
inline constexpr std::string_view HomePageURL = "http://linkfang.example/";

}  // namespace links::product
