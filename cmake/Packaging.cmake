# `cpack -G DEB` in the build folder makes a Debian package of everything `cmake --install`
# puts in place, with its dependencies found by dpkg-shlibdeps from the libraries the
# programs link, and the copyright file and changelog that Debian asks of every package.

set(package_docs ${CMAKE_INSTALL_DATADIR}/doc/linkfang)

# A native package (no Debian revision): its changelog is changelog.gz. Its newest entry must
# be this release, of this day, or the package would contradict the programs and man pages.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^linkfang \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog does not begin with version ${PROJECT_VERSION}")
endif()
# The day of the newest entry's sign-off line (" -- Name <mail>  Tue, 22 Dec 2026 ..."),
# as YYYY-MM-DD.
function(changelog_release_date out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog sign_off REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT sign_off MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "packaging/debian/changelog has no dated sign-off line")
  endif()
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months ${CMAKE_MATCH_2} month)
  math(EXPR month "${month} + 1")
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  foreach(part month day)
    string(LENGTH "${${part}}" length)
    if(length EQUAL 1)
      set(${part} "0${${part}}")
    endif()
  endforeach()
  set(${out} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()
changelog_release_date(changelog_date)
if(NOT changelog_date STREQUAL LINKFANG_RELEASE_DATE)
  message(FATAL_ERROR
    "packaging/debian/changelog dates ${PROJECT_VERSION} ${changelog_date}, not ${LINKFANG_RELEASE_DATE}")
endif()
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory packaging
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/debian/changelog packaging/
  COMMAND gzip -9 --no-name --force packaging/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Compressing the package changelog")
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${package_docs})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${package_docs})

# Debian wants directories 0755 whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME linkfang)
set(CPACK_PACKAGE_VENDOR "The Linkfang Team")
set(CPACK_PACKAGE_CONTACT "${LINKFANG_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collect web links from HTML files")
set(CPACK_PACKAGE_DESCRIPTION
  "Linkfang scans saved web pages and bookmark files for http:// links and\n"
  "keeps each with its title in a sorted list without duplicates. The list\n"
  "can be opened link by link in the web browser, thinned out, and saved as\n"
  "an HTML page of list items or as a plain list of URLs. linkfang-collect\n"
  "does the same from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_HOMEPAGE_URL "${LINKFANG_HOME_PAGE_HTTPS}")
set(CPACK_STRIP_FILES ON)
set(CPACK_LINKFANG_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/" "/\\\\.git/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# No library brings the opener: without xdg-open (xdg-utils) Return, a double-click, Help and
# Contact Me open nothing. CPack adds the libraries dpkg-shlibdeps finds to this list.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_GENERATOR DEB)
include(CPack)

# scripts/run builds the window alone (--target linkfang); whatever the installation and the
# package take from the build tree is built with it, so that `cmake --install` and cpack work
# from that build as from a whole one. linkfang-collect brings the modules it loads.
if(LINKFANG_APP)
  add_dependencies(linkfang linkfang-collect man_pages package_changelog)
endif()
