#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz and runs each over its corpus for SECONDS
# (default 3), FUZZ_PARALLEL targets at a time (default 4). New inputs the fuzzer keeps go to
# build/fuzz/found/<target>; a crash leaves its input and log there and fails the run.
# Without clang it says so and succeeds, so the test command still runs on GCC-only machines.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3}
parallel=${FUZZ_PARALLEL:-4}
build=${FUZZ_BUILD_DIR:-build/fuzz}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed, fuzz targets skipped"
  exit 0
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DFARM_FUZZ=ON -DFARM_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j"${JOBS:-$(nproc)}"

# Seeds made from the project's own files, beside the committed corpus.
build=$(cd "$build" && pwd)
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{layout_document,tile_map,png_image,zip_unpack,store_database,json_roundtrip,host_script}
cp Resources/*.ccbi "$seeds/layout_document/"
cp Resources/*.tmx "$seeds/tile_map/"
cp tests/e2e/scripts/*.txt "$seeds/host_script/"
cp Resources/KitewingUI/*.png "$seeds/png_image/"
(cd Resources && zip -q -X "$seeds/zip_unpack/flat.zip" KWIndicatorView.ccbi KitewingUI/kw_indicator.png)
(cd Resources && zip -q -X -r "$seeds/zip_unpack/tree.zip" KitewingUI/kw_spinner_step.png KWLoadingView.ccbi)
"$build/fuzz/fuzz_store_seeds" "$seeds/store_database"
# The public JSON suite kept with the tests.
find tests/data/JSONTestSuite/test_parsing -name '*.json' -size -8k -exec cp {} "$seeds/json_roundtrip/" \;

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
found="$build/found"
mkdir -p "$found"

run_target() {
  local target=$1 seconds=$2 build=$3 seeds=$4 found=$5
  local dirs=("$found/$target")
  mkdir -p "$found/$target"
  [ -d "fuzz/corpus/$target" ] && dirs+=("fuzz/corpus/$target")
  [ -d "$seeds/$target" ] && dirs+=("$seeds/$target")
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=3072 \
      -artifact_prefix="$found/$target-" -print_final_stats=1 "${dirs[@]}" >"$found/$target.log" 2>&1; then
    echo "fuzz: $target clean, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$found/$target.log" | grep -o '[0-9]*$') runs"
  else
    echo "fuzz: $target FAILED, see $found/$target.log"
    tail -n 40 "$found/$target.log"
    return 1
  fi
}
export -f run_target

targets=$(cd fuzz && ls *.cpp | sed 's/\.cpp$//')
printf '%s\n' $targets | xargs -P "$parallel" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$build" "$seeds" "$found"
