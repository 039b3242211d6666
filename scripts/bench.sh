#!/usr/bin/env bash
# Builds and runs every benchmark with a release build: the Google benchmarks,
# then the whole installed program on a private X server (start-up beside a bare
# SDL2 window, idle CPU, memory, keystroke to frame). ORVELA_BENCH_BUILD names
# the build folder (build-release), ORVELA_BENCH_JOBS the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${ORVELA_BENCH_BUILD:-build-release}"
scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVELA_TESTS=OFF >/dev/null
cmake --build "$build" -j"${ORVELA_BENCH_JOBS:-$(nproc)}"
for program in "$build"/bench/*/bench_*; do
    [ -x "$program" ] || continue
    echo "== $program"
    "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
desktop="$build/bench/desktop/orvela_desktop_bench"
if [ -x "$desktop" ]; then
    echo "== $desktop"
    "$desktop" --runs 20
fi
