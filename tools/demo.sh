#!/usr/bin/env bash
# Runs the program built against the local fixture service: starts the
# service in the background, waits until it answers, runs the program, and
# stops the service when the program exits.
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${FRELKA_BINARY:-./build/fixture/native/frelka-desktop}
[ -x "$binary" ] || { echo "demo: $binary is missing; run 'make demo' to build it." >&2; exit 1; }

export FIXTURE_HTTPS_PORT=${FIXTURE_HTTPS_PORT:-18443}
export FIXTURE_HTTP_PORT=${FIXTURE_HTTP_PORT:-18080}
health="http://127.0.0.1:${FIXTURE_HTTP_PORT}/__fixture/health"

if curl -fsS -o /dev/null --max-time 1 "$health" 2>/dev/null; then
  echo "demo: a fixture service already answers on port ${FIXTURE_HTTP_PORT}; stop it first." >&2
  exit 1
fi

node --import tsx fixtures/server.ts &
server_pid=$!
stop_server() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
}
trap stop_server EXIT INT TERM

for _ in $(seq 1 100); do
  if curl -fsS -o /dev/null --max-time 1 "$health" 2>/dev/null; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then echo "demo: the fixture service failed to start." >&2; exit 1; fi
  sleep 0.1
done
curl -fsS -o /dev/null --max-time 1 "$health" || { echo "demo: the fixture service did not answer in time." >&2; exit 1; }

"$binary"
