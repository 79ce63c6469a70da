#!/usr/bin/env bash
# The developer panel's 500 ms refresh (performance monitor and every telemetry section) in chromium, tester build.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/tester/dist/index.html ] || make --no-print-directory ui-tester
npx tsx bench/developer-hud.ts
