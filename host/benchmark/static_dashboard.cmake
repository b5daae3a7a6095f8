# Build step of the benchmark's static floor: the committed markup beside the
# page's current stylesheet and logo, under the names the markup uses.
file(GLOB stylesheet "${DIST}/assets/*.css")
file(GLOB logo "${DIST}/assets/logo-*.svg")
if(NOT stylesheet OR NOT logo)
  message(FATAL_ERROR "the front end's build output holds no stylesheet or logo: ${DIST}")
endif()
file(MAKE_DIRECTORY "${OUTPUT}/assets")
file(COPY_FILE "${stylesheet}" "${OUTPUT}/assets/style.css")
file(COPY_FILE "${logo}" "${OUTPUT}/assets/logo.svg")
file(COPY_FILE "${MARKUP}" "${OUTPUT}/index.html")
