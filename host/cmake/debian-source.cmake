# Fetches a Debian source package into the build folder at configure time,
# for libraries that Debian ships only for the build machine and that the
# Windows build compiles itself. The package's version is the one installed
# for the native build, so both builds use the same library release.
#
# apt runs on lists of its own inside the build folder: the machine's apt
# state is never touched, and the archive is the one the machine's own apt
# sources name (their binary entries, read as source entries).

set(VANTAROKS_DEBIAN_SOURCE_DIR "${CMAKE_BINARY_DIR}/debian-sources")

# Writes into <out_dir> (sources.list, sources.list.d/) the apt sources
# under <etc_dir> (/etc/apt for the machine's) with their binary entries
# turned into source entries, in all three places apt reads: sources.list
# and sources.list.d/*.list in the one-line format, sources.list.d/*.sources
# in deb822. Entries that were source entries already are left out, so none
# is listed twice.
function(vantaroks_write_source_entries etc_dir out_dir)
  file(MAKE_DIRECTORY "${out_dir}/sources.list.d")
  file(GLOB deb822_files "${etc_dir}/sources.list.d/*.sources")
  foreach(file IN LISTS deb822_files)
    file(READ "${file}" text)
    # "Types: deb" and "Types: deb deb-src" alike, never the "deb" in "deb-src".
    string(REGEX REPLACE "(^|\n)Types:([^\n]*[ \t])?deb([ \t][^\n]*)?(\n|$)" "\\1Types: deb-src\\4" text "${text}")
    get_filename_component(name "${file}" NAME)
    file(WRITE "${out_dir}/sources.list.d/${name}" "${text}")
  endforeach()
  file(GLOB one_line_parts "${etc_dir}/sources.list.d/*.list")
  foreach(file IN ITEMS "${etc_dir}/sources.list" ${one_line_parts})
    if(file STREQUAL "${etc_dir}/sources.list")
      set(target "${out_dir}/sources.list")
    else()
      get_filename_component(name "${file}" NAME)
      set(target "${out_dir}/sources.list.d/${name}")
    endif()
    set(text "")
    if(EXISTS "${file}")
      file(STRINGS "${file}" lines REGEX "^[ \t]*deb[ \t]")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*deb[ \t]" "deb-src " line "${line}")
        string(APPEND text "${line}\n")
      endforeach()
    endif()
    file(WRITE "${target}" "${text}")
  endforeach()
endfunction()

function(vantaroks_prepare_debian_sources)
  set(apt_dir "${VANTAROKS_DEBIAN_SOURCE_DIR}/apt")
  if(EXISTS "${apt_dir}/updated.stamp")
    return()
  endif()
  file(MAKE_DIRECTORY "${apt_dir}/lists/partial" "${apt_dir}/cache/archives/partial")
  vantaroks_write_source_entries(/etc/apt "${apt_dir}")
  vantaroks_apt(update)
  file(TOUCH "${apt_dir}/updated.stamp")
endfunction()

function(vantaroks_apt_command out_var)
  set(apt_dir "${VANTAROKS_DEBIAN_SOURCE_DIR}/apt")
  set(${out_var}
    -o "Dir::Etc::SourceList=${apt_dir}/sources.list"
    -o "Dir::Etc::SourceParts=${apt_dir}/sources.list.d"
    -o "Dir::State::Lists=${apt_dir}/lists"
    -o "Dir::Cache=${apt_dir}/cache"
    PARENT_SCOPE)
endfunction()

# Runs apt-get with the private lists; <status_var> gets its exit status.
function(vantaroks_try_apt status_var output_var)
  vantaroks_apt_command(options)
  execute_process(
    COMMAND apt-get -q ${options} ${ARGN}
    WORKING_DIRECTORY "${VANTAROKS_DEBIAN_SOURCE_DIR}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${status_var} ${status} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

macro(vantaroks_apt)
  vantaroks_try_apt(apt_status apt_output ${ARGN})
  if(NOT apt_status EQUAL 0)
    message(FATAL_ERROR "apt-get ${ARGN} failed:\n${apt_output}")
  endif()
endmacro()

# The versions of a source package that the lists name, newest first.
function(vantaroks_source_versions source_package out_var)
  vantaroks_apt_command(options)
  execute_process(
    COMMAND apt-cache ${options} showsrc --only-source "${source_package}"
    OUTPUT_VARIABLE text ERROR_QUIET)
  string(REGEX MATCHALL "(^|\n)Version: [^\n]+" lines "${text}")
  set(versions "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n?Version: " "" version "${line}")
    list(APPEND versions "${version}")
  endforeach()
  set(${out_var} "${versions}" PARENT_SCOPE)
endfunction()

# The unpacked tree of a source package fetched before, if any.
function(vantaroks_unpacked_tree source_package out_var)
  file(GLOB candidates LIST_DIRECTORIES true "${VANTAROKS_DEBIAN_SOURCE_DIR}/${source_package}-*")
  set(found "")
  foreach(candidate IN LISTS candidates)
    if(IS_DIRECTORY "${candidate}")
      set(found "${candidate}")
    endif()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# Unpacks the upstream tarball of <version> that apt-get source left in the
# folder into <package>-<upstream version>; <out_var> says what was used, or
# is empty when there is no such tarball.
function(vantaroks_upstream_tarball source_package version out_var)
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${version}")
  string(REGEX REPLACE "-[^-]+$" "" upstream "${upstream}")
  file(GLOB tarballs "${VANTAROKS_DEBIAN_SOURCE_DIR}/${source_package}_${upstream}.orig.tar.*")
  set(${out_var} "" PARENT_SCOPE)
  if(NOT tarballs)
    return()
  endif()
  list(GET tarballs 0 tarball)
  set(scratch "${VANTAROKS_DEBIAN_SOURCE_DIR}/upstream-${source_package}")
  file(REMOVE_RECURSE "${scratch}")
  file(ARCHIVE_EXTRACT INPUT "${tarball}" DESTINATION "${scratch}")
  file(GLOB top LIST_DIRECTORIES true "${scratch}/*")
  list(LENGTH top count)
  if(NOT count EQUAL 1 OR NOT IS_DIRECTORY "${top}")
    message(FATAL_ERROR "${tarball} does not hold one folder")
  endif()
  file(RENAME "${top}" "${VANTAROKS_DEBIAN_SOURCE_DIR}/${source_package}-${upstream}")
  file(REMOVE_RECURSE "${scratch}")
  get_filename_component(name "${tarball}" NAME)
  set(${out_var} "the upstream tarball ${name} (without Debian's changes)" PARENT_SCOPE)
endfunction()

# Sets <out_var> to the unpacked source tree of the Debian source package
# that built <installed_package>.
function(vantaroks_debian_source source_package installed_package out_var)
  vantaroks_unpacked_tree(${source_package} tree)
  if(NOT tree)
    execute_process(
      COMMAND dpkg-query -W "-f=\${source:Version}" "${installed_package}"
      OUTPUT_VARIABLE version RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR version STREQUAL "")
      message(FATAL_ERROR "${installed_package} is not installed: scripts/setup installs it")
    endif()
    vantaroks_prepare_debian_sources()
    message(STATUS "Fetching the Debian source of ${source_package} ${version}")
    vantaroks_try_apt(status output source "${source_package}=${version}")
    if(NOT status EQUAL 0)
      string(REGEX MATCHALL "(^|\n)E: [^\n]*" why "${output}")
      string(REPLACE ";" "" why "${why}")
      set(used "")
      # Some archives serve the sources of the main suite but not of its
      # security updates, or lose a source description: then the newest
      # other version of the same release that can be fetched.
      vantaroks_source_versions(${source_package} versions)
      foreach(candidate IN LISTS versions)
        if(candidate STREQUAL version)
          continue()
        endif()
        vantaroks_try_apt(status output source "${source_package}=${candidate}")
        if(status EQUAL 0)
          set(used "the Debian source of ${candidate}")
          break()
        endif()
      endforeach()
      # Failing that, the upstream tarball of the same version, which apt
      # fetched beside the missing description and checked against the
      # release's signed lists: the same library release without Debian's
      # changes.
      if(NOT status EQUAL 0)
        vantaroks_upstream_tarball(${source_package} "${version}" used)
      endif()
      if(NOT used)
        message(FATAL_ERROR "No source of ${source_package} can be fetched:${why}\n${output}")
      endif()
      message(WARNING "The Debian source of ${source_package} ${version} cannot be fetched:${why}\n"
        "Building from ${used} instead.")
    endif()
    vantaroks_unpacked_tree(${source_package} tree)
    if(NOT tree)
      message(FATAL_ERROR "apt-get source ${source_package} unpacked nothing")
    endif()
  endif()
  set(${out_var} "${tree}" PARENT_SCOPE)
endfunction()
