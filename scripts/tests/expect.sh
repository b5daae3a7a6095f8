# Sourced by the scripts' tests: a scratch folder of the test's own, one
# PASS or FAIL line per case, and a closing count (finish).
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
fixtures="$top/scripts/tests/fixtures"
scratch=$(mktemp -d -t vantaroks-script-test.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
passed=0
failed=0

# Runs a command, keeping its status and its output (both streams) for the
# case's conditions to look at.
run() {
  output=$("$@" 2>&1)
  status=$?
}

has() { grep -q -F -e "$1" <<<"$output"; }
lacks() { ! has "$1"; }

expect() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "PASS $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    sed 's/^/    | /' <<<"$output" | tail -n 30
  fi
}

finish() {
  echo "$(basename "$0" .test.sh): $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
