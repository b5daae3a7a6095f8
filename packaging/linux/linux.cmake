# The Linux desktop application: executable, desktop entry, icons in the
# hicolor theme, AppStream metainfo and the Debian documentation files; then
# the Debian package that CPack makes of exactly that layout.

set(_packaging_dir "${CMAKE_CURRENT_LIST_DIR}")
set(_generated "${CMAKE_BINARY_DIR}/packaging")
set(VANTAROKS_EXECUTABLE "vantaroks")

install(TARGETS vantaroks RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The screenshot's size, from its PNG header (width and height follow the
# signature and the IHDR chunk's length and type).
set(_screenshot "${PROJECT_SOURCE_DIR}/docs/images/dashboard.png")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_screenshot}")
file(READ "${_screenshot}" _png_size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${_png_size}" 0 8 _png_width)
string(SUBSTRING "${_png_size}" 8 8 _png_height)
math(EXPR VANTAROKS_SCREENSHOT_WIDTH "0x${_png_width}")
math(EXPR VANTAROKS_SCREENSHOT_HEIGHT "0x${_png_height}")

set(_desktop "${_generated}/${VANTAROKS_IDENTIFIER}.desktop")
set(_metainfo "${_generated}/${VANTAROKS_IDENTIFIER}.metainfo.xml")
configure_file("${_packaging_dir}/com.vantarok.net.desktop.in" "${_desktop}" @ONLY)
configure_file("${_packaging_dir}/com.vantarok.net.metainfo.xml.in" "${_metainfo}" @ONLY)
install(FILES "${_desktop}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The packaging icons, each at the size its pixels have; the themed icon is
# named after the application identifier, as the desktop entry asks for it.
set(_icons "${PROJECT_SOURCE_DIR}/host/icons")
foreach(_icon IN ITEMS "32x32:32x32.png" "128x128:128x128.png" "256x256:128x128@2x.png" "scalable:icon.svg")
  string(REPLACE ":" ";" _icon "${_icon}")
  list(GET _icon 0 _size)
  list(GET _icon 1 _file)
  get_filename_component(_extension "${_file}" LAST_EXT)
  install(FILES "${_icons}/${_file}"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}/apps"
    RENAME "${VANTAROKS_IDENTIFIER}${_extension}")
endforeach()

# Debian wants a copyright file and a compressed changelog beside every
# package; gzip -n keeps the archive free of names and times.
set(_changelog "${_generated}/changelog")
execute_process(COMMAND date -u -R -d "${VANTAROKS_RELEASE_DATE}"
  OUTPUT_VARIABLE VANTAROKS_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file("${_packaging_dir}/changelog.in" "${_changelog}" @ONLY)
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(
  OUTPUT "${_changelog}.gz"
  COMMAND "${GZIP_EXECUTABLE}" -9 -n -c "${_changelog}" > "${_changelog}.gz"
  DEPENDS "${_changelog}"
  COMMENT "Compressing the Debian changelog")
add_custom_target(vantaroks_changelog ALL DEPENDS "${_changelog}.gz")
install(FILES "${_packaging_dir}/copyright" "${_changelog}.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The manual page, compressed the same way.
set(_manual "${_generated}/${VANTAROKS_EXECUTABLE}.1")
configure_file("${_packaging_dir}/vantaroks.1.in" "${_manual}" @ONLY)
add_custom_command(
  OUTPUT "${_manual}.gz"
  COMMAND "${GZIP_EXECUTABLE}" -9 -n -c "${_manual}" > "${_manual}.gz"
  DEPENDS "${_manual}"
  COMMENT "Compressing the manual page")
add_custom_target(vantaroks_manual ALL DEPENDS "${_manual}.gz")
install(FILES "${_manual}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# --- The Debian package ------------------------------------------------------

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${VANTAROKS_PRODUCT_NAME}")
set(CPACK_PACKAGE_VERSION "${VANTAROKS_VERSION}")
set(CPACK_PACKAGE_VENDOR "${VANTAROKS_PUBLISHER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VANTAROKS_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VANTAROKS_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTAROKS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The summary above is the first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "vantaroks runs a node of the Pallimorn Network from the desktop. Its one
small window shows the node at a glance: the tokens it has earned, whether
it can go online, and the user's authorization code, which one click copies.")
# The libraries' packages are computed from the executable, not listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
