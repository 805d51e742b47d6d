#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, replays the kept regression inputs
# and fuzzes each target for FUZZ_SECONDS (default 60) from a seed corpus made
# of the golden cases and the examples. New crashes are written to
# build-fuzz/findings/<target>/ (keep them under fuzz/regressions/ once fixed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTREL_FUZZ=ON -DKESTREL_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_source fuzz_config >/dev/null

seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/source" "$seeds/config"
i=0
while IFS= read -r -d '' file; do
    i=$((i + 1))
    case "$(basename "$file")" in
        KESTREL.Cfg) cp "$file" "$seeds/config/seed$i" ;;
        *.wrl) cp "$file" "$seeds/source/seed$i" ;;
    esac
done < <(find "$root/tests/golden" "$root/examples" -type f \( -name '*.wrl' -o -name KESTREL.Cfg \) -print0 2>/dev/null)
# The config target also starts from a file naming every key.
printf 'FUNC_PREFIX f\nFILE_PREFIX p\nSEPARATOR 1\nLIGHTS_OFF 1\nIGNORE_LIGHTS 0\nGL_COLOR 1\nMIN_LOOP 5\nPRECISION 6\nBUILD LOOP\nAMBIENT 0\nDIFFUSE 1\nSPECULAR 0\nEMISSIVE 1\nTRANSPARENCY 1\nSHININESS 0\n' > "$seeds/config/all-keys"

for target in source config; do
    binary="$build/fuzz/fuzz_$target"
    kept="$root/fuzz/regressions/$target"
    if compgen -G "$kept/*" >/dev/null; then
        echo "replaying $(ls "$kept" | wc -l) kept $target inputs"
        "$binary" -runs=1 -timeout=10 "$kept"/* >/dev/null 2>&1 || { echo "regression input fails: $target"; exit 1; }
    fi
    work="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$work" "$findings"
    echo "fuzzing $target for ${seconds}s"
    (cd "$findings" && "$binary" -artifact_prefix="$findings/" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len=8192 \
        -dict="$root/fuzz/dictionary/vrml.dict" -print_final_stats=1 "$work" "$seeds/$target") \
        > "$build/fuzz_$target.log" 2>&1 || { tail -40 "$build/fuzz_$target.log"; exit 1; }
    grep -E 'stat::number_of_executed_units|cov:' "$build/fuzz_$target.log" | tail -2
done
