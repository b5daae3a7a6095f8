# The WebView2 SDK: NuGet's Microsoft.Web.WebView2, restored with the dotnet
# CLI into the build folder at configure time (never into the source tree).
# It gives the SDK's own header and the loader as a static library, built
# with MSVC; the loader is prepared here so that MinGW's linker takes it
# (see web_view/webview2_loader_runtime.cpp for the rest).
#
# Defines: VANTAROKS_WEBVIEW2_INCLUDE_DIR, VANTAROKS_WEBVIEW2_TARGET_VERSION (a wide
# string literal) and VANTAROKS_WEBVIEW2_LOADER_OBJECTS.

set(VANTAROKS_WEBVIEW2_VERSION 1.0.2903.40)

set(sdk_dir "${CMAKE_BINARY_DIR}/webview2-sdk")
set(package_dir "${sdk_dir}/packages/microsoft.web.webview2/${VANTAROKS_WEBVIEW2_VERSION}")

if(NOT EXISTS "${package_dir}/build/native/include/WebView2.h")
  find_program(DOTNET_EXECUTABLE dotnet REQUIRED)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env DOTNET_NOLOGO=1 DOTNET_CLI_TELEMETRY_OPTOUT=1 "${DOTNET_EXECUTABLE}" --version
    OUTPUT_VARIABLE dotnet_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX MATCH "^[0-9]+" dotnet_major "${dotnet_version}")
  # A project that exists only to name the package: restoring it fetches the
  # package, whatever the project's framework.
  file(WRITE "${sdk_dir}/restore/restore.csproj" "<Project Sdk=\"Microsoft.NET.Sdk\">
  <PropertyGroup><TargetFramework>net${dotnet_major}.0</TargetFramework></PropertyGroup>
  <ItemGroup>
    <PackageReference Include=\"Microsoft.Web.WebView2\" Version=\"[${VANTAROKS_WEBVIEW2_VERSION}]\" />
  </ItemGroup>
</Project>
")
  message(STATUS "Restoring Microsoft.Web.WebView2 ${VANTAROKS_WEBVIEW2_VERSION}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env DOTNET_NOLOGO=1 DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1
      "${DOTNET_EXECUTABLE}" restore "${sdk_dir}/restore/restore.csproj"
      --packages "${sdk_dir}/packages" --nologo
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT EXISTS "${package_dir}/build/native/include/WebView2.h")
    message(FATAL_ERROR "Restoring Microsoft.Web.WebView2 failed:\n${output}")
  endif()
endif()

set(VANTAROKS_WEBVIEW2_INCLUDE_DIR "${package_dir}/build/native/include")

# The runtime release the SDK targets, as its options header names it.
file(STRINGS "${VANTAROKS_WEBVIEW2_INCLUDE_DIR}/WebView2EnvironmentOptions.h" target_line
  REGEX "#define CORE_WEBVIEW_TARGET_PRODUCT_VERSION")
string(REGEX MATCH "L\"[0-9.]+\"" VANTAROKS_WEBVIEW2_TARGET_VERSION "${target_line}")
if(NOT VANTAROKS_WEBVIEW2_TARGET_VERSION)
  message(FATAL_ERROR "The WebView2 SDK names no target runtime version")
endif()

# The loader's objects, each with the interface IDs it defines made local
# (WebView2.h defines the same IDs as COMDAT constants in every file that
# includes it, and MinGW's linker will not merge those with the loader's
# plain definitions) and without MSVC's linker directives, which name MSVC's
# libraries and which MinGW's linker cannot read.
set(loader_library "${package_dir}/build/native/x64/WebView2LoaderStatic.lib")
set(loader_dir "${sdk_dir}/loader")
set(preparation --wildcard "--localize-symbol=IID_*" --remove-section=.drectve)
set(prepared "")
if(EXISTS "${loader_dir}/prepared.stamp")
  file(READ "${loader_dir}/prepared.stamp" prepared)
endif()
if(NOT prepared STREQUAL "${preparation}")
  file(REMOVE_RECURSE "${loader_dir}")
  file(MAKE_DIRECTORY "${loader_dir}")
  execute_process(COMMAND "${CMAKE_AR}" t "${loader_library}"
    OUTPUT_VARIABLE members OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" members "${members}")
  foreach(member IN LISTS members)
    get_filename_component(member_dir "${member}" DIRECTORY)
    file(MAKE_DIRECTORY "${loader_dir}/${member_dir}")
  endforeach()
  execute_process(COMMAND "${CMAKE_AR}" x "${loader_library}"
    WORKING_DIRECTORY "${loader_dir}" COMMAND_ERROR_IS_FATAL ANY)
  foreach(member IN LISTS members)
    execute_process(COMMAND "${CMAKE_OBJCOPY}" ${preparation} "${loader_dir}/${member}"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(WRITE "${loader_dir}/prepared.stamp" "${preparation}")
endif()
file(GLOB_RECURSE VANTAROKS_WEBVIEW2_LOADER_OBJECTS "${loader_dir}/*.obj")

unset(sdk_dir)
unset(package_dir)
unset(loader_library)
unset(loader_dir)
unset(target_line)
unset(preparation)
unset(prepared)
