#!/usr/bin/env bash
# The long soak: an hour (or ORVELA_SOAK_SECONDS) of scripted use of the installed
# calculator and its tray agent on private Xvfb servers with openbox, run twice
# side by side:
#  - in the sanitizer build (build-sanitize, as the test command builds it), where
#    AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer watch both
#    programs; it fails on any report or an ended program;
#  - in the normal build (build), where the resident size is the program's own; it
#    fails on an ended program or a resident size at rest at the end more than 5 %
#    above that at the first sixth of the run, beside what the history entries
#    entered in between hold (measured at the end by entering more).
# Both print the steps taken and the calculator's resident size every twelfth of
# the run. Their outputs land in build*/soak.log and are shown at the end.
# ORVELA_SOAK_SECONDS=120 makes it a two-minute soak (memory is then not judged).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)
# The same configurations as the test command's, so that neither build starts over.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DORVELA_WERROR=ON >/dev/null
cmake --build build -j"$jobs" --target orvela_soak_tests
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DORVELA_SANITIZE=ON -DORVELA_FUZZ=ON -DORVELA_WERROR=ON -DORVELA_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs" --target orvela_soak_tests

export ORVELA_SOAK_SECONDS="${ORVELA_SOAK_SECONDS:-3600}"
soak() {
    ctest --test-dir "$1" --output-on-failure -V -L soak --timeout 7200 >"$1/soak.log" 2>&1
}
soak build-sanitize &
sanitized=$!
soak build &
normal=$!
status=0
wait "$sanitized" || status=1
wait "$normal" || status=1
for folder in build-sanitize build; do
    echo "== soak in $folder"
    grep -E "^[0-9]+: " "$folder/soak.log" | sed -E 's/^[0-9]+: //'
done
exit "$status"
