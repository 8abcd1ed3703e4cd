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

# linkfang_add_test(NAME SOURCES file... LIBS lib... [ENV VAR=value...])
# One executable per test file, registered with CTest under its name.
function(linkfang_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  linkfang_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "LINKFANG_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;${ARG_ENV}"
    TIMEOUT 300)
endfunction()
