#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the normal
# build, the fuzzers for a short bounded time, and the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== fuzzers (${ORVELA_FUZZ_SECONDS:-30} s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_FUZZ=ON \
    -DORVELA_SANITIZE=ON -DORVELA_TESTS=OFF -DORVELA_BENCH=OFF -DORVELA_AREAS="engine;storage;games" \
    -DORVELA_FUZZ_SECONDS="${ORVELA_FUZZ_SECONDS:-30}" >/dev/null
cmake --build build-fuzz --target orvela_fuzzers -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -L fuzz

echo "== sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORVELA_SANITIZE=ON -DORVELA_WERROR=ON \
    -DORVELA_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
