#!/usr/bin/env bash
# Parse time per call of the weather answers (IMO station XML, Open-Meteo
# forecast JSON) in Node and in chromium, at full size and ten times larger.
set -euo pipefail
cd "$(dirname "$0")/.."
npx tsx bench/weather-parse-node.ts
npx tsx bench/weather-parse-browser.ts
