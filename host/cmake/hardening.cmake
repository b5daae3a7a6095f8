# The hardening a Debian package gets by default (dpkg-buildflags with
# hardening=+all): a program that reads what a web page sends it should
# have it too, and every build gets it, so the tested build is the shipped one.
#   - the stack protector on every function with an array or an address taken;
#   - FORTIFY_SOURCE: the C library's checked copies where the size is known
#     (it needs the optimiser, so Debug builds go without);
#   - PIE, and the relocations read-only once bound, all bound at start
#     (full RELRO), so no writable table of function addresses is left.
# The fuzzing and sanitizer builds leave them to their sanitizers, which
# check the same faults more closely and are documented not to mix with
# FORTIFY_SOURCE.
# The Windows executable gets ASLR (high-entropy) and DEP from the linker's
# defaults, and MinGW-w64's stack protector: GCC's driver links libssp for it,
# statically with the rest of the runtime (see the toolchain file), so the
# executable stays one file.

if(MSVC OR VANTAROKS_FUZZ OR VANTAROKS_SANITIZE)
  return()
endif()

if(WIN32)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
