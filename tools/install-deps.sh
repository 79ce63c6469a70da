#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when
# they are missing, then the npm packages from package-lock.json.
#   tools/install-deps.sh        everything (building, running, testing, packaging)
#   tools/install-deps.sh run    only what building and running the program need
set -euo pipefail
cd "$(dirname "$0")/.."

# The UI's build tools need Node 20.19 or newer; Debian 12's own is 18.
node_major=20
node_minor=19

run_packages=(
  build-essential cmake pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libcurl4-openssl-dev libbrotli-dev nlohmann-json3-dev
  librsvg2-common
  nodejs npm ca-certificates
)
test_packages=(
  libssl-dev libgtest-dev openssl
  xvfb xauth webkit2gtk-driver chromium fonts-noto-color-emoji
  desktop-file-utils appstream dpkg-dev dbus
  iproute2
)
case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|all]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# A machine that already has node and npm (for example from nodesource) keeps them.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing Debian packages: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

version=$(node --version 2>/dev/null || echo none)
if ! [[ $version =~ ^v([0-9]+)\.([0-9]+) ]] ||
   (( BASH_REMATCH[1] < node_major || (BASH_REMATCH[1] == node_major && BASH_REMATCH[2] < node_minor) )); then
  echo "Node.js ${node_major}.${node_minor} or newer is needed to build the interface; found: ${version}." >&2
  echo "Debian 12's nodejs package is 18. Install a newer Node.js (Debian 13's nodejs, Node.js's own" >&2
  echo "Linux binaries or its Debian packages, or a version manager such as nvm), put it first on PATH," >&2
  echo "and run this again." >&2
  exit 1
fi

stamp=node_modules/.frelka-lock
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
