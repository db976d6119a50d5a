#!/usr/bin/env bash
# Sets up, builds and runs every test: a Debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, all tests through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build/test} FARM_SANITIZE=${FARM_SANITIZE:-ON}
bash scripts/build.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" "$@"
