#!/bin/bash
# Builds every benchmark and runs them, then prints one table:
# figure, ours, reference, ratio.
#
#   bench/run_all.sh [build folder]
#
# RUNS (default 5) sets the runs of the start-up, page editor, transfer and
# PDF benchmarks; HARVEST_ROUNDS (default 3) the harvest's rounds; JOBS
# (default 1) the build's parallel jobs. The start-up and harvest benchmarks
# run under xvfb-run when it is there (the start-up one also offscreen); the
# others offscreen. Every benchmark's whole output is kept in the build
# folder's bench-logs/. These machines are shared: compare figures of one run.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build}
runs=${RUNS:-5}
harvest_rounds=${HARVEST_ROUNDS:-3}
jobs=${JOBS:-1}
benchmarks=(bench_startup bench_pageeditor bench_transfer bench_pdf bench_harvest)

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build_dir" -j"$jobs" --target "${benchmarks[@]}" >/dev/null

logs=$build_dir/bench-logs
mkdir -p "$logs"
with_display=()
if command -v xvfb-run >/dev/null 2>&1; then
  with_display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi

status=0
run() {
  local name=$1
  shift
  echo "running $name ..." >&2
  if ! "$@" >"$logs/$name.txt" 2>&1; then
    echo "$name failed; see $logs/$name.txt" >&2
    status=1
  fi
}
bench=$build_dir/bench
run bench_startup "${with_display[@]}" "$bench/bench_startup" "$runs"
run bench_pageeditor env QT_QPA_PLATFORM=offscreen "$bench/bench_pageeditor" "$runs"
run bench_transfer env QT_QPA_PLATFORM=offscreen "$bench/bench_transfer" "$runs"
run bench_pdf env QT_QPA_PLATFORM=offscreen "$bench/bench_pdf" "$runs"
if [ ${#with_display[@]} -gt 0 ]; then
  run bench_harvest "${with_display[@]}" "$bench/bench_harvest" "$harvest_rounds"
else
  run bench_harvest env QT_QPA_PLATFORM=offscreen "$bench/bench_harvest" "$harvest_rounds"
fi

echo
printf '%s\n' "figure	ours	reference	ratio" |
  cat - <(for name in "${benchmarks[@]}"; do
    grep -h '^TABLE	' "$logs/$name.txt" 2>/dev/null | cut -f2- || true
  done) | if command -v column >/dev/null 2>&1; then column -t -s '	'; else cat; fi
exit $status
