#!/usr/bin/env bash
# The national summary's IMO fetch and its Open-Meteo fallback in chromium against the fixture service.
set -euo pipefail
cd "$(dirname "$0")/.."
FRELKA_DIST_DIR="${FRELKA_DIST_DIR:-$PWD/build/fixture/dist}" npx tsx bench/national-summary.ts
