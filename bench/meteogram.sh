#!/usr/bin/env bash
# Redrawing the meteogram and the hour and day rows in headless chromium, on
# every core and pinned to two. Figures go into docs/benchmarks.md under
# "Meteogram and forecast rows".
set -euo pipefail
cd "$(dirname "$0")/.."

echo "-- chromium, all $(nproc) cores"
npx tsx bench/meteogram.ts
if command -v taskset > /dev/null; then
  echo "-- chromium, pinned to cores 0,1"
  taskset -c 0,1 npx tsx bench/meteogram.ts
fi
