#!/usr/bin/env bash
# The warning feed with 200 records: card summary, strict map parse and area
# geometry, and opening the warning map, in chromium and in the real window.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build/fixture/dist ] && [ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
npx tsx bench/warnings-browser.ts
if [ -n "${DISPLAY:-}" ]; then
  npx tsx bench/warnings-window.ts
else
  xvfb-run -a -s "-screen 0 1280x1024x24" npx tsx bench/warnings-window.ts
fi
