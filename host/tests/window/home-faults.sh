# Sourced by run, once the display, the session bus and the machine's code
# are there: a home folder as users' machines leave it. Whatever the client
# meets in its data folder, the page shows, closing ends the run with 0, and
# standard error gets at most one line of the client's own.

# The web view keeps its storage in this folder under XDG_DATA_HOME.
data_folder_name=com.vantarok.net

# Faults that need a file system mounted are mounted in the client's own
# mount namespace (in-own-mounts, which checks them there): they go with
# it, and need no root.
in_own_mounts="$top/host/tests/window/in-own-mounts"

# Each makes the data home $1 (XDG_DATA_HOME for the client) hold the fault.
# A status of 2: this machine cannot make it; standard output says why.
# One that needs mounts of the client's own sets through, what the client
# is started through; one that sends the data elsewhere sets
# data_folder_then, the data folder that must be there afterwards.

# Whether this machine lets this user mount in namespaces of its own, tried
# on $1; the complaint if not, with a status of 2.
own_mounts_allowed() {
  local why
  why=$("$in_own_mounts" try "$1" 2>&1) && return 0
  echo "this machine gives $(id -un) no mount namespace of its own to mount in: $why"
  return 2
}
read_only_data_folder() {
  local folder="$1/$data_folder_name"
  mkdir -p "$folder" || return
  if ((EUID == 0)); then
    # Root writes through any file's mode: only a file system mounted
    # read-only stops it.
    own_mounts_allowed "$1" || return
    through=("$in_own_mounts" read-only "$folder")
  else
    chmod a-w "$folder"
    # A user who writes through modes all the same would meet no fault.
    ! (: >"$folder/written") 2>/dev/null || { echo "$folder stays writable for $(id -un)"; return 1; }
  fi
}
data_folder_on_full_file_system() {
  mkdir -p "$1" && own_mounts_allowed "$1" || return
  through=("$in_own_mounts" full "$1/$data_folder_name")
}
# With no HOME, GLib takes the home folder from the password database; $1
# stands in for it in the client's mounts, so the user's own stays out of
# the test, and the client's data must show up in $1. Without
# XDG_RUNTIME_DIR the client's accessibility socket lands in the stand-in's
# .cache too, out of a11y.py's sight: it warns (dbind) and asks the client
# over the accessibility bus instead.
password_database_home_stood_in_for() {
  local home
  home=$(getent passwd "$(id -u)" | cut -d: -f6)
  if [ -z "$home" ] || ! [ -d "$home" ]; then
    echo "the password database gives '$home' as $(id -un)'s home folder, and there is no such folder to stand in for"
    return 2
  fi
  mkdir -p "$1" && own_mounts_allowed "$1" || return
  # The repository and the build stay in reach (a sanitized build writes
  # its reports there, and reads its suppressions from the repository).
  through=("$in_own_mounts" home "$1" --keep "$top" --keep "$build")
  data_folder_then="$1/.local/share/$data_folder_name"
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

# Starts $2 copies of the client at once (through what through holds),
# each with XDG_DATA_HOME=$1 changed by env's arguments from $3 on, waits for
# each to show the code, closes them and prints a line for each: whether the
# code showed, its status, and whether its own lines on standard error were
# at most one.
run_copies() {
  local data_home=$1 copies=$2 i window status own pids=() windows=() shown=()
  shift 2
  for ((i = 0; i < copies; i++)); do
    XDG_DATA_HOME="$data_home" env "$@" "${through[@]}" "$client" >"$data_home.$i.out" 2>"$data_home.$i.err" &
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
  through=()
  data_folder_then=""
  # Not in a subshell: it sets through and data_folder_then.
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
    if [ -n "$data_folder_then" ]; then
      expected+=$'\n'"data folder in $data_folder_then"
      [ -d "$data_folder_then" ] && got+=$'\n'"data folder in $data_folder_then" \
        || got+=$'\n'"no data folder in $data_folder_then"
    fi
    if [ "$got" = "$expected" ]; then
      pass "$title"
    else
      fail "$title" "got: $got; stderr: $(cat "$data_home".*.err)"
    fi
  fi
  chmod -R u+w "$data_home" 2>/dev/null
done 3<<'CASES'
a read-only data folder|read_only_data_folder|1|
its data folder on a full file system|data_folder_on_full_file_system|1|
a regular file in the data folder's place|file_in_data_folders_place|1|
the data folder's files overwritten with garbage|data_folder_files_garbled|1|
no HOME nor XDG_*_HOME, so its data under the password database's home folder|password_database_home_stood_in_for|1|-u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME
two copies at once on one data folder|fresh_data_home|2|
CASES
