# The hardening Debian builds its packages with (dpkg-buildflags with hardening=+all):
# fortified libc calls, a strong stack protector, a read-only GOT bound at start (relro, now)
# and a position-independent executable. For every optimised build, whose binaries are the
# ones installed and packaged; the sanitizer and fuzz builds keep their own flags, and a Debug
# build has no optimisation for _FORTIFY_SOURCE to work with.
if(NOT LINKFANG_SANITIZE AND NOT LINKFANG_FUZZ)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_definitions("$<${optimised}:_FORTIFY_SOURCE=2>")
  add_compile_options("$<${optimised}:-fstack-protector-strong>")
  add_link_options("$<${optimised}:LINKER:-z,relro,-z,now>")
endif()
