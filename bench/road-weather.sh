#!/usr/bin/env bash
# One realistic road-weather refresh (150 stations, 150 × 10 feed records) in chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
npx tsx bench/road-weather.ts
