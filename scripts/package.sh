#!/usr/bin/env bash
# Builds the Debian package with Debian's own tools (dpkg-buildpackage) and puts
# the .deb into dist/. Installs the build dependencies first.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
pkgs=(build-essential debhelper dpkg-dev fakeroot cmake pkg-config libwxgtk3.2-dev
      nlohmann-json3-dev zip)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# dpkg-buildpackage writes its results next to the source tree; build from a
# copy so that they and the build directory stay out of the work tree.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/vlkmon"
tar -C "$here" --exclude='./build*' --exclude='./dist' --exclude='./.git' \
    --exclude='./obj-*' --exclude='./debian/vlkmon' -cf - . | tar -C "$work/vlkmon" -xf -
(cd "$work/vlkmon" && dpkg-buildpackage -us -uc -b -j"$(nproc)")
mkdir -p "$here/dist"
cp "$work"/vlkmon*_*.deb "$work"/vlkmon_*.buildinfo "$work"/vlkmon_*.changes "$here/dist/"
ls "$here"/dist/vlkmon_*.deb
