# What the Windows cross build takes in place of the build machine's own
# libraries and tools (included from host/CMakeLists.txt when cross-building):
#
# - Brotli's decoder, compiled for Windows from the Debian sources of the
#   very release the native build links, and offered under the same target
#   name the native build gets from pkg-config;
# - nlohmann/json, header-only, from the build machine's package;
# - the build-time tools (embed_files, embed_icon, word_class_table), which
#   must run on the build machine: imported from a native build, see
#   VANTAROKS_BUILD_TOOLS. The word-class table is how the program does
#   without ICU: the native build's tool reads the build machine's ICU.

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

# --- nlohmann/json ---------------------------------------------------------------

# Header-only: its folder alone is put on the include path, never the build
# machine's /usr/include with its C library headers.
set(VANTAROKS_JSON_INCLUDE_DIR "${CMAKE_BINARY_DIR}/cross-include")
file(MAKE_DIRECTORY "${VANTAROKS_JSON_INCLUDE_DIR}")
file(CREATE_LINK /usr/include/nlohmann "${VANTAROKS_JSON_INCLUDE_DIR}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${VANTAROKS_JSON_INCLUDE_DIR}")
