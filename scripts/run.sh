#!/usr/bin/env bash
# Sets up, builds and runs the game headless on the desktop host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export BUILD_DIR=${BUILD_DIR:-build/release} BUILD_TYPE=${BUILD_TYPE:-Release}
bash scripts/build.sh
exec "$BUILD_DIR/host/farmhost" --settings host/desktop-settings.json "$@"
