#!/usr/bin/env bash
# The long soak: an hour (or ORVELA_SOAK_SECONDS) of scripted use of the installed
# calculator and its tray agent on a private Xvfb with openbox, built under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer in the same
# folder as the test command's sanitizer build (build-sanitize). It prints the
# steps taken and the calculator's resident size at the first sixth of the run
# and at its end, and fails on any sanitizer report, an ended program, or growth
# above 5 %. ORVELA_SOAK_SECONDS=120 makes it a two-minute soak.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DORVELA_SANITIZE=ON -DORVELA_FUZZ=ON -DORVELA_WERROR=ON -DORVELA_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)" --target orvela_soak_tests
ORVELA_SOAK_SECONDS="${ORVELA_SOAK_SECONDS:-3600}" \
    ctest --test-dir build-sanitize --output-on-failure -V -L soak --timeout 7200
