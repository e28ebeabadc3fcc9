#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each one for a bounded time, one after the other, starting from the seed
# corpus in fuzz/corpus/. A crash, a sanitizer report or a failed property stops with an error;
# the input that caused it is kept in build-fuzz/artifacts/<target>/.
#   fuzz/run.sh [seconds per target] [target...]      (default: 60 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_config fuzz_inputrules fuzz_dates fuzz_calc fuzz_logbook)

./scripts/setup.sh --dev
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCARNETIR_FUZZ=ON -DCARNETIR_BUILD_TESTS=OFF -DCARNETIR_WERROR=ON \
  -DCARNETIR_PCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
  seeds=fuzz/corpus/${target#fuzz_}
  corpus=$build_dir/corpus/$target   # what this machine found so far, kept between runs
  artifacts=$build_dir/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  max_len=4096
  [ "$target" = fuzz_logbook ] && max_len=65536
  echo "== $target: $seconds s"
  nice -n 10 "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=30 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" 2>"$artifacts/log.txt" ||
    { tail -n 60 "$artifacts/log.txt"; echo "$target failed: see $artifacts/"; exit 1; }
  grep -E "DONE|^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "$artifacts/log.txt" || true
done
