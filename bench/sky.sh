#!/usr/bin/env bash
# The six weathers of the living sky at 1280 x 800: headless chromium (the
# scene page) and the real program window under Xvfb beside a bare WebKitGTK
# window, each on every core and pinned to two. Figures go into
# docs/benchmarks.md under "Living sky".
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
binary="${FRELKA_BINARY:-$PWD/build/fixture/native/frelka-desktop}"
pin="taskset -c 0,1"
command -v taskset > /dev/null || pin=""
cmake --build build/fixture/native -j "$jobs" --target frelka-bare-window > /dev/null
bare="$PWD/build/fixture/native/frelka-bare-window"

window() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x800x24" "$@"; fi
}

echo "-- chromium, all $(nproc) cores"
npx tsx bench/sky-chromium.ts
if [ -n "$pin" ]; then
  echo "-- chromium, pinned to cores 0,1"
  $pin npx tsx bench/sky-chromium.ts
fi
echo "-- real window, all $(nproc) cores"
FRELKA_BINARY="$binary" FRELKA_BARE_WINDOW="$bare" window npx tsx bench/sky-window.ts
if [ -n "$pin" ]; then
  echo "-- real window, pinned to cores 0,1"
  FRELKA_BINARY="$binary" FRELKA_BARE_WINDOW="$bare" window $pin npx tsx bench/sky-window.ts
  # The probe drops rain and snow to the still look on a slow machine; this
  # pass keeps the motion on so its cost is measured all the same.
  echo "-- real window, pinned to cores 0,1, motion kept on (?probe=off)"
  BENCH_PROBE=off FRELKA_BINARY="$binary" FRELKA_BARE_WINDOW="$bare" window $pin npx tsx bench/sky-window.ts
  # Where the private memory is at 10 s, per process and kind of mapping.
  echo "-- real window, pinned to cores 0,1, private memory by process and kind"
  FRELKA_BINARY="$binary" FRELKA_BARE_WINDOW="$bare" window $pin npx tsx bench/memory-window.ts
fi
