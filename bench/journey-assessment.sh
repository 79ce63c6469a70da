#!/usr/bin/env bash
# A live journey Reykjavík → Akureyri judged in the real program window: from
# the attribution to the assessed result shown, and the requests per refresh.
# Figures go into docs/benchmarks.md under "Journey assessment".
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
window() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
window npx tsx bench/journey-assessment-window.ts
