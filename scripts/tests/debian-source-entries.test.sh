#!/usr/bin/env bash
# host/cmake/debian-source.cmake's source entries, written from fixtures in
# place of /etc/apt and read back by apt: every binary entry of sources.list,
# sources.list.d/*.list and sources.list.d/*.sources becomes a source entry,
# and no binary entry is left for apt to fetch.
source "$(dirname "$0")/expect.sh"

cat >"$scratch/write.cmake" <<'CMAKE'
include("${TOP}/host/cmake/debian-source.cmake")
vantaroks_write_source_entries("${ETC}" "${OUT}")
CMAKE
mkdir -p "$scratch/lists" "$scratch/no-parts"

# What apt makes of the written entries: one "type address suite component"
# a line, and nothing of the machine's own configuration.
entries() { # FIXTURE FOLDER
  local out="$scratch/out"
  rm -rf "$out"
  cmake -DTOP="$top" -DETC="$1" -DOUT="$out" -P "$scratch/write.cmake" || return
  cat >"$scratch/apt.conf" <<CONF
Dir::Etc::main "$scratch/no-parts/apt.conf";
Dir::Etc::parts "$scratch/no-parts";
Dir::Etc::sourcelist "$out/sources.list";
Dir::Etc::sourceparts "$out/sources.list.d";
Dir::State::Lists "$scratch/lists";
CONF
  APT_CONFIG="$scratch/apt.conf" apt-get indextargets --no-release-info \
    --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' | sort
}

# case | fixture | the entries apt reads, ";" between them
cases=(
  "a one-line file of sources.list.d and a deb822 one beside the main file|three-kinds|deb-src http://mirror.example/debian-security/ bookworm-security main;deb-src http://mirror.example/debian/ bookworm main;deb-src https://vendor.example/apt/ stable main"
  "the main file alone, with options and a source entry of its own|one-line|deb-src http://mirror.example/debian-security/ bookworm-security contrib;deb-src http://mirror.example/debian-security/ bookworm-security main;deb-src http://mirror.example/debian/ bookworm contrib;deb-src http://mirror.example/debian/ bookworm main;deb-src http://mirror.example/debian/ bookworm-updates main;deb-src https://vendor.example/apt/ stable main"
  "deb822 alone, one entry of both types, one disabled|deb822|deb-src http://proxy.example:3142/debian-security/ trixie-security main;deb-src http://proxy.example:3142/debian/ trixie main;deb-src http://proxy.example:3142/debian/ trixie-updates main"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name fixture want <<<"$entry"
  run entries "$fixtures/apt-sources/$fixture"
  expect "$name: status 0 (got $status)" test "$status" -eq 0
  expect "$name: what apt reads" test "$(paste -s -d ';' <<<"$output")" = "$want"
done

finish
