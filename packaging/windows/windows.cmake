# The Windows setup program: NSIS, run on the build machine over the
# cross-built executable. Built on request: `cmake --build <dir> --target installer`.

find_program(MAKENSIS_EXECUTABLE makensis)
if(NOT MAKENSIS_EXECUTABLE)
  message(STATUS "makensis not found: no target for the Windows setup program")
  return()
endif()

set(VANTAROKS_INSTALLER "${CMAKE_BINARY_DIR}/${VANTAROKS_PRODUCT_NAME}-${VANTAROKS_VERSION}-setup.exe")
set(_script "${CMAKE_CURRENT_LIST_DIR}/installer.nsi")
add_custom_command(
  OUTPUT "${VANTAROKS_INSTALLER}"
  COMMAND "${MAKENSIS_EXECUTABLE}" -V2 -INPUTCHARSET UTF8
    "-DPRODUCT_NAME=${VANTAROKS_PRODUCT_NAME}"
    "-DVERSION=${VANTAROKS_VERSION}"
    "-DVERSION_QUAD=${VANTAROKS_VERSION_QUAD}"
    "-DIDENTIFIER=${VANTAROKS_IDENTIFIER}"
    "-DDESCRIPTION=${VANTAROKS_DESCRIPTION}"
    "-DPUBLISHER=${VANTAROKS_PUBLISHER}"
    "-DHOMEPAGE=${VANTAROKS_HOMEPAGE}"
    "-DEXECUTABLE=$<TARGET_FILE:vantaroks>"
    "-DICON=${PROJECT_SOURCE_DIR}/host/icons/icon.ico"
    "-DOUTFILE=${VANTAROKS_INSTALLER}"
    "${_script}"
  DEPENDS vantaroks "${_script}" "${PROJECT_SOURCE_DIR}/host/icons/icon.ico"
  COMMENT "Making the Windows setup program"
  VERBATIM)
add_custom_target(installer DEPENDS "${VANTAROKS_INSTALLER}")
