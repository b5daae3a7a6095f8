#!/usr/bin/env bash
# The source tree without git, as a tarball gives it: a developer's build
# configures, dated the day it is configured; a packaging build refuses
# unless SOURCE_DATE_EPOCH gives the release's time, which it then names.
source "$(dirname "$0")/expect.sh"

tree="$scratch/tree"
mkdir -p "$tree"
# What git would not ship: its own folder and the generated ones.
tar -C "$top" --exclude=./.git --exclude=./dist --exclude=./build --exclude='./build-*' \
  --exclude=node_modules --exclude=./frontend/test-results --exclude=./.tools -cf - . | tar -C "$tree" -xf -

# No git folder above the copy is found, and no date is given but $epoch.
configure() { # CMAKE OPTIONS...
  env -u SOURCE_DATE_EPOCH -u GIT_DIR -u GIT_WORK_TREE GIT_CEILING_DIRECTORIES="$scratch" \
    ${epoch:+SOURCE_DATE_EPOCH=$epoch} cmake -S "$tree" -B "$tree/build" -G Ninja -DVANTAROKS_TESTS=OFF "$@"
}
metainfo="$tree/build/packaging/com.vantarok.net.metainfo.xml"
today=$(date -u +%F)
# CMake wraps its messages' lines.
says() { tr -s ' \n' ' ' <<<"$output" | grep -q -F -e "$1"; }

run configure
expect "a developer's build configures (status $status)" test "$status" -eq 0
expect "and says its release date is today's" says "No git commit to date the release by: the release date is today's"
expect "which the metainfo names" grep -q "date=\"$today\"" "$metainfo"

run configure -DVANTAROKS_PACKAGING=ON
expect "a packaging build refuses (status $status)" test "$status" -ne 0
expect "and says why" says "and no git commit was found: configure in a git checkout, or set SOURCE_DATE_EPOCH"

epoch=1700000000 run configure -DVANTAROKS_PACKAGING=ON
expect "a packaging build with SOURCE_DATE_EPOCH configures (status $status)" test "$status" -eq 0
expect "dated by it" grep -q 'date="2023-11-14"' "$metainfo"

finish
