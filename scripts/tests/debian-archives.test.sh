#!/usr/bin/env bash
# scripts/debian-archives.sh: the archive and the security archive where
# this machine's apt fetches them, read by apt from sources in both formats,
# the variables as overrides, and a clear failure when there are none.
source "$(dirname "$0")/expect.sh"
source "$top/scripts/debian-archives.sh"

# apt reads the fixture's sources in place of the machine's.
use_sources() { # FIXTURE FOLDER
  cat >"$scratch/apt.conf" <<CONF
Dir::Etc::sourcelist "$1/sources.list";
Dir::Etc::sourceparts "$1/sources.list.d";
Dir::State::Lists "$scratch/lists";
CONF
  export APT_CONFIG="$scratch/apt.conf"
}
mkdir -p "$scratch/lists" "$scratch/none/sources.list.d" "$scratch/broken/sources.list.d"
echo "deb http://mirror.example/debian" >"$scratch/broken/sources.list"

both() {
  local archive security
  archive=$(debian_archive) && security=$(debian_security_archive) && echo "$archive $security"
}

# case | sources | VANTAROKS_DEBIAN_MIRROR | VANTAROKS_DEBIAN_SECURITY_MIRROR | status | what the output must hold
cases=(
  "one-line format|$fixtures/apt-sources/one-line|||0|http://mirror.example/debian http://mirror.example/debian-security"
  "the security archive in a one-line file of sources.list.d|$fixtures/apt-sources/three-kinds|||0|http://mirror.example/debian http://mirror.example/debian-security"
  "deb822 format|$fixtures/apt-sources/deb822|||0|http://proxy.example:3142/debian http://proxy.example:3142/debian-security"
  "the variables win|$fixtures/apt-sources/deb822|http://a.example/d|http://b.example/s|0|http://a.example/d http://b.example/s"
  "no archive|$scratch/none|||1|no Debian archive in this machine's apt sources"
  "no security archive|$scratch/none|http://a.example/d||1|set VANTAROKS_DEBIAN_SECURITY_MIRROR"
  "sources apt cannot read|$scratch/broken|||1|apt could not read this machine's sources: E: Malformed"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name sources archive security want_status want_output <<<"$entry"
  use_sources "$sources"
  VANTAROKS_DEBIAN_MIRROR=$archive VANTAROKS_DEBIAN_SECURITY_MIRROR=$security run both
  expect "$name: status $want_status (got $status)" test "$status" -eq "$want_status"
  expect "$name: says '$want_output'" has "$want_output"
done

finish
