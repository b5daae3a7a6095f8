# Sourced by run, once the display, the session bus and the machine's code
# are there: a home folder as users' machines leave it. Whatever the client
# meets in its data folder, the page shows, closing ends the run with 0, and
# standard error gets at most one line of the client's own.

# The web view keeps its storage in this folder under XDG_DATA_HOME.
data_folder_name=com.vantarok.net

# Each makes the data home $1 (XDG_DATA_HOME for the client) hold the fault.
# A status of 2: this machine cannot make it; standard output says why.
read_only_data_folder() {
  local folder="$1/$data_folder_name"
  mkdir -p "$folder" || return
  if ((EUID == 0)); then
    # Root writes through any file's mode: only a file system mounted
    # read-only stops it.
    mount -t tmpfs -o ro,size=64k tmpfs "$folder" && mounted+=("$folder")
  else
    chmod a-w "$folder"
  fi
}
data_folder_on_full_file_system() {
  ((EUID == 0)) || { echo "mounting a file system small enough to fill needs root"; return 2; }
  mkdir -p "$1" && mount -t tmpfs -o size=256k tmpfs "$1" && mounted+=("$1") \
    && mkdir "$1/$data_folder_name" || return
  # Written until no space is left, so its status is dd's complaint.
  dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null
  [ "$(df --output=avail "$1" | tail -n 1 | tr -d ' ')" -eq 0 ] || { echo "$1 did not fill"; return 1; }
}
file_in_data_folders_place() {
  mkdir -p "$1" && printf 'not a folder\n' >"$1/$data_folder_name"
}
data_folder_files_garbled() {
  # What the earlier cases' runs left in the shared data home, each file
  # then overwritten with as many random bytes.
  local file files=0
  mkdir -p "$1" && cp -a "$XDG_DATA_HOME/$data_folder_name" "$1/" || return
  while IFS= read -r -d '' file; do
    head -c "$(( $(stat -c %s "$file") + 64 ))" /dev/urandom >"$file"
    files=$((files + 1))
  done < <(find "$1/$data_folder_name" -type f -print0)
  ((files)) || { echo "the earlier runs left no file in $XDG_DATA_HOME/$data_folder_name"; return 1; }
}
fresh_data_home() { mkdir -p "$1"; }

# Starts $2 copies of the client at once, each with env's arguments from $3
# on (options first) and XDG_DATA_HOME=$1, waits for each to show the code,
# closes them and prints a line for each: whether the code showed, its
# status, and whether its own lines on standard error were at most one.
run_copies() {
  local data_home=$1 copies=$2 i window status own pids=() windows=() shown=()
  shift 2
  for ((i = 0; i < copies; i++)); do
    env "$@" XDG_DATA_HOME="$data_home" "$client" >"$data_home.$i.out" 2>"$data_home.$i.err" &
    pids+=($!)
  done
  for ((i = 0; i < copies; i++)); do
    window=$(wait_for_client_window "${pids[i]}" 60)
    windows+=("$window")
    shown+=("code not shown")
    [ -z "$window" ] || ! "$a11y" "${pids[i]}" text "$expected_code" --timeout 90 >/dev/null || shown[i]="code shown"
  done
  for ((i = 0; i < copies; i++)); do
    [ -z "${windows[i]}" ] || "$tools/close_window" "${windows[i]}" || true
  done
  for ((i = 0; i < copies; i++)); do
    status=0
    wait_for_exit "${pids[i]}" 30 || status=$?
    if [ "$status" -eq 124 ]; then
      kill "${pids[i]}" 2>/dev/null
      wait "${pids[i]}" 2>/dev/null
      status="none (still running 30 s after closing)"
    fi
    own=$(client_errors "$data_home.$i.err" | wc -l)
    ((own <= 1)) && own="at most one own line" || own="$own own lines"
    printf '%s, status %s, %s\n' "${shown[i]}" "$status" "$own"
  done
}

# Each case: name|how the data home is made|copies|env's arguments.
fault_case=0
mkdir -p "$scratch/home-faults"
# Read from a descriptor of its own: the clients and helpers keep standard input.
while IFS='|' read -r -u 3 name make copies env_arguments; do
  fault_case=$((fault_case + 1))
  data_home="$scratch/home-faults/$fault_case"
  # Not in a subshell: what it mounts is listed in mounted.
  "$make" "$data_home" >"$data_home.why"
  made=$?
  reason=$(cat "$data_home.why")
  title="with $name, the page shows the code, and closing ends it with 0 and at most one line of its own"
  if [ "$made" -eq 2 ]; then
    not_run "$title" "$reason"
  elif [ "$made" -ne 0 ]; then
    fail "$title" "the fault could not be made: $reason"
  else
    expected=$(for ((i = 0; i < copies; i++)); do echo "code shown, status 0, at most one own line"; done)
    # shellcheck disable=SC2086 # env's arguments, split on purpose
    got=$(run_copies "$data_home" "$copies" $env_arguments)
    if [ "$got" = "$expected" ]; then
      pass "$title"
    else
      fail "$title" "got: $got; stderr: $(cat "$data_home".*.err)"
    fi
  fi
  for mount_point in "${mounted[@]}"; do umount "$mount_point"; done
  mounted=()
  chmod -R u+w "$data_home" 2>/dev/null
done 3<<'CASES'
a read-only data folder|read_only_data_folder|1|
its data folder on a full file system|data_folder_on_full_file_system|1|
a regular file in the data folder's place|file_in_data_folders_place|1|
the data folder's files overwritten with garbage|data_folder_files_garbled|1|
no HOME|fresh_data_home|1|-u HOME
two copies at once on one data folder|fresh_data_home|2|
CASES
