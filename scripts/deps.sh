#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Safe to run repeatedly; skips apt entirely when everything is present.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libwxgtk3.2-dev libgtk-3-dev nlohmann-json3-dev libgtest-dev
      libgmock-dev libbenchmark-dev xvfb xauth xdotool zip unzip gzip bzip2 locales)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
