#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# makes their seed corpora, and runs every target for the given number of seconds (default 60).
# Never part of scripts/test.sh or CI: a run is a search, not a check.
#
#   scripts/fuzz.sh            # every target for 60 seconds
#   scripts/fuzz.sh 300        # every target for five minutes
#   KV_FUZZ_JOBS=3 scripts/fuzz.sh 300   # at most three targets at once (default: all seven)
#
# Corpora grow in build-fuzz/corpus/<target>; a finding is written to build-fuzz/findings/<target>/
# and ends the script with a failure once every target has run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
KV_FUZZ_DEPS=1 scripts/install-deps.sh

compiler=${KV_FUZZ_CXX:-clang++-16}
jobs=${KV_FUZZ_JOBS:-7}
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DKV_FUZZ=ON -DKV_SANITIZE=ON -DKV_BUILD_APP=OFF -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF -DKV_BUILD_TOOLS=OFF
cmake --build "$build" -j "${KV_JOBS:-$(nproc)}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run"
chmod 700 "$scratch/run"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/run" TMPDIR="$scratch"
# The stack of every call that throws would otherwise be kept for use-after-return checks,
# which costs more than the rest of a run together.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz/kv_fuzz_seeds" tests/fixtures "$seeds"

targets=(recording avi_info avi_chunks header dv_header ini result_xml)
run_target() {
  local target=$1
  local corpus="$build/corpus/$target" findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  # The input at the heart of the findings: at most 1 MB; 10 seconds on one input is a hang.
  "$build/fuzz/kv_fuzz_$target" "$corpus" "$seeds/$target" -max_total_time="$seconds" -max_len=1048576 \
    -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 \
    > "$build/findings/$target.log" 2>&1 || true
  if ls "$findings"/* > /dev/null 2>&1; then
    echo "$target: FINDING, see $findings and $build/findings/$target.log"
  else
    echo "$target: no finding ($(grep -E '^stat::number_of_executed_units' "$build/findings/$target.log" | awk '{print $2}') runs)"
  fi
}

rm -rf "$build/findings"
mkdir -p "$build/findings"
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

if find "$build/findings" -mindepth 2 -type f | grep -q .; then
  exit 1
fi
