#!/bin/sh
# Builds Kestrel (Debug, in build/) and converts the bundled example scene
# examples/example.wrl with examples/KESTREL.Cfg in a fresh scratch
# directory, then prints the console output and every file it wrote. Where
# kestrel-preview can be built (OSMesa and libpng installed), it also draws
# the scene into example.png there and prints that picture's path.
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

# The picture, when the preview's libraries are there (its target exists
# only then).
preview="$build/preview/kestrel-preview"
if cmake --build "$build" -j "$jobs" --target kestrel-preview >/dev/null 2>&1 && [ -x "$preview" ]; then
    echo
    echo "== kestrel-preview --config KESTREL.Cfg example.wrl example.png"
    "$preview" --config KESTREL.Cfg example.wrl example.png || status=$?
    echo "== picture: $work/example.png"
else
    echo
    echo "== no picture: kestrel-preview is not built (sh scripts/install-preview-deps.sh installs what it needs)"
fi
exit "$status"
