#!/usr/bin/env bash
# scripts/test-webkit with stand-ins for the build, the display and the page's
# tests: without a shipped build, the shipped client's test says NOT RUN as
# the other stages do, which fails the run under CI.
source "$(dirname "$0")/expect.sh"

bin="$scratch/bin"
mkdir -p "$bin" "$scratch/with/host" "$scratch/without"
printf '#!/bin/sh\nexit 0\n' >"$bin/cmake"
printf '#!/bin/sh\nexit 0\n' >"$bin/xdotool"
# The virtual display: a number, and a process that stays until it is ended.
printf '#!/bin/sh\necho 99 >&3\nexec sleep 60\n' >"$bin/Xvfb"
# The page's tests: which shipped client they were given.
printf '#!/bin/sh\necho "shipped client: [$VANTAROKS_SHIPPED_CLIENT]"\n' >"$bin/npm"
printf '#!/bin/sh\nexit 0\n' >"$scratch/with/host/vantaroks"
chmod +x "$bin"/* "$scratch/with/host/vantaroks"

# The Node.js of scripts/setup, named after the stand-ins so that it is not
# put before them.
path="$bin:$top/.tools/node/node_modules/.bin:$PATH"
not_run_file="$scratch/not-run"

webkit() { # BUILD_DIR CI
  : >"$not_run_file"
  env PATH="$path" VANTAROKS_BUILD_DIR="$1" CI="$2" VANTAROKS_NOT_RUN_FILE="$not_run_file" \
    VANTAROKS_AUTOMATION_BUILD_DIR="$scratch/automation" "$top/scripts/test-webkit"
}
line="NOT RUN the shipped client's refusal of a WebDriver session: there is no shipped build at $scratch/without/host/vantaroks"

run webkit "$scratch/without" false
expect "without a shipped build: status 0 (got $status)" test "$status" -eq 0
expect "says NOT RUN with the reason" has "$line"
expect "names it for the test command's closing list" grep -q -F "the shipped client's refusal" "$not_run_file"
expect "the page's tests are given no shipped client" has "shipped client: []"

run webkit "$scratch/without" true
expect "without a shipped build under CI: fails (status $status)" test "$status" -ne 0

run webkit "$scratch/with" true
expect "with a shipped build under CI: status 0 (got $status)" test "$status" -eq 0
expect "says no NOT RUN" lacks "NOT RUN"
expect "the page's tests are given it" has "shipped client: [$scratch/with/host/vantaroks]"

finish
