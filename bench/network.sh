#!/usr/bin/env bash
# The network coming and going in the real program window: in a network
# namespace of its own, the time from adding the default route until every
# watched card says it is live again and until their services were asked
# again, and from removing it until every one says "offline"
# (tests/support/network-namespace-run.ts). Needs user namespaces (or root)
# and iproute2.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/fixture/native/frelka-desktop ] || make --no-print-directory native-fixture
if ! unshare -rn ip link set lo up 2>/dev/null; then
  echo "network in the real window: skipped, no network namespaces here"
  exit 0
fi
runs=${BENCH_RUNS:-5}
run() {
  unshare -rn sh -c 'ip link set lo up && exec npx tsx tests/support/network-namespace-run.ts' 2>/dev/null | grep '^NETWORK-RESULT '
}
results=()
for _ in $(seq "$runs"); do
  if [ -n "${DISPLAY:-}" ]; then results+=("$(run)"); else results+=("$(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run); run")"); fi
done
printf '%s\n' "${results[@]}" | node -e '
  const lines = require("fs").readFileSync(0, "utf8").trim().split("\n").map((l) => JSON.parse(l.slice("NETWORK-RESULT ".length)));
  const failed = lines.filter((r) => r.error);
  if (failed.length) { console.error(failed.map((r) => r.error).join("\n")); process.exit(1); }
  const spread = (xs) => { const s = [...xs].sort((a, b) => a - b); return `median ${s[Math.floor(s.length / 2)]} ms (min ${s[0]}, max ${s.at(-1)})`; };
  console.log(`network in the real window (WebKitGTK under Xvfb, a network namespace), ${lines.length} runs:`);
  console.log(`  route added -> every card says it is live: ${spread(lines.map((r) => r.onlineAfterMs))}`);
  console.log(`  route added -> the hazard and aurora services asked again: ${spread(lines.map((r) => r.askedAgainAfterMs))}`);
  console.log(`  route removed -> every card says offline: ${spread(lines.map((r) => r.offlineAfterMs))}`);'
