# The client under AddressSanitizer (with its leak checker) and
# UndefinedBehaviorSanitizer: a test-only build (scripts/test-sanitizers),
# never shipped. Every target of ours is instrumented; GTK, WebKit and the
# other system libraries are not, so a fault is caught where our code makes
# it or hands a library a bad pointer.
#   - frame pointers kept, for whole stacks in the reports;
#   - an undefined-behaviour finding ends the program as an address finding
#     does, so no report scrolls past unnoticed;
#   - FORTIFY_SOURCE is left out (hardening.cmake): the sanitizers check the
#     same copies more closely and are documented not to mix with it.
# What the reports may leave out (the libraries' own one-time allocations,
# a check that cannot work across a library's boundary) is listed with the
# reasons in host/tests/sanitizers/.

if(NOT VANTAROKS_SANITIZE)
  return()
endif()
if(MSVC OR WIN32 OR VANTAROKS_FUZZ)
  message(FATAL_ERROR "VANTAROKS_SANITIZE is for the Linux client's native build")
endif()

set(vantaroks_sanitizers -fsanitize=address,undefined)
add_compile_options(${vantaroks_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
add_link_options(${vantaroks_sanitizers})
