#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole test suite headless.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# Both treat compiler warnings as errors. The tests run side by side, one per core: most of their
# time is spent waiting (locks, killed processes, timeouts), not computing.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--sanitize" ]; then
  ./scripts/setup.sh
  BUILD_DIR=build-asan BUILD_TYPE=Debug ./scripts/build.sh -DCARNETIR_SANITIZE=ON -DCARNETIR_WERROR=ON
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-asan --output-on-failure --timeout 600 --parallel "$(nproc)"
else
  ./scripts/setup.sh
  ./scripts/build.sh -DCARNETIR_WERROR=ON
  ctest --test-dir build --output-on-failure --timeout 600 --parallel "$(nproc)"
fi
