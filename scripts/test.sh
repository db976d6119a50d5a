#!/usr/bin/env bash
# Sets up, builds and runs every test: a Debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, all tests through CTest, then each fuzz target for a few seconds
# (FUZZ_SECONDS, default 3; 0 skips them) when clang is there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build/test} FARM_SANITIZE=${FARM_SANITIZE:-ON}
bash scripts/build.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" "$@"
if [ "${FUZZ_SECONDS:-3}" != 0 ]; then
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-3}"
fi
