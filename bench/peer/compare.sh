#!/usr/bin/env bash
# Runs the four workloads in Firebell (its benchmark binaries) and in Godot 3 (godot3-server,
# headless), one after the other in each of ROUNDS rounds, so a busy machine slows both alike,
# and prints the median of each side and how many times longer the peer took.
# Usage: compare.sh BENCH_DIR [ROUNDS]
set -euo pipefail
bench=$1
rounds=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v godot3-server >/dev/null; then
  echo "compare.sh: needs godot3-server (Debian package godot3-server; scripts/setup --bench)" >&2
  exit 2
fi

# name | what is timed | Firebell binary | its benchmark | peer workload | peer --fixed-fps
workloads=(
  "dispatch|frame, 10,000 objects updated|bench_engine|^BM_FrameUpdateDispatch/10000\$|dispatch|60"
  "tweens|frame, 10,000 eased tweens|bench_engine|^TweenService\$|tweens|60"
  "waits|10,000 timed waits resumed|bench_engine|^BM_RoutinesResumeOnce\$|waits|60"
  "triggers|step, 10,000 volumes, 100 movers|bench_physics|^BM_TriggerVolumes/10000/|triggers|50"
)

# Microseconds of one Firebell benchmark: its real time (manual time where it sets one).
ours() {
  "$bench/$1" --benchmark_filter="$2" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 2 {
      f = $3; u = $5
      if (u == "ns") f /= 1000; else if (u == "ms") f *= 1000; else if (u == "s") f *= 1e6
      printf "%.1f\n", f }'
}

# Microseconds of one peer run.
peer() {
  (cd "$here/godot" && godot3-server --path . -s workloads.gd --fixed-fps "$2" -- "$1" 2>/dev/null) |
    awk '$1 == "result" { printf "%.1f\n", $2 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A got
for ((r = 1; r <= rounds; r++)); do
  for w in "${workloads[@]}"; do
    IFS='|' read -r name _ binary filter workload fps <<<"$w"
    got[$name.ours]+="$(ours "$binary" "$filter") "
    got[$name.peer]+="$(peer "$workload" "$fps") "
  done
  echo "round $r of $rounds done" >&2
done

printf '%-10s %-34s %14s %14s %9s\n' workload "timed" "Firebell us" "Godot 3 us" "ratio"
for w in "${workloads[@]}"; do
  IFS='|' read -r name what _ <<<"$w"
  a=$(tr ' ' '\n' <<<"${got[$name.ours]}" | grep . | median)
  b=$(tr ' ' '\n' <<<"${got[$name.peer]}" | grep . | median)
  awk -v n="$name" -v w="$what" -v a="$a" -v b="$b" \
    'BEGIN { printf "%-10s %-34s %14.1f %14.1f %8.1fx\n", n, w, a, b, b / a }'
done
