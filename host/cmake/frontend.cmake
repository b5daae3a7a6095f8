# The front end's build, as a step of the host's build: npm ci when the lock
# file changes, vite build when a front-end source changes. dist/ holds hashed
# file names that are only known after the build, so a stamp file stands for
# the whole output.

find_program(NPM_EXECUTABLE npm REQUIRED)
# npm and the tools it starts run on the Node.js beside it: on Debian 12 that
# is the one scripts/setup put in .tools/node, which a shell outside the
# project's scripts does not have on its PATH.
get_filename_component(npm_dir "${NPM_EXECUTABLE}" DIRECTORY)
set(VANTAROKS_NPM ${CMAKE_COMMAND} -E env --modify "PATH=path_list_prepend:${npm_dir}" "${NPM_EXECUTABLE}")
unset(npm_dir)

set(VANTAROKS_FRONTEND_DIR "${PROJECT_SOURCE_DIR}/frontend")
set(VANTAROKS_DIST_DIR "${PROJECT_SOURCE_DIR}/dist")
set(VANTAROKS_DIST_STAMP "${CMAKE_BINARY_DIR}/dist.stamp")
# The page's font stacks, for the Linux host (styles/font-stack-properties.ts):
# written by the same build, beside dist/ and never served.
set(VANTAROKS_FONT_STACKS_FILE "${CMAKE_BINARY_DIR}/font-stacks.json")

file(GLOB_RECURSE VANTAROKS_FRONTEND_SOURCES CONFIGURE_DEPENDS
  "${VANTAROKS_FRONTEND_DIR}/*.ts"
  "${VANTAROKS_FRONTEND_DIR}/*.tsx"
  "${VANTAROKS_FRONTEND_DIR}/*.css"
  "${VANTAROKS_FRONTEND_DIR}/*.svg"
  "${VANTAROKS_FRONTEND_DIR}/*.html"
  "${VANTAROKS_FRONTEND_DIR}/*.js"
  "${VANTAROKS_FRONTEND_DIR}/*.cjs"
  "${VANTAROKS_FRONTEND_DIR}/*.json")
list(FILTER VANTAROKS_FRONTEND_SOURCES EXCLUDE REGEX "/(node_modules|tests|test-results)/")
list(FILTER VANTAROKS_FRONTEND_SOURCES EXCLUDE REGEX "\\.test\\.tsx?$")

add_custom_command(
  OUTPUT "${VANTAROKS_FRONTEND_DIR}/node_modules/.package-lock.json"
  COMMAND ${VANTAROKS_NPM} ci --no-audit --no-fund --loglevel=error
  DEPENDS "${VANTAROKS_FRONTEND_DIR}/package-lock.json"
  WORKING_DIRECTORY "${VANTAROKS_FRONTEND_DIR}"
  COMMENT "Installing the front end's packages"
  VERBATIM)

add_custom_command(
  OUTPUT "${VANTAROKS_DIST_STAMP}" "${VANTAROKS_FONT_STACKS_FILE}"
  COMMAND "${CMAKE_COMMAND}" -E env "VANTAROKS_FONT_STACKS_FILE=${VANTAROKS_FONT_STACKS_FILE}"
          ${VANTAROKS_NPM} run --silent build
  COMMAND "${CMAKE_COMMAND}" -E touch "${VANTAROKS_DIST_STAMP}"
  DEPENDS ${VANTAROKS_FRONTEND_SOURCES} "${VANTAROKS_FRONTEND_DIR}/node_modules/.package-lock.json"
  WORKING_DIRECTORY "${VANTAROKS_FRONTEND_DIR}"
  COMMENT "Building the front end into dist/"
  VERBATIM)

add_custom_target(frontend DEPENDS "${VANTAROKS_DIST_STAMP}")
