#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test the editor.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5svg5-dev
  qttools5-dev qttools5-dev-tools qttranslations5-l10n
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev qt6-5compat-dev libgl-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  qtwayland5 qt6-wayland weston
  librtmidi-dev jackd2 libjack-jackd2-dev
  libssl-dev openssl bossa-cli
  libgif-dev desktop-file-utils appstream
  xvfb xauth poppler-utils
  at-spi2-core python3-pyatspi dbus x11-utils
  clang libclang-rt-14-dev lld
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# JACK (for the MIDI tests) runs without real-time privileges here.
echo "jackd2 jackd/tweak_rt_limits boolean false" | $SUDO debconf-set-selections
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
