#!/usr/bin/env bash
# Matching a 386 km ring-road journey to a dense generated road network, in
# chromium and in the real window.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build/fixture/dist ] && [ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
npx tsx bench/matching-chromium.ts
if [ -n "${DISPLAY:-}" ]; then
  npx tsx bench/matching-window.ts
else
  xvfb-run -a -s "-screen 0 1280x1024x24" npx tsx bench/matching-window.ts
fi
