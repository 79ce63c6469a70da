#!/usr/bin/env bash
# Answer time of the fixture service's heaviest requests (median and 95th
# percentile of 30 sequential requests each, after a warm-up).
set -euo pipefail
cd "$(dirname "$0")/.."
npx tsx bench/fixture-service.ts
