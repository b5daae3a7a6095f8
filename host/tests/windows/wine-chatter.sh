# Sourced by scripts/test-windows and run-scenarios: telling Wine's own
# words apart from the program's.

# Wine's own chatter and Xvfb's farewell are not the program's output; Wine
# ends its lines with CR LF.
quiet() { tr -d '\r' | grep -v -E -e '^X connection to' -e 'wine: ' -e '^XIO: ' -e '^ +after [0-9]+ requests' || true; }

# Whether Wine failed to start the program: the run failed, the program never
# reached the runtime (its log is empty) and said nothing of its own, and Wine
# said why on a "wine: " line. A run that timed out (status 124) never is:
# the program may have hung, whatever Wine said.
wine_failed_to_start() { # STATUS LOG STDERR
  [ "$1" -ne 0 ] && [ "$1" -ne 124 ] && [ ! -s "$2" ] &&
    grep -q '^wine: ' "$3" && [ -z "$(quiet <"$3")" ]
}
