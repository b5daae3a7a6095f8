# What the Windows cross build takes in place of the build machine's own
# libraries and tools (included from host/CMakeLists.txt when cross-building):
#
# - Brotli's decoder and ICU's character properties, compiled for Windows from
#   the Debian sources of the very releases the native build links, and
#   offered under the same target names the native build gets from pkg-config;
# - nlohmann/json, header-only, from the build machine's package;
# - the build-time tools (embed_files, embed_icon), which must run on the
#   build machine: imported from a native build, see VANTAROKS_BUILD_TOOLS.

include("${CMAKE_CURRENT_LIST_DIR}/debian-source.cmake")

# --- Build-time tools from the native build --------------------------------

set(VANTAROKS_BUILD_TOOLS "" CACHE FILEPATH
  "vantaroks-build-tools.cmake written by a native build of this project")
if(NOT EXISTS "${VANTAROKS_BUILD_TOOLS}")
  message(FATAL_ERROR
    "The Windows build runs the build-time tools of a native build: build the native "
    "project first and pass -DVANTAROKS_BUILD_TOOLS=<native build>/vantaroks-build-tools.cmake")
endif()
include("${VANTAROKS_BUILD_TOOLS}")

# --- Brotli's decoder ---------------------------------------------------------

vantaroks_debian_source(brotli libbrotli-dev VANTAROKS_BROTLI_SOURCE)
file(GLOB VANTAROKS_BROTLI_DECODER_SOURCES
  "${VANTAROKS_BROTLI_SOURCE}/c/common/*.c"
  "${VANTAROKS_BROTLI_SOURCE}/c/dec/*.c")
add_library(vantaroks_brotli_decoder STATIC ${VANTAROKS_BROTLI_DECODER_SOURCES})
target_include_directories(vantaroks_brotli_decoder SYSTEM PUBLIC "${VANTAROKS_BROTLI_SOURCE}/c/include")
target_compile_options(vantaroks_brotli_decoder PRIVATE -w)

add_library(PkgConfig::BROTLI INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BROTLI INTERFACE vantaroks_brotli_decoder)

# --- ICU's character properties ----------------------------------------------

# ICU's common library with the stub data library: the link scope asks only
# for character properties, which are compiled into the common library, so
# the executable carries no ICU data file and none of the i18n library.
vantaroks_debian_source(icu libicu-dev VANTAROKS_ICU_SOURCE)
set(icu "${VANTAROKS_ICU_SOURCE}/source")
file(GLOB VANTAROKS_ICU_COMMON_SOURCES "${icu}/common/*.cpp")
add_library(vantaroks_icu STATIC ${VANTAROKS_ICU_COMMON_SOURCES} "${icu}/stubdata/stubdata.cpp")
target_include_directories(vantaroks_icu SYSTEM PUBLIC "${icu}/common")
target_compile_definitions(vantaroks_icu
  PUBLIC U_STATIC_IMPLEMENTATION
  PRIVATE U_COMMON_IMPLEMENTATION)
set_target_properties(vantaroks_icu PROPERTIES CXX_STANDARD 17)
target_compile_options(vantaroks_icu PRIVATE -w)
unset(icu)

add_library(PkgConfig::ICU INTERFACE IMPORTED)
target_link_libraries(PkgConfig::ICU INTERFACE vantaroks_icu)

# --- nlohmann/json ---------------------------------------------------------------

# Header-only: its folder alone is put on the include path, never the build
# machine's /usr/include with its C library headers.
set(VANTAROKS_JSON_INCLUDE_DIR "${CMAKE_BINARY_DIR}/cross-include")
file(MAKE_DIRECTORY "${VANTAROKS_JSON_INCLUDE_DIR}")
file(CREATE_LINK /usr/include/nlohmann "${VANTAROKS_JSON_INCLUDE_DIR}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${VANTAROKS_JSON_INCLUDE_DIR}")
