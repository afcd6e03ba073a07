#!/usr/bin/env bash
# Whole programs on the script runner beside the lua5.4 command: processor time (user + system)
# of each run, repetitions interleaved, the fastest kept.
#   tools/qxscript/bench/compare.sh [-r REPS] QXSCRIPT [QXSCRIPT...]
# More than one runner (a build of main and a build of a change) are timed in the same rounds.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
reps=5
if [ "${1:-}" = "-r" ]; then reps=$2; shift 2; fi
[ $# -ge 1 ] || { echo "usage: $0 [-r REPS] QXSCRIPT [QXSCRIPT...]" >&2; exit 2; }
command -v lua5.4 >/dev/null || { echo "lua5.4 is not installed" >&2; exit 2; }
runners=("$@")

cpu() { # command... -> processor seconds of one run
  local t
  t=$( { TIMEFORMAT='%U %S'; time "$@" >/dev/null 2>&1; } 2>&1 )
  awk '{ printf "%.3f", $1 + $2 }' <<<"$t"
}
declare -A best
keep() { # key seconds
  local old=${best[$1]:-}
  if [ -z "$old" ] || awk -v a="$2" -v b="$old" 'BEGIN { exit !(a < b) }'; then best[$1]=$2; fi
}
programs=(fib loop fields)
for ((r = 0; r < reps; r++)); do
  for p in "${programs[@]}"; do
    keep "lua $p" "$(cpu lua5.4 "$here/bench.lua" "$p")"
    for i in "${!runners[@]}"; do
      keep "$i $p" "$(cpu "${runners[$i]}" --steps 0 --class "$here/Bench.as" --class "$here/Box.as" "$here/$p.as")"
    done
  done
done
printf '%-8s %10s' program "lua (s)"
for i in "${!runners[@]}"; do printf ' %10s %7s' "runner$i" ratio; done
echo
for p in "${programs[@]}"; do
  printf '%-8s %10s' "$p" "${best[lua $p]}"
  for i in "${!runners[@]}"; do
    printf ' %10s %7s' "${best[$i $p]}" "$(awk -v a="${best[$i $p]}" -v b="${best[lua $p]}" 'BEGIN { printf "%.2f", a / b }')"
  done
  echo
done
for i in "${!runners[@]}"; do echo "runner$i = ${runners[$i]}"; done
