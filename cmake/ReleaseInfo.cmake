# What the installed files say about this release. The version is the project's; the rest
# is set here once, and the manual pages, the AppStream metadata, the package and its
# changelog all take it from here.

# The day of this release, as packaging/debian/changelog dates it.
set(LINKFANG_RELEASE_DATE 2026-12-22)

# The reverse-DNS name of the desktop entry, the AppStream component and the Wayland app id.
set(LINKFANG_APP_ID example.linkfang.linkfang)

# The home page is the one the program itself opens; software centres want it over https.
file(STRINGS ${PROJECT_SOURCE_DIR}/links/product_info.h home_page_line REGEX "HomePageURL =")
if(NOT home_page_line MATCHES "\"http://([^\"]*)\"")
  message(FATAL_ERROR "links/product_info.h names no http:// HomePageURL")
endif()
set(LINKFANG_HOME_PAGE_HTTPS "https://${CMAKE_MATCH_1}")

set(LINKFANG_MAINTAINER "The Linkfang Team <linkfang@linkfang.example>")
