#!/usr/bin/env bash
# scripts/check-clang-tidy against a stand-in clang-tidy: a check that did
# not run (missing, crashed, failed without a finding) fails like a finding.
source "$(dirname "$0")/expect.sh"

build="$scratch/build"
mkdir -p "$build"
# Two files, so that the two clang-tidy processes run side by side; the
# third is not the host's and is never checked.
cat >"$build/compile_commands.json" <<JSON
[
  { "directory": "$build", "file": "$top/host/src/core/first.cpp", "command": "c++ -c first.cpp" },
  { "directory": "$build", "file": "$top/host/src/core/second.cpp", "command": "c++ -c second.cpp" },
  { "directory": "$build", "file": "$build/generated.cpp", "command": "c++ -c generated.cpp" }
]
JSON

# Only what the script itself needs, so that the machine's own clang-tidy
# cannot stand in for a missing one.
bin="$scratch/bin"
mkdir -p "$bin"
for tool in bash dirname mktemp xargs grep sed sort tail rm; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
# The interpreter itself: a version manager's python3 is a script that
# looks for more on the PATH.
ln -s "$(python3 -c 'import sys; print(sys.executable)')" "$bin/python3"

# case | the stand-in's body (none: no clang-tidy at all) | status | what the output must hold
cases=(
  'clean|exit 0|0|'
  'a finding|echo "$4:1:1: warning: stand-in finding [bugprone-stand-in]"; exit 1|1|host/src/core/first.cpp:1:1: warning: stand-in finding [bugprone-stand-in]'
  'missing|none|1|clang-tidy could not run: it is missing'
  'crashed|echo "Stack dump:" >&2; kill -SEGV $$|1|clang-tidy could not run: it was killed by a signal'
  'failed without a finding|echo "Error: no checks enabled." >&2; exit 1|1|clang-tidy could not run: it ended in failure with no finding'
  'ended with 255|exit 255|1|clang-tidy could not run: it ended with status 255'
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name body want_status want_output <<<"$entry"
  rm -f "$bin/clang-tidy"
  if [ "$body" != none ]; then
    printf '#!/bin/sh\n%s\n' "$body" >"$bin/clang-tidy"
    chmod +x "$bin/clang-tidy"
  fi
  run env PATH="$bin" "$top/scripts/check-clang-tidy" "$build"
  expect "$name: status $want_status (got $status)" test "$status" -eq "$want_status"
  [ -z "$want_output" ] || expect "$name: says '$want_output'" has "$want_output"
done

finish
