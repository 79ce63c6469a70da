#!/usr/bin/env bash
# The shared map: what it adds to the main script module and the lazily loaded
# assets, and the time from pressing a map button to the first complete frame
# of the offline base map in chromium and in the real window (median of
# repeated runs), with the program's memory with the map open against closed.
# Figures go into docs/benchmarks.md under "Maps".
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
[ -d build/app/dist ] || make --no-print-directory ui-app
npx tsx bench/map-size.ts
npx tsx bench/map-open.ts chromium
if [ -n "${DISPLAY:-}" ]; then
  npx tsx bench/map-open.ts window
else
  xvfb-run -a -s "-screen 0 1280x1024x24" npx tsx bench/map-open.ts window
fi
