#!/usr/bin/env bash
# host/tests/windows/run-scenarios against a stand-in Wine: a run is tried
# again only where Wine said on a "wine: " line that it did not start the
# program, never after a time-out, at most once, and the runs tried again
# are counted.
source "$(dirname "$0")/expect.sh"

bin="$scratch/bin"
mkdir -p "$bin" "$scratch/build-win/host/src/platform/windows/tests"
printf '#!/bin/sh\nexit 0\n' >"$bin/wineserver"
# Each start of the program takes the next line of the plan:
# STATUS|a line for the stand-in runtime's log (the program reached it)|standard error
cat >"$bin/wine" <<'SH'
#!/usr/bin/env bash
count=$(($(cat "$PLAN.count" 2>/dev/null || echo 0) + 1))
echo "$count" >"$PLAN.count"
IFS='|' read -r status log stderr < <(sed -n "${count}p" "$PLAN")
log_file=${VANTAROKS_STANDIN_LOG#Z:}
[ -z "$log" ] || echo "$log" >"${log_file//\\//}"
# Wine ends its lines with CR LF.
[ -z "$stderr" ] || printf '%b\r\n' "$stderr" >&2
exit "${status:-0}"
SH
chmod +x "$bin/wine" "$bin/wineserver"
printf 'expect-exit 0\n' >"$scratch/plain.scenario"

started="0|started|"
not_started="1||wine: could not load kernel32.dll, status c0000135"

# case | the plan, a run per line (the scenario runs twice: newest, then bare) | status | runs tried again
cases=(
  "Wine did not start the program|$not_started;$started;$started|0|1"
  "a time-out, whatever Wine said|124||wine: could not load kernel32.dll, status c0000135;$started|1|0"
  "only Xlib spoke|1||X connection to :99 broken (explicit kill or server shutdown).;$started|1|0"
  "the program spoke too|1||wine: could not load kernel32.dll\\nerror while running application: no;$started|1|0"
  "Wine fails every time|$not_started;$not_started;$started|1|1"
)

for entry in "${cases[@]}"; do
  name=${entry%%|*}
  rest=${entry#*|}
  plan=${rest%|*|*}
  want=${rest#"$plan|"}
  want_status=${want%|*}
  want_again=${want#*|}
  export PLAN="$scratch/plan"
  rm -f "$PLAN.count"
  tr ';' '\n' <<<"$plan" >"$PLAN"
  run env PATH="$bin:$PATH" "$top/host/tests/windows/run-scenarios" "$scratch/build-win" "$scratch/plain.scenario"
  expect "$name: status $want_status (got $status)" test "$status" -eq "$want_status"
  expect "$name: $want_again run(s) tried again" \
    test "$(grep -c '^note .*running it again$' <<<"$output")" -eq "$want_again"
  expect "$name: the summary counts them" has "runs started again after Wine failed to start the program: $want_again"
done

finish
