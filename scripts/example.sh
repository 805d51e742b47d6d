#!/bin/sh
# Builds Kestrel (Debug, in build/) and converts the bundled example scene
# examples/example.wrl with examples/KESTREL.Cfg in a fresh scratch
# directory, then prints the console output and every file it wrote.
# KESTREL_BUILD_DIR chooses another build directory.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
# A fresh machine gets the compiler and CMake first (nothing otherwise).
sh "$root/scripts/install-deps.sh" build
build=${KESTREL_BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$jobs" --target kestrel >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-example.XXXXXX")
cp "$root/examples/example.wrl" "$root/examples/KESTREL.Cfg" "$work/"
cd "$work"
echo "== kestrel example.wrl (in $work)"
status=0
"$build/kestrel" example.wrl || status=$?
echo "== exit code $status"
for file in *; do
    case "$file" in
        example.wrl|KESTREL.Cfg) continue ;;
    esac
    echo
    echo "== $file"
    cat "$file"
done
exit "$status"
