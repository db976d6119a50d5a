#!/usr/bin/env bash
# Sets up, builds and runs the game headless on the desktop host against the development server:
# the server takes a free loopback port, the host gets a copy of host/desktop-settings.json
# pointing at that port, and the server stops when the host ends. The build's output goes to
# run/build.log; the terminal shows the host's own lines (add --verbose for the device log too).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build/release} BUILD_TYPE=${BUILD_TYPE:-Release}
root=$(pwd)
run_dir="$BUILD_DIR/run"
mkdir -p "$run_dir"
echo "run: building into $BUILD_DIR (output in $run_dir/build.log)"
if ! bash scripts/build.sh > "$run_dir/build.log" 2>&1; then
  echo "run: the build failed:" >&2
  tail -n 40 "$run_dir/build.log" >&2
  exit 1
fi
server_out="$run_dir/devserver.out"
: > "$server_out"
"$BUILD_DIR/devserver/farmdevserver" --port 0 --settings host/desktop-settings.json \
  --db "$BUILD_DIR/devserver/devserver.sqlite" --log "$run_dir/devserver.log" > "$server_out" 2>&1 &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT

port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's|^farmdevserver: listening on http://127\.0\.0\.1:\([0-9]*\)/$|\1|p' "$server_out")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run: the development server did not start:" >&2
  cat "$server_out" >&2
  exit 1
fi
echo "run: development server on 127.0.0.1:$port (log $run_dir/devserver.log)"

# The host's settings with the server's port; folders made absolute, as they were relative to host/.
settings="$run_dir/desktop-settings.json"
sed -E -e "s|127\.0\.0\.1:8480/|127.0.0.1:$port/|g" \
  -e "s#(\"(externalWritablePath|assetsPath)\": *\")([^/\"][^\"]*)\"#\1$root/host/\3\"#" \
  host/desktop-settings.json > "$settings"

status=0
"$BUILD_DIR/host/farmhost" --settings "$settings" "$@" || status=$?
exit "$status"
