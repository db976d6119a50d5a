#!/usr/bin/env bash
# Runs the ratio benchmarks of the data path, each size in its own process, RUNS times (default 3),
# from a Release build in BUILD_DIR (default build/rel; see scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${BUILD_DIR:-build/rel}/bench
runs=${RUNS:-3}
run() {
  local program=$1 filter=$2
  for ((i = 1; i <= runs; i++)); do
    $layout "$bench/$program" --benchmark_filter="$filter" 2>/dev/null | grep -E '_x=|over_' || true
  done
}
layout=
for size in 32768 1048576 4194304; do run json_bench "BM_RatioToRapidJson/$size/"; done
run json_bench 'BM_TreeMemory'
for rows in 1000 5000; do run catalogue_bench "BM_CatalogueRatioToSqlite/$rows/"; done
for case in BM_HiddenNodes BM_NodesWithFarOffTimers BM_OffStageNodesWithPausedActions BM_VisibleUnchangedNodes; do
  run engine_scheduler_bench "$case"
done
run md5_bench 'BM_Md5RatioToOpenSsl'
# The game on farms of 100, 1,000 and 5,000 objects, boot by boot against the development server.
# Its frames take a few microseconds, and with the address space laid out at random a boot's frames
# come out in one of two speeds whatever the farm's size: the layout is fixed, so sizes compare
# like with like.
if setarch "$(uname -m)" -R true 2>/dev/null; then layout="setarch $(uname -m) -R"; fi
run farm_scale_bench 'BM_FarmScale'
