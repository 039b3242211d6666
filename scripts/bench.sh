#!/usr/bin/env bash
# Builds and runs every benchmark with a release build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORVELA_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
for program in build-release/bench/*/bench_*; do
    [ -x "$program" ] || continue
    echo "== $program"
    "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
done
