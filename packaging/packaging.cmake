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

# The day of the release: the metainfo's release entry, the Debian changelog
# and the manual page name it. It is the day of the commit being built, in
# UTC, like every timestamp in the packages: SOURCE_DATE_EPOCH where it is
# set (scripts/package sets it from the commit), else the commit's time. A
# developer's build from a tree without git (a tarball) has no commit: it
# ships nothing, so the day it is configured serves there.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_release_epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  set(_release_epoch "")
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE _release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit moves the day: configure again when HEAD moves.
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --absolute-git-dir
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE _git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${_git_dir}/logs/HEAD")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_git_dir}/logs/HEAD")
    endif()
  endif()
  if(_release_epoch STREQUAL "" AND NOT VANTAROKS_PACKAGING)
    string(TIMESTAMP _release_epoch "%s" UTC)
    message(STATUS "No git commit to date the release by: the release date is today's "
      "(a packaging build needs a git checkout or SOURCE_DATE_EPOCH)")
  endif()
endif()
if(NOT _release_epoch MATCHES "^[0-9]+$")
  if(_release_epoch STREQUAL "")
    set(_release_epoch "no git commit was found")
  else()
    set(_release_epoch "'${_release_epoch}' is no time in seconds")
  endif()
  message(FATAL_ERROR "A package's release date is the day of the commit being built, and "
    "${_release_epoch}: configure in a git checkout, or set SOURCE_DATE_EPOCH")
endif()
execute_process(COMMAND date -u -d "@${_release_epoch}" +%Y-%m-%d
  OUTPUT_VARIABLE VANTAROKS_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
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
