# Warnings and sanitizers for every target of the project.
function(linkfang_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(LINKFANG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(LINKFANG_SANITIZE)
  add_compile_options(-fsanitize=${LINKFANG_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${LINKFANG_SANITIZE})
endif()

include(GoogleTest)

# linkfang_add_test(NAME [GTEST] SOURCES file... LIBS lib... [ENV VAR=value...])
# One executable per test file. A GoogleTest executable (GTEST) registers each of its cases
# with CTest as NAME.Suite.Case, so that one case runs by name (ctest -R); any other
# registers as NAME.
function(linkfang_add_test name)
  cmake_parse_arguments(ARG "GTEST" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  linkfang_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_GTEST)
    # Listed when ctest runs, not at build time, so a build never runs what it built.
    gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "${ARG_ENV}" TIMEOUT 300)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}" TIMEOUT 300)
  endif()
endfunction()

# linkfang_add_gtest_folder(PREFIX lib...): every *_test.cpp of the calling folder becomes the
# GoogleTest executable PREFIX_<file>, linked with the libraries named and gtest_main.
function(linkfang_add_gtest_folder prefix)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(test ${source} NAME_WE)
    linkfang_add_test(${prefix}_${test} GTEST SOURCES ${source} LIBS ${ARGN} GTest::gtest_main)
  endforeach()
endfunction()
