#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop needs
# to find the program: the binary, the launcher, the metainfo and the icons,
# with the launcher and metainfo passing their validators.
#   install_test.sh BUILD_DIR APP_ID
set -eu
build=$1
id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$root/usr" >/dev/null
share=$root/usr/share
[ -x "$root/usr/bin/frelka-desktop" ] || fail "no executable bin/frelka-desktop"
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no launcher $id.desktop"
[ -f "$metainfo" ] || fail "no metainfo $id.metainfo.xml"
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# Each PNG is square at its folder's size (width and height sit at bytes 16-23).
for size in 32 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size} px icon"
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "${size} px icon is not a PNG"
  dims=$(od -An -j16 -N8 -tu1 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
  [ "$dims" = "${size}x${size}" ] || fail "${size} px icon is $dims"
done

# The launcher starts the installed program and names the installed icon.
grep -qx "Exec=frelka-desktop" "$desktop" || fail "launcher Exec is not frelka-desktop"
grep -qx "Icon=$id" "$desktop" || fail "launcher Icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch $id.desktop"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
case $out in
  *"W: "*|*"E: "*) fail "appstreamcli validate: $out" ;;
esac
echo "installed and validated under a temporary prefix"
