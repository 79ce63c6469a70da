#!/usr/bin/env bash
# Start to "ready" of the clear interface variant against the classic one, in
# chromium and in the real program window.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/clear/native/frelka-desktop ] || make --no-print-directory native-clear
[ -f build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
if [ -n "${DISPLAY:-}" ]; then
  npx tsx bench/clear-boot.ts
else
  xvfb-run -a -s "-screen 0 1280x800x24" npx tsx bench/clear-boot.ts
fi
