#!/bin/sh
# Builds Kestrel and runs every test twice: a Debug build in build/, then a
# build under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
# Exits nonzero on the first failure. KESTREL_BUILD_DIR and
# KESTREL_ASAN_BUILD_DIR choose other build directories.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
# A fresh machine gets what it lacks first (nothing is installed otherwise).
sh "$root/scripts/install-deps.sh" all
build=${KESTREL_BUILD_DIR:-$root/build}
asan_build=${KESTREL_ASAN_BUILD_DIR:-$root/build-asan}
jobs=$(nproc 2>/dev/null || echo 2)

run_suite() {
    dir=$1
    shift
    echo "== configure $dir"
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Debug "$@"
    echo "== build $dir"
    cmake --build "$dir" -j "$jobs"
    echo "== test $dir"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite "$build" -DKESTREL_CORPUS_TESTS=ON

# A sanitizer report fails the run at once; leaks are reported at exit.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
export ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
run_suite "$asan_build" -DKESTREL_SANITIZE=ON

# Output invariants over every source we have: the golden cases, the
# examples, the kept fuzz corpus and regressions, and the shared corpus of
# real files when it is beside the project.
echo "== invariants"
set -- "$root/tests/golden" "$root/examples" "$root/fuzz/corpus" "$root/fuzz/regressions" \
    --configs "$root/fuzz/corpus/config" "$root/fuzz/config_scene.wrl"
[ -d "$root/../shared/corpus" ] && set -- "$@" "$root/../shared/corpus"
python3 "$root/tests/invariants/check_invariants.py" "$build/kestrel" "$root/tests/gl_support" "$@"

# A short fuzz run of each target (and a replay of the kept inputs), under
# AddressSanitizer and UndefinedBehaviorSanitizer. FUZZ_SECONDS=0 skips it.
if [ "${FUZZ_SECONDS:-60}" -gt 0 ]; then
    echo "== fuzz"
    FUZZ_SECONDS=${FUZZ_SECONDS:-60} "$root/scripts/fuzz.sh"
fi

echo "== all tests passed in $build and $asan_build"
