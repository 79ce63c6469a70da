#!/usr/bin/env bash
# The route map's closure check (cut and sustained contact) on long lines and routes, in node.
set -euo pipefail
cd "$(dirname "$0")/.."
npx tsx bench/route-map-contact.ts
