# The application's identity as the packages need it, read from the program's
# own settings so that the name, version, identifier and description are
# written in one place only. Included before project(): the version is the
# project's version too.

set(_vantaroks_settings "${CMAKE_CURRENT_LIST_DIR}/../src/core/app_settings.cpp")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_vantaroks_settings}")
file(READ "${_vantaroks_settings}" _vantaroks_settings_text)

# Reads one string literal of the settings: `pattern` is the text before it.
function(_vantaroks_setting variable pattern)
  if(NOT _vantaroks_settings_text MATCHES "${pattern}\"([^\"]*)\"")
    message(FATAL_ERROR "app-identity.cmake: no setting matching '${pattern}' in ${_vantaroks_settings}")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

_vantaroks_setting(VANTAROKS_PRODUCT_NAME "product_name = ")
_vantaroks_setting(VANTAROKS_VERSION "version_text = ")
_vantaroks_setting(VANTAROKS_IDENTIFIER "settings\\.identifier = ")
_vantaroks_setting(VANTAROKS_DESCRIPTION "settings\\.description = ")

if(NOT VANTAROKS_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "app-identity.cmake: the packages need a plain major.minor.patch version, not '${VANTAROKS_VERSION}'")
endif()
# Windows version blocks and installers count in four parts.
set(VANTAROKS_VERSION_COMMAS "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
set(VANTAROKS_VERSION_QUAD "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.0")

# The product website, a setting of the front end.
set(_vantaroks_frontend_settings "${CMAKE_CURRENT_LIST_DIR}/../../frontend/settings.ts")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_vantaroks_frontend_settings}")
file(READ "${_vantaroks_frontend_settings}" _vantaroks_frontend_text)
if(NOT _vantaroks_frontend_text MATCHES "productWebsiteAddress = \"(https://[^\"]*)\"")
  message(FATAL_ERROR "app-identity.cmake: no https productWebsiteAddress in ${_vantaroks_frontend_settings}")
endif()
set(VANTAROKS_HOMEPAGE "${CMAKE_MATCH_1}")
