#!/usr/bin/env bash
# A swarm day of 3,000 earthquakes: reading and showing it on the card in
# chromium, and opening and panning the earthquake map in chromium and in the
# real program window. Figures go into docs/benchmarks.md under "Earthquakes".
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/fixture/dist/index.html ] || make --no-print-directory ui-fixture
npx tsx bench/earthquake-card.ts
FRELKA_DIST_DIR="${FRELKA_DIST_DIR:-$PWD/build/fixture/dist}" npx tsx bench/earthquake-map.ts
window() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x800x24" "$@"; fi
}
window npx tsx bench/earthquake-map-window.ts
