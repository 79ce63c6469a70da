#!/usr/bin/env bash
# Native shell benchmarks: cold start and memory against a bare WebKitGTK
# window, serving from the asset table, binary size, command overhead
# against curl. Run by `make bench` after the app and fixture builds.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${BENCH_ROUNDS:-11}
jobs=$(nproc 2>/dev/null || echo 2)

# A traced copy of the user's build: same settings and interface, plus the
# start-up milestones on standard error.
cmake -S native -B build/bench/native -DCMAKE_BUILD_TYPE=Release -DFRELKA_BUILD_TESTS=OFF -DFRELKA_STARTUP_TRACE=ON \
  -DFRELKA_SETTINGS_FILE="$root/build/app/settings.json" -DFRELKA_DIST_DIR="$root/build/app/dist" > /dev/null
cmake --build build/bench/native -j "$jobs" --target frelka-desktop frelka-bare-window frelka-serve-bench > /dev/null
cmake --build build/fixture/native -j "$jobs" --target frelka-command-bench > /dev/null
# The same shell around a one-line document: the shell's own cost, apart from
# what the user interface does at start.
minimal=build/bench/minimal-dist
mkdir -p "$minimal"
printf '<!doctype html><p>Frelka</p>\n' > "$minimal/index.html"
cmake -S native -B build/bench/native-minimal -DCMAKE_BUILD_TYPE=Release -DFRELKA_BUILD_TESTS=OFF -DFRELKA_STARTUP_TRACE=ON \
  -DFRELKA_SETTINGS_FILE="$root/build/app/settings.json" -DFRELKA_DIST_DIR="$root/$minimal" > /dev/null
cmake --build build/bench/native-minimal -j "$jobs" --target frelka-desktop > /dev/null

echo "-- binary size (user build)"
binary=build/app/native/frelka-desktop
stripped=$(mktemp)
strip -o "$stripped" "$binary"
echo "frelka-desktop $(stat -c %s "$binary") bytes, stripped $(stat -c %s "$stripped") bytes"
rm -f "$stripped"

echo "-- serving from the asset table (role path size stored median-µs p90-µs)"
build/bench/native/frelka-serve-bench

echo "-- command overhead (ms)"
build/fixture/native/frelka-command-bench

echo "-- start-up and memory"
run=(node bench/native-startup.mjs "$rounds" "bare=$root/build/bench/native/frelka-bare-window" \
  "frelka-one-line=$root/build/bench/native-minimal/frelka-desktop" "frelka=$root/build/bench/native/frelka-desktop")
if [ -n "${DISPLAY:-}" ]; then
  "${run[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
fi
