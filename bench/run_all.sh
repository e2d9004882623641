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
#
# The start-up (beside a bare Qt 6 window), refresh and transfer benchmarks
# run again built with Qt 6, in QT6_BUILD (default <source>/build-qt6,
# configured with -DTALOX_QT_MAJOR=6; QT6=0 leaves them out). Their
# rows are marked "Qt 6:", and a second table sets each beside Qt 5's.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$source_dir/build}
runs=${RUNS:-5}
harvest_rounds=${HARVEST_ROUNDS:-3}
jobs=${JOBS:-1}
benchmarks=(bench_startup bench_pageeditor bench_transfer bench_pdf bench_harvest)
qt6_build=${QT6_BUILD:-$source_dir/build-qt6}
qt6_benchmarks=(bench_startup bench_pageeditor bench_transfer)
[ "${QT6:-1}" = 0 ] && qt6_benchmarks=()

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
# (The benchmarks are built only when asked for.)
cmake -S "$source_dir" -B "$build_dir" -DTALOX_BENCHMARKS=ON >/dev/null
cmake --build "$build_dir" -j"$jobs" --target "${benchmarks[@]}" >/dev/null
if [ ${#qt6_benchmarks[@]} -gt 0 ]; then
  cmake -S "$source_dir" -B "$qt6_build" -DCMAKE_BUILD_TYPE=Release -DTALOX_QT_MAJOR=6 \
    -DTALOX_BENCHMARKS=ON >/dev/null
  cmake --build "$qt6_build" -j"$jobs" --target "${qt6_benchmarks[@]}" >/dev/null
fi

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

qt6_logs=$logs/qt6
mkdir -p "$qt6_logs"
for name in "${qt6_benchmarks[@]}"; do
  case $name in
    bench_startup) args=("${with_display[@]}" "$qt6_build/bench/$name" "$runs") ;;
    *) args=(env QT_QPA_PLATFORM=offscreen "$qt6_build/bench/$name" "$runs") ;;
  esac
  echo "running $name (Qt 6) ..." >&2
  if ! "${args[@]}" >"$qt6_logs/$name.txt" 2>&1; then
    echo "$name (Qt 6) failed; see $qt6_logs/$name.txt" >&2
    status=1
  fi
done

table() {
  if command -v column >/dev/null 2>&1; then column -t -s '	'; else cat; fi
}
echo
printf '%s\n' "figure	ours	reference	ratio" |
  cat - <(for name in "${benchmarks[@]}"; do
    grep -h '^TABLE	' "$logs/$name.txt" 2>/dev/null | cut -f2- || true
  done) <(for name in "${qt6_benchmarks[@]}"; do
    grep -h '^TABLE	' "$qt6_logs/$name.txt" 2>/dev/null | cut -f2- | sed 's/^/Qt 6: /' || true
  done) | table

# Each Qt 6 figure beside Qt 5's (the first number of "ours": the median).
if [ ${#qt6_benchmarks[@]} -gt 0 ]; then
  echo
  for name in "${qt6_benchmarks[@]}"; do
    join -t '	' \
      <(grep -h '^TABLE	' "$logs/$name.txt" 2>/dev/null | cut -f2,3 | sort -t '	' -k1,1) \
      <(grep -h '^TABLE	' "$qt6_logs/$name.txt" 2>/dev/null | cut -f2,3 | sort -t '	' -k1,1) || true
  done | awk -F '	' 'BEGIN { OFS = FS; print "figure", "Qt 5", "Qt 6", "Qt 6 / Qt 5" }
    { split($2, a, " "); split($3, b, " ");
      print $1, $2, $3, (a[1] + 0 > 0 ? sprintf("%.2f", b[1] / a[1]) : "-") }' | table
fi
exit $status
