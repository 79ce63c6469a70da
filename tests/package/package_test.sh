#!/bin/sh
# Checks the Debian package: its fields and declared run-time dependencies,
# its exact file list, then installs it with dpkg into a scratch root and
# starts the installed program, which must open its window and exit with
# status 0 when the window is closed. Needs a display (make test-package runs
# it under Xvfb).
#   package_test.sh PACKAGE.deb X11_WINDOW_TOOL
set -eu
deb=$1
x11=$2
id=is.tovra.frelka.desktop
scratch=$(mktemp -d)
program=""
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = frelka-desktop ] || fail "wrong package name"
[ -n "$(dpkg-deb -f "$deb" Version)" ] || fail "no version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libgtk-3-0 libwebkit2gtk-4.1-0 libcurl4 libbrotli1 libstdc++6 libc6 ca-certificates; do
  printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed" || fail "Depends lacks $needed: $depends"
done
# Every declared dependency is a package this machine has, so it installs here.
for name in $(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//'); do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || fail "dependency $name is not installable here"
done

expected="./usr/bin/frelka-desktop
./usr/share/applications/$id.desktop
./usr/share/icons/hicolor/128x128/apps/$id.png
./usr/share/icons/hicolor/256x256/apps/$id.png
./usr/share/icons/hicolor/32x32/apps/$id.png
./usr/share/icons/hicolor/64x64/apps/$id.png
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$(printf '%s\n' "$expected" | sort)" ] || fail "unexpected file list:
$files"

# A dpkg database of its own makes the scratch root a machine of its own.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
: > "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --force-script-chrootless -i "$deb" >/dev/null 2>&1 ||
  fail "dpkg could not install the package into the scratch root"
dpkg --root="$root" -s frelka-desktop | grep -q '^Status: install ok installed' || fail "dpkg does not list it as installed"
[ -x "$root/usr/bin/frelka-desktop" ] || fail "no installed program"

for dir in home data config cache runtime; do mkdir -p "$scratch/$dir"; done
chmod 700 "$scratch/runtime"
HOME=$scratch/home XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache \
  XDG_RUNTIME_DIR=$scratch/runtime "$root/usr/bin/frelka-desktop" 2>"$scratch/stderr" &
program=$!
geometry=$("$x11" frelka-desktop geometry) || fail "the installed program opened no window: $(cat "$scratch/stderr")"
[ "$geometry" = 800x600 ] || fail "window is $geometry"
"$x11" frelka-desktop close >/dev/null
status=0
wait "$program" || status=$?
program=""
[ "$status" -eq 0 ] || fail "the installed program exited with status $status: $(cat "$scratch/stderr")"
echo "package fields, dependencies and files checked; installed into a scratch root; started and exited cleanly"
