#!/usr/bin/env bash
# Matching a 386 km ring-road journey to a dense generated road network, in chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
npx tsx bench/matching-chromium.ts
