#!/bin/sh
# Installs what kestrel-preview needs on Debian: OSMesa (off-screen OpenGL)
# and libpng, with their headers. The converter itself needs neither.
set -e
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
$SUDO apt-get update
$SUDO apt-get install -y libosmesa6-dev libpng-dev
