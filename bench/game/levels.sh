#!/usr/bin/env bash
# Plays every level of every campaign headless for SECONDS of run time on a fresh data folder and
# prints how many times faster than real time it ran, the game time reached (a lost level
# freezes its clock at time scale 0 once its panel is in), game seconds per wall second, and the
# process's peak memory. Start-up and content loading count in the wall time, so both rates are
# lower bounds. Usage: levels.sh FIREBELL [SECONDS]
set -euo pipefail
firebell=$1
seconds=${2:-600}
if [[ ! -x /usr/bin/time ]]; then
  echo "levels.sh: needs GNU time (/usr/bin/time, Debian package time) for the peak memory" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-13s %5s %8s %12s %8s %14s %9s\n' campaign level "wall s" "x real time" "game s" \
  "game s/wall s" "peak MiB"
# "campus (default): 9 levels" or "race: 6 levels"
while read -r campaign count; do
  for ((level = 1; level <= count; level++)); do
    rm -rf "$work/data"
    start=$(date +%s%N)
    /usr/bin/time -o "$work/time" -f '%M' "$firebell" run 3 --campaign "$campaign" \
      --set "levelCondiotions=$level" --seconds "$seconds" --data "$work/data" --dump \
      >"$work/out" 2>"$work/err" || { echo "$campaign $level: run failed" >&2; cat "$work/err" >&2; }
    end=$(date +%s%N)
    game=$(grep -o '"gameSeconds": [0-9.]*' "$work/out" | tail -n 1 | awk '{ printf "%.0f", $2 }')
    awk -v c="$campaign" -v l="$level" -v s="$start" -v e="$end" -v run="$seconds" \
      -v g="${game:-?}" -v k="$(tail -n 1 "$work/time")" 'BEGIN {
        w = (e - s) / 1e9
        printf "%-13s %5d %8.3f %12.0f %8s %14.0f %9.1f\n", c, l, w, run / w, g, g / w, k / 1024 }'
  done
done < <("$firebell" campaigns | sed -E 's/^([^ :]+).*: ([0-9]+) levels?$/\1 \2/')
