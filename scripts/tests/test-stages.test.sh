#!/usr/bin/env bash
# scripts/test's stages, in a copy of the tree whose steps are stand-ins that
# note that they ran: no name runs every stage in order; named stages run
# alone, in that order, with the build where they run on it; set-up always
# runs; an unknown name is refused before set-up; what a stage could not run
# is still named at the end. And test-fresh-debian, which passes the stages
# on, refuses one scripts/test does not have.
source "$(dirname "$0")/expect.sh"

tree="$scratch/tree"
log="$scratch/steps"
mkdir -p "$tree/scripts/tests" "$tree/host/tests/window" "$tree/frontend" "$scratch/bin"
cp "$top/scripts/test" "$tree/scripts/test"
: >"$tree/scripts/node-path.sh"
for step in scripts/setup scripts/tests/run scripts/check scripts/fuzz host/tests/window/run \
  scripts/test-webkit scripts/soak scripts/test-sanitizers scripts/test-packages; do
  printf '#!/bin/sh\necho %s >>"%s"\n' "$step" "$log" >"$tree/$step"
done
# The Windows stage cannot run here, as without dotnet.
printf '#!/bin/sh\necho scripts/test-windows >>"%s"\necho "the Windows stage: no dotnet" >>"$VANTAROKS_NOT_RUN_FILE"\n' \
  "$log" >"$tree/scripts/test-windows"
# The tools the test command starts itself: their first argument tells
# configuring from building, and one page test from the other.
for tool in cmake ctest npm; do
  printf '#!/bin/sh\necho "%s $1" >>"%s"\n' "$tool" "$log" >"$scratch/bin/$tool"
done
chmod +x "$tree"/scripts/* "$tree/scripts/tests/run" "$tree/host/tests/window/run" "$scratch/bin"/*

stages() { # STAGE...
  : >"$log"
  env PATH="$scratch/bin:$PATH" VANTAROKS_BUILD_DIR="$scratch/build" "$tree/scripts/test" "$@"
}
steps() { paste -s -d ';' "$log"; }
ran() { # THE STEPS WANTED
  [ "$(steps)" = "$1" ] && return
  printf '    want: %s\n    ran:  %s\n' "$1" "$(steps)"
  return 1
}

set_up="scripts/setup"
build="cmake -S;cmake --build"
# case | stages named | the steps, in order
cases=(
  "every stage when none is named||$set_up;scripts/tests/run;$build;scripts/check;ctest --test-dir;scripts/fuzz;host/tests/window/run;npm test;npm run;scripts/test-webkit;scripts/soak;scripts/test-sanitizers;scripts/test-windows;scripts/test-packages"
  "the scripts' own tests alone|scripts|$set_up;scripts/tests/run"
  "the unit tests after the build|unit|$set_up;$build;ctest --test-dir"
  "in the full run's order, the build once|sanitizers window page build|$set_up;$build;host/tests/window/run;npm test;scripts/test-sanitizers"
  "the page in Chromium and WebKitGTK on the build|webkit chromium|$set_up;$build;npm run;scripts/test-webkit"
  "the sanitizers, with the shipped build beside their own|sanitizers|$set_up;$build;scripts/test-sanitizers"
  "stages with builds of their own, without the build|soak fuzz packages|$set_up;scripts/fuzz;scripts/soak;scripts/test-packages"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name named want <<<"$entry"
  read -r -a named <<<"$named"
  run stages "${named[@]}"
  expect "$name: status 0 (got $status)" test "$status" -eq 0
  expect "$name: the steps" ran "$want"
done

run stages unit fuzzz
expect "an unknown stage: refused (status $status)" test "$status" -eq 2
expect "an unknown stage: named, with the list" has "there is no stage 'fuzzz'; the stages are: scripts build check unit fuzz window"
expect "an unknown stage: before set-up" test ! -s "$log"

run stages windows
# Two lines in a row, which grep -F would take for either.
follows() { [[ $output == *$'== Not run on this machine\n  the Windows stage: no dotnet'* ]]; }
expect "a stage that could not run: named at the end" follows

run "$tree/scripts/test" --list
expect "--list: the stages, one a line" test "$(paste -s -d ' ' <<<"$output")" = \
  "scripts build check unit fuzz window page chromium webkit soak sanitizers windows packages"

# scripts/test-fresh-debian passes its stages on to scripts/test: one that
# scripts/test does not have is refused before any system is made.
run env VANTAROKS_FRESH_DIR="$scratch/fresh" "$top/scripts/test-fresh-debian" --no-run --stages "scripts,fuzzz" bookworm
expect "test-fresh-debian with an unknown stage: refused (status $status)" test "$status" -eq 2
expect "test-fresh-debian with an unknown stage: named, with the list" has "scripts/test has no stage 'fuzzz'; its stages are: scripts build check"
expect "test-fresh-debian with an unknown stage: before any system is made" test ! -e "$scratch/fresh"

finish
