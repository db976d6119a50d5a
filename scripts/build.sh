#!/usr/bin/env bash
# Configures and builds into BUILD_DIR (default build/). FARM_SANITIZE=ON for the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Debug}" \
  -DFARM_SANITIZE="${FARM_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"
