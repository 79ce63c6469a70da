#!/usr/bin/env bash
# Start to a filled screen from the last known data with every service stalled,
# in the real program window, and the cache's size after a day of refreshes.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
if [ -n "${DISPLAY:-}" ]; then
  npx tsx bench/last-known.ts
else
  xvfb-run -a -s "-screen 0 1280x1024x24" npx tsx bench/last-known.ts
fi
