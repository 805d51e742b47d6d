#!/bin/sh
# Builds Kestrel and runs every test twice: a Debug build in build/, then a
# build under AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/;
# the tests of the threaded loops also under ThreadSanitizer in build-tsan/.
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

# The threaded loops once more under ThreadSanitizer: the unit tests that
# run them on several threads.
tsan_build=${KESTREL_TSAN_BUILD_DIR:-$root/build-tsan}
echo "== configure $tsan_build"
cmake -S "$root" -B "$tsan_build" -DCMAKE_BUILD_TYPE=Debug -DKESTREL_TSAN=ON
echo "== build $tsan_build"
cmake --build "$tsan_build" -j "$jobs" --target kestrel_unit_tests
echo "== test $tsan_build"
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} "$tsan_build/tests/kestrel_unit_tests" \
    --gtest_filter='FaceParts.*:TriangleRun.*:ParallelParts.*:ListReaders.*:ListPieces.*:CountingReaders.*:LibraryConvert.*'

# Output invariants over every source we have: the golden cases, the
# examples, the kept fuzz corpus and regressions, and both shared corpora
# of real files when they are beside the project.
echo "== invariants"
set -- "$root/tests/golden" "$root/examples" "$root/fuzz/corpus" "$root/fuzz/regressions" \
    --configs "$root/fuzz/corpus/config" "$root/fuzz/config_scene.wrl"
for corpus in "$root/../shared/corpus" "$root/../shared/corpus2"; do
    if [ -d "$corpus" ]; then set -- "$@" "$corpus"; fi
done
python3 "$root/tests/invariants/check_invariants.py" "$build/kestrel" "$root/tests/gl_support" "$@"

# A short fuzz run of each target (and a replay of the kept inputs), under
# AddressSanitizer and UndefinedBehaviorSanitizer. FUZZ_SECONDS=0 skips it.
if [ "${FUZZ_SECONDS:-60}" -gt 0 ]; then
    echo "== fuzz"
    FUZZ_SECONDS=${FUZZ_SECONDS:-60} "$root/scripts/fuzz.sh"
fi

echo "== all tests passed in $build, $asan_build and $tsan_build"
