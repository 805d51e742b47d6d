#!/bin/sh
# Installs what kestrel-preview needs on Debian: OSMesa (off-screen OpenGL)
# and libpng, with their headers. The converter itself needs neither.
# Does nothing when both are installed already.
set -eu

missing=""
for package in libosmesa6-dev libpng-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing
