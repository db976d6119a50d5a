#!/usr/bin/env bash
# Sets up, builds and runs every test: a Debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, all tests through CTest, then each fuzz target for a few seconds
# (FUZZ_SECONDS, default 3; 0 skips them) when clang is there. Fails when the tests changed the
# checkout or left files where they run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build/test} FARM_SANITIZE=${FARM_SANITIZE:-ON}
bash scripts/build.sh
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The tests write only under their own temporary folders: in a git checkout the tree is the same
# afterwards (the build folder is ignored), and the folder the tests run in stays empty.
in_checkout=false
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  in_checkout=true
  before=$(git status --porcelain --untracked-files=all)
fi
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" "$@" || status=$?
if $in_checkout; then
  after=$(git status --porcelain --untracked-files=all)
  if [ "$before" != "$after" ]; then
    echo "test.sh: the tests changed the checkout:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    status=1
  fi
fi
if [ -n "$(ls -A "$BUILD_DIR/test-work" 2>/dev/null)" ]; then
  echo "test.sh: the tests left files in the folder they run in:" >&2
  ls -A "$BUILD_DIR/test-work" >&2
  status=1
fi
[ "$status" = 0 ] || exit "$status"
if [ "${FUZZ_SECONDS:-3}" != 0 ]; then
  bash scripts/fuzz.sh "${FUZZ_SECONDS:-3}"
fi
