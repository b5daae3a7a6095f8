# Sourced by scripts/test-webkit and scripts/soak (not run): the client with
# automation allowed, a build of its own that is never shipped. The same
# build type as the shipped build, so a compiler cache serves most of it;
# only the shell's automation source differs. VANTAROKS_AUTOMATION_OPTIONS
# configures it otherwise (the sanitizer run's build, scripts/test-sanitizers).

# Configures and builds the client in the folder $1.
build_automation_client() {
  local options
  read -r -a options <<<"${VANTAROKS_AUTOMATION_OPTIONS:--DVANTAROKS_AUTOMATION=ON -DVANTAROKS_TESTS=OFF}"
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  cmake --build "$1" --target vantaroks
}
