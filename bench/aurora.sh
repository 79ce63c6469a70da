#!/usr/bin/env bash
# Frame times of the night scene with the aurora ribbons visible and without
# them, in the real program window under Xvfb, on every core and pinned to two
# cores. Figures go into docs/benchmarks.md under "Aurora ribbons".
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
pin="taskset -c 0,1"
command -v taskset > /dev/null || pin=""
window() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x800x24" "$@"; fi
}
echo "-- real window, all $(nproc) cores"
window npx tsx bench/aurora-window.ts
if [ -n "$pin" ]; then
  echo "-- real window, pinned to cores 0,1"
  window $pin npx tsx bench/aurora-window.ts
fi
