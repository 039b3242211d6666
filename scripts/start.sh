#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator from the
# installation folder (its working directory).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build/OrvelaDesk
exec ./OrvelaCalc "$@"
