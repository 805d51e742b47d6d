#!/bin/sh
# Installs, on Debian 12, what building and testing Kestrel needs and the
# machine lacks (nothing when everything is there).
#   install-deps.sh build  - what building the converter needs
#   install-deps.sh all    - also the test, fuzzing and preview tools
set -eu

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=""
need() {
    # need PACKAGE: install it unless it is there already
    installed "$1" || missing="$missing $1"
}

need cmake
need make
need g++
need gcc
need libc6-dev
if [ "${1:-all}" = "all" ]; then
    need libgtest-dev        # GoogleTest, with its CMake package files
    need libgl-dev           # GL/gl.h, which the generated code is compiled against
    need python3             # the invariant checker and the benchmark scripts
    need clang               # the libFuzzer targets
    need libclang-rt-14-dev  # clang's fuzzer and sanitizer runtimes
    need libosmesa6-dev      # kestrel-preview: headless OpenGL
    need libpng-dev          # kestrel-preview: PNG output
    need libcoin-dev         # the peer renderer the peer tests compare pictures with
fi

[ -z "$missing" ] && exit 0
command -v dpkg-query >/dev/null 2>&1 || { echo "install-deps: not a Debian system; install:$missing" >&2; exit 1; }
echo "== installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing
