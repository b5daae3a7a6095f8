# Sourced by the test scripts. A part that cannot run on this machine is
# named in the output with the reason, never skipped in silence; under CI,
# where every part must run, it fails the run (not_run_verdict).

# The one command the Windows build needs that no Debian release ships:
# it restores the WebView2 SDK from NuGet.
dotnet_missing="the dotnet command is missing (the .NET SDK, not in Debian's archive): the Windows build restores the WebView2 SDK from NuGet with it"

not_run_parts=()
not_run() { # what, why
  echo "NOT RUN $1: $2"
  not_run_parts+=("$1")
  # scripts/test names them all again at its end.
  [ -z "${VANTAROKS_NOT_RUN_FILE:-}" ] || echo "$1: $2" >>"$VANTAROKS_NOT_RUN_FILE"
}

# Says once more what was not run; its status fails the run under CI.
not_run_verdict() {
  ((${#not_run_parts[@]})) || return 0
  local part
  for part in "${not_run_parts[@]}"; do echo "Not run on this machine: $part"; done
  if [ -n "${CI:-}" ] && [ "${CI}" != false ]; then
    echo "CI runs every part: the run fails" >&2
    return 1
  fi
}
