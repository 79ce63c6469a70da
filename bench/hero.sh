#!/usr/bin/env bash
# Program start to the current-conditions card showing live fixture weather in
# the real program window (median of repeated starts), and whether the scene's
# first paint comes before the dashboard cards' first request.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
if [ -n "${DISPLAY:-}" ]; then
  npx tsx bench/hero.ts
else
  xvfb-run -a -s "-screen 0 1280x1024x24" npx tsx bench/hero.ts
fi
