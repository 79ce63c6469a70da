#!/usr/bin/env bash
# The animated scene at 1280 x 800: headless chromium (the scene page alone)
# and the real program window under Xvfb, each on every core and pinned to
# two cores. Figures go into docs/benchmarks.md under "Scene".
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${FRELKA_BINARY:-$PWD/build/fixture/native/frelka-desktop}"
pin="taskset -c 0,1"
command -v taskset > /dev/null || pin=""

echo "-- chromium, all $(nproc) cores"
npx tsx bench/scene.ts
if [ -n "$pin" ]; then
  echo "-- chromium, pinned to cores 0,1"
  $pin npx tsx bench/scene.ts
fi

window() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x800x24" "$@"; fi
}
echo "-- real window, all $(nproc) cores"
FRELKA_BINARY="$binary" window npx tsx bench/scene-window.ts
if [ -n "$pin" ]; then
  echo "-- real window, pinned to cores 0,1"
  FRELKA_BINARY="$binary" window $pin npx tsx bench/scene-window.ts
fi
