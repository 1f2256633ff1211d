#!/usr/bin/env bash
# Runs one libFuzzer target of make fuzz with JOBS workers side by side.
#
#   scripts/fuzz.sh FUZZ_DIR TARGET SECONDS JOBS [RUNS]
#
# The workers share the target's corpus in FUZZ_DIR/corpus/TARGET (each
# picks up what the others found every 30 s: reading a corpus of tens of
# thousands of files every second, libFuzzer's default, would cost more
# than the runs), read the checked-in seeds and
# reproducers, and keep a finding in FUZZ_DIR/findings/TARGET/. SECONDS
# bounds each worker's time (0: no bound); RUNS, when given, is the number
# of executions of the whole target, split evenly between the workers. Each
# worker's log is FUZZ_DIR/logs/TARGET-N.log; at the end the script prints
# every worker's executions as libFuzzer counted them and their sum, and
# fails when a worker found something.
set -u

if [ $# -lt 4 ]; then
    echo "usage: $0 FUZZ_DIR TARGET SECONDS JOBS [RUNS]" >&2
    exit 2
fi
dir=$1
target=$2
seconds=$3
jobs=$4
runs=${5:-}

fuzzer=$dir/fuzz/${target}_fuzzer
if [ ! -x "$fuzzer" ]; then
    echo "fuzz.sh: no fuzzer $fuzzer" >&2
    exit 2
fi
case $jobs in
'' | *[!0-9]* | 0)
    echo "fuzz.sh: JOBS must be a positive number, not \"$jobs\"" >&2
    exit 2
    ;;
esac

mkdir -p "$dir/corpus/$target" "$dir/findings/$target" "$dir/logs"
limits=(-max_total_time="$seconds")
if [ -n "$runs" ]; then
    # Rounded up, so that the workers together run at least RUNS.
    limits+=(-runs=$(((runs + jobs - 1) / jobs)))
fi

echo "== $target: $jobs worker(s), ${seconds} s each${runs:+, $runs executions in all}"
pids=()
for ((n = 1; n <= jobs; n++)); do
    log=$dir/logs/$target-$n.log
    "$fuzzer" "${limits[@]}" -reload=30 -print_final_stats=1 -artifact_prefix="$dir/findings/$target/" \
        "$dir/corpus/$target" "fuzz/corpus/$target" "fuzz/regressions/$target" >"$log" 2>&1 &
    pids+=($!)
done

failed=0
for ((n = 1; n <= jobs; n++)); do
    if ! wait "${pids[n - 1]}"; then
        failed=1
        echo "$target worker $n stopped on a finding or an error; see $dir/logs/$target-$n.log:"
        grep -E '^(==[0-9]+==|SUMMARY|fuzz check|artifact_prefix|Test unit written)' "$dir/logs/$target-$n.log" | head -20
    fi
done

total=0
for ((n = 1; n <= jobs; n++)); do
    line=$(grep -E '^stat::number_of_executed_units:' "$dir/logs/$target-$n.log" | tail -1)
    echo "$target worker $n: ${line:-no final stats}"
    [ -n "$line" ] && total=$((total + ${line##* }))
done
echo "== $target: $total executions"
exit $failed
