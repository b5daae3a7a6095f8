# Build step: turns a text file into a C++ source defining one function that
# returns it, so the program carries the file without reading it at run time.
#
#   cmake -DINPUT=<file> -DOUTPUT=<.cpp> -DFUNCTION=<qualified name> -DHEADER=<header> -P embed-text.cmake
#
# An unchanged source is not rewritten, so an unchanged file recompiles nothing.
file(READ "${INPUT}" text)
string(FIND "${text}" ")text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing sequence")
endif()
string(REGEX MATCH "^(.*)::([^:]+)$" _ "${FUNCTION}")
set(namespace "${CMAKE_MATCH_1}")
set(name "${CMAKE_MATCH_2}")
set(source "// Generated from ${INPUT} at build time; do not edit.
#include \"${HEADER}\"

namespace ${namespace} {

std::string_view ${name}()
{
    return R\"text(${text})text\";
}

} // namespace ${namespace}
")
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
