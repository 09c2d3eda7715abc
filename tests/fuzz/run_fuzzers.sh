#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while, all at once, each on its own
# corpus in the build folder and the kept one in tests/fuzz/corpus. An input that makes one
# fail lands in <build>/fuzz-findings/<target>/; keep it in tests/fuzz/corpus/<target>/
# once the fault is fixed.
#
# run_fuzzers.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail
build=$1
seconds=$2
shift 2
source_dir=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/tests/fuzz/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/fuzz-corpus/$t" "$build/fuzz-findings/$t" "$build/fuzz-logs"
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$t/" \
    "$build/fuzz-corpus/$t" "$source_dir/corpus/$t" >"$build/fuzz-logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-logs/$t.log" | grep -o '[0-9]*$')
    cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-logs/$t.log" | tail -1)
    echo "fuzz_$t: ${runs:-?} inputs in ${seconds} s, $cov, nothing found"
  else
    failed=1
    echo "fuzz_$t: FAILED, see $build/fuzz-logs/$t.log and $build/fuzz-findings/$t/"
    grep -E 'ERROR|invariant failed|SUMMARY' "$build/fuzz-logs/$t.log" | head -5
  fi
done
exit $failed
