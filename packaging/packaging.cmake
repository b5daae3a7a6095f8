# What `cmake --install` lays out and what the packages carry: on Linux a
# desktop application under any prefix and a Debian package made by CPack,
# on Windows (cross build) the setup program made by NSIS.

include(GNUInstallDirs)

# A build folder keeps its options from one configure to the next, so a
# folder once configured for the browser tests would otherwise package a
# client that any WebDriver client can drive.
option(VANTAROKS_PACKAGING "Build what the packages ship (scripts/package sets it)" OFF)
if(VANTAROKS_AUTOMATION)
  if(VANTAROKS_PACKAGING)
    message(FATAL_ERROR "VANTAROKS_AUTOMATION=ON lets a WebDriver client drive the window: "
      "it is for the browser tests only, and a packaging build (VANTAROKS_PACKAGING=ON) must not have it. "
      "Configure this folder with -DVANTAROKS_AUTOMATION=OFF, or package from another folder.")
  endif()
  # Nor is there anything to install or package from such a build.
  return()
endif()

# The day the version in the settings was released: the metainfo's release
# entry and the Debian changelog name it. Change it with the version.
set(VANTAROKS_RELEASE_DATE "2026-12-16")
set(VANTAROKS_PUBLISHER "The vantaroks authors")
set(VANTAROKS_MAINTAINER "${VANTAROKS_PUBLISHER} <maintainers@vantarok.net>"
  CACHE STRING "The packages' maintainer, as Name <address>")
# AppStream takes screenshots only as web addresses; the picture is
# docs/images/dashboard.png, published at this address with each release.
set(VANTAROKS_SCREENSHOT_URL "${VANTAROKS_HOMEPAGE}/images/dashboard.png"
  CACHE STRING "Where docs/images/dashboard.png is published")

if(TARGET vantaroks AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include("${CMAKE_CURRENT_LIST_DIR}/linux/linux.cmake")
endif()
if(TARGET vantaroks AND WIN32)
  include("${CMAKE_CURRENT_LIST_DIR}/windows/windows.cmake")
endif()
