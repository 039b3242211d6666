#!/usr/bin/env bash
# The long fuzzing run: builds every libFuzzer target in build-fuzz-long/ (clang,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each one until it has
# executed RUNS inputs (10,000,000 by default), one target after another, with the
# options the test command uses (-max_len, -timeout, -rss_limit_mb, dictionaries).
# A target runs as JOBS libFuzzer jobs on WORKERS cores, RUNS / JOBS inputs each,
# sharing one corpus; the new inputs stay in build-fuzz-long/fuzz/corpus/<target>/,
# the committed seeds in fuzz/corpus/ are only read.
#
# Usage: scripts/fuzz-long.sh [--runs N] [--jobs J] [--workers W] [TARGET ...]
#   --runs N      inputs to execute per target (default 10000000)
#   --jobs J      libFuzzer jobs per target (default: the number of cores)
#   --workers W   jobs running at once (default: the number of cores)
#   TARGET ...    only these fuzzers (default: every fuzzer of the build)
#
# It prints per target the executions, the time, libFuzzer's coverage figures (cov:
# edges, ft: features, from the final stats of its jobs; the largest job's figures)
# and any crash, timeout, out-of-memory or leak input, which lands in
# build-fuzz-long/fuzz/findings/<target>/. Each job's log is
# build-fuzz-long/fuzz/logs/<target>/fuzz-<n>.log. The script ends with status 1
# when a target left a finding. Run it at low priority beside other work, e.g.
#   nice -n 19 scripts/fuzz-long.sh --runs 1000000 ExpressionFuzzer
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

runs=10000000
jobs=$(nproc)
workers=$(nproc)
targets=()
while (($#)); do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    -h | --help) sed -n '2,22p' "$0"; exit 0 ;;
    -*) echo "fuzz-long.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done

build="$root/build-fuzz-long"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_FUZZ=ON \
    -DORVELA_SANITIZE=ON -DORVELA_TESTS=OFF -DORVELA_BENCH=OFF >/dev/null
cmake --build "$build" --target orvela_fuzzers -j"$workers"

# Each line of the list: a fuzzer's name and its run options.
declare -A options
order=()
while read -r name rest; do
    options[$name]=$rest
    order+=("$name")
done <"$build/fuzz/fuzzers.txt"
if ((${#targets[@]} == 0)); then
    targets=("${order[@]}")
fi

# The sum of one final-stats figure over the logs.
sum_stat() {
    local stat=$1
    shift
    awk -v stat="stat::$stat:" '$1 == stat { total += $2 } END { print total + 0 }' "$@"
}

# "cov: C ft: F" of the job that reached the most features.
best_coverage() {
    grep -h -o 'cov: [0-9]* ft: [0-9]*' "$@" 2>/dev/null |
        sort -t' ' -k4,4n | tail -n 1 || true
}

found=0
printf '%-22s %12s %9s  %s\n' target executions seconds coverage
for target in "${targets[@]}"; do
    if [[ -z "${options[$target]+set}" ]]; then
        echo "fuzz-long.sh: no fuzzer named $target" >&2
        exit 2
    fi
    corpus="$build/fuzz/corpus/$target"
    logs="$build/fuzz/logs/$target"
    findings="$build/fuzz/findings/$target"
    mkdir -p "$corpus" "$logs" "$findings"
    rm -f "$logs"/fuzz-*.log
    start=$(date +%s)
    # libFuzzer writes each job's log into its working folder.
    # shellcheck disable=SC2086 # the options are separate words
    (cd "$logs" && "$build/fuzz/$target" ${options[$target]} -print_final_stats=1 \
        -runs=$(((runs + jobs - 1) / jobs)) -jobs="$jobs" -workers="$workers" \
        -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$target" \
        >/dev/null 2>&1) || true
    seconds=$(($(date +%s) - start))
    executions=$(sum_stat number_of_executed_units "$logs"/fuzz-*.log)
    coverage=$(best_coverage "$logs"/fuzz-*.log)
    printf '%-22s %12s %9s  %s\n' "$target" "$executions" "$seconds" "${coverage:-no coverage line}"
    for finding in "$findings"/*; do
        [[ -e "$finding" ]] || continue
        echo "  finding: $finding"
        found=1
    done
done
exit "$found"
