#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal
# build, then a sanitizer build that runs the fuzzers for a short bounded time
# and the suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

echo "== build and test"
# Optimised as released, but without debug information, which costs a quarter of
# the compile time; the sanitizer build below keeps it for its reports.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DORVELA_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
# The soak, which scripts/soak.sh runs for an hour, runs here in the sanitizer build only.
ctest --test-dir build --output-on-failure -j"$jobs" -LE soak

# One clang build under AddressSanitizer and UndefinedBehaviorSanitizer serves
# both the fuzzers and the suite, so the code is compiled twice, not three times.
# -O1, as the sanitizers advise: unoptimised frames with their checks and the
# fuzzers' coverage hooks would overflow the stack in the evaluator's deepest
# allowed expressions, which the release build evaluates well within it.
seconds="${ORVELA_FUZZ_SECONDS:-10}"
echo "== sanitizers: build"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DORVELA_SANITIZE=ON -DORVELA_FUZZ=ON -DORVELA_FUZZ_SECONDS="$seconds" -DORVELA_WERROR=ON -DORVELA_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"

echo "== fuzzers (${seconds} s each)"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L fuzz

echo "== sanitizers: the suite"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -LE "fuzz|crash"
