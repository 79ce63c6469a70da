#!/usr/bin/env bash
# Navigation-to-ready time of the built fixture UI in chromium and in the real
# program window, and the size of its main script module and style sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/fixture/dist/index.html ] || make --no-print-directory ui-fixture
FRELKA_DIST_DIR="${FRELKA_DIST_DIR:-$PWD/build/fixture/dist}" npx tsx bench/ui-boot.ts
if [ -n "${DISPLAY:-}" ]; then
  npx tsx bench/ui-boot-window.ts
else
  xvfb-run -a -s "-screen 0 1280x800x24" npx tsx bench/ui-boot-window.ts
fi
