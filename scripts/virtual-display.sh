# Shared by scripts/run and the window tests (sourced, not run): a virtual
# display of our own, and the client's window on it as a user would meet it.

# Starts Xvfb on the first free display number and exports DISPLAY for it.
# Xvfb picks the number itself and writes it once it accepts connections,
# so two runs at once never race for the same display.
start_virtual_display() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  virtual_display_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    kill -0 "$virtual_display_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! [ -s "$number_file" ]; then
    rm -f "$number_file"
    echo "the virtual display (Xvfb) did not start" >&2
    return 1
  fi
  export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
  rm -f "$number_file"
}

stop_virtual_display() {
  [ -n "${virtual_display_pid:-}" ] || return 0
  kill "$virtual_display_pid" 2>/dev/null || true
  wait "$virtual_display_pid" 2>/dev/null || true
  virtual_display_pid=""
}

# Prints the id of the client's visible top-level window once it is mapped.
# $1: the client's process id, $2: seconds to wait at most.
# xdotool's search ends with an X error (BadWindow) when a window it is
# looking at goes away under it, as a starting GTK program's short-lived
# windows do, so each search is one try, repeated until the deadline.
wait_for_client_window() {
  local deadline=$((SECONDS + $2)) found
  while ((SECONDS < deadline)); do
    found=$(xdotool search --all --onlyvisible --pid "$1" --name '^vantaroks$' 2>/dev/null | head -n 1)
    if [ -n "$found" ]; then
      printf '%s\n' "$found"
      return 0
    fi
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.2
  done
}

# Waits for a child of this shell to end and returns its exit status; 124
# if it is still running after $2 seconds.
wait_for_exit() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || return 124
    sleep 0.1
  done
  wait "$pid"
}

# Saves the window's picture to $2 once the page is painted: a web view not
# painted yet is one flat colour. Then waits a little for two pictures in a
# row to agree, so the page's first layout has settled. $3: seconds at most.
save_painted_window() {
  local window=$1 picture=$2 deadline=$((SECONDS + $3))
  local previous="" current="" settle=10
  while ((SECONDS < deadline)); do
    if import -window "$window" "$picture" 2>/dev/null \
      && [ "$(convert "$picture" -format '%[fx:standard_deviation>0]' info: 2>/dev/null)" = 1 ]; then
      current=$(convert "$picture" rgba:- | md5sum)
      [ "$current" = "$previous" ] && return 0
      previous=$current
      # A page that keeps moving never agrees with itself; painted is enough.
      settle=$((settle - 1))
      ((settle > 0)) || return 0
    fi
    sleep 0.3
  done
  return 1
}
