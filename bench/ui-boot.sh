#!/usr/bin/env bash
# Navigation-to-ready time of the built fixture UI in chromium, and the size of
# its main script module and style sheet.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/fixture/dist/index.html ] || make --no-print-directory ui-fixture
FRELKA_DIST_DIR="${FRELKA_DIST_DIR:-$PWD/build/fixture/dist}" npx tsx bench/ui-boot.ts
