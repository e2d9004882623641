#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder, installs
# it with apt as a user would, checks that the program runs and that the
# desktop finds its parts where it looks for them, then purges it again and
# checks that nothing is left behind.
#
# Usage: tools/check-package.sh [build folder]   (default: build; needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

fail() { echo "check-package: $*" >&2; exit 1; }
step() { echo "check-package: $*"; }

app_id=$(sed -n 's/^TALOX_APP_ID:STRING=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$app_id" ] && [ -n "$version" ] || fail "$build is not a configured build folder"

step "building the package"
rm -f "$build"/taloxedit_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/taloxedit_*.deb)
dpkg -c "$deb"
dpkg -I "$deb"

# A package already installed (an earlier, interrupted run) is purged first.
if dpkg -s taloxedit >/dev/null 2>&1; then
  $SUDO apt-get purge -y -qq taloxedit
fi

step "installing $deb"
# The MIME and desktop databases are updated by these packages' triggers.
$SUDO apt-get install -y -qq --no-install-recommends "$deb" shared-mime-info desktop-file-utils

step "checking the installed program"
[ "$(command -v TALOXEdit)" = /usr/bin/TALOXEdit ] || fail "TALOXEdit is not /usr/bin/TALOXEdit"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/TALOXEdit --version)
[ "$output" = "TALOXEdit $version" ] || fail "--version printed '$output'"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/TALOXEdit --help | grep -q -- "--version" \
  || fail "--help does not list the options"

step "checking the udev rules"
rules=/usr/lib/udev/rules.d/70-taloxedit.rules
[ -f "$rules" ] || fail "$rules is missing"
for id in 'ATTRS{idVendor}=="16d0", ATTRS{idProduct}=="0a3f"' 'ATTRS{idVendor}=="03eb", ATTRS{idProduct}=="6124"'; do
  line=$(grep -F "$id" "$rules" | grep -F 'SUBSYSTEM=="tty"') || fail "no serial-port rule for $id"
  grep -qF 'TAG+="uaccess"' <<<"$line" || fail "no uaccess tag for $id"
  grep -qF 'ENV{ID_MM_DEVICE_IGNORE}="1"' <<<"$line" || fail "ModemManager not told to ignore $id"
done
! grep -q 'MODE=' "$rules" || fail "the rules set a file mode"
# uaccess is applied by 73-seat-late.rules: the rules must sort before it.
[[ "$(basename "$rules")" < "73-seat-late.rules" ]] || fail "the rules sort after 73-seat-late.rules"

step "checking the desktop entry"
desktop=/usr/share/applications/$app_id.desktop
[ -f "$desktop" ] || fail "$desktop is missing"
desktop-file-validate "$desktop"
grep -q '^Exec=TALOXEdit %f$' "$desktop" || fail "the desktop entry does not pass the file"
grep -q "^application/x-talox=.*$app_id.desktop" /usr/share/applications/mimeinfo.cache \
  || fail "the desktop database does not open application/x-talox with $app_id.desktop"

step "checking the icons"
for size in 16 32 48 64 128 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || fail "$icon is missing"
  file "$icon" 2>/dev/null | grep -q "${size} x ${size}" || [ ! -x /usr/bin/file ] || fail "$icon is not $size pixels"
done
[ -f "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "the scalable icon is missing"

step "checking the MIME type"
[ -f "/usr/share/mime/packages/$app_id.xml" ] || fail "the MIME package is missing"
[ -f /usr/share/mime/application/x-talox.xml ] || fail "the MIME database does not know application/x-talox"
grep -q '^[0-9]*:application/x-talox:\*\.talox$' /usr/share/mime/globs2 || fail "*.talox is not application/x-talox"

step "checking the metainfo and the man page"
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
[ -f "$metainfo" ] || fail "$metainfo is missing"
appstreamcli validate --no-net "$metainfo"
gzip -t /usr/share/man/man1/TALOXEdit.1.gz || fail "the man page is missing or broken"

step "purging the package"
installed_files=$(dpkg -L taloxedit | while read -r f; do [ -f "$f" ] && echo "$f"; done)
$SUDO apt-get purge -y -qq taloxedit
! dpkg -s taloxedit >/dev/null 2>&1 || fail "taloxedit is still installed"
for f in $installed_files; do
  [ ! -e "$f" ] || fail "$f is left behind"
done
[ ! -f /usr/share/mime/application/x-talox.xml ] || fail "the MIME database still knows application/x-talox"
! grep -q "$app_id.desktop" /usr/share/applications/mimeinfo.cache 2>/dev/null \
  || fail "the desktop database still names $app_id.desktop"
step "the package installs, works and is removed cleanly"
