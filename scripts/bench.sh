#!/usr/bin/env bash
# Builds Release, generates the benchmark scenes into a scratch directory and
# measures them (see bench/run_bench.py). Optional: RUNS=N, KESTREL_BENCH_SCENES=a,b
# and SCALE=2 for the doubled scenes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-release"
scenes=${BENCH_DIR:-$(mktemp -d /tmp/kestrel-bench-scenes.XXXXXX)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF -DKESTREL_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
python3 "$root/bench/generate_scenes.py" "$scenes" --scale "${SCALE:-1}" >/dev/null
peer=()
[ -x "$build/bench/coin_read" ] && peer=(--peer "$build/bench/coin_read")
python3 "$root/bench/run_bench.py" "$build/kestrel" "$scenes" --runs "${RUNS:-5}" "${peer[@]}"
[ -n "${BENCH_DIR:-}" ] || rm -rf "$scenes"
