#!/usr/bin/env bash
# Builds Release, generates the benchmark scenes into a scratch directory and
# measures them (see bench/run_bench.py), then the two forms of the mesh scenes
# at full size and at a tenth (100,000 triangles): conversion and gcc -O2 -c
# (bench/loop_bench.py; LOOP_FORMS=0 skips it), and what a doubling of each
# scene costs (bench/growth_bench.py; GROWTH=0 skips it). Optional: RUNS=N,
# KESTREL_BENCH_SCENES=a,b and SCALE=2 for the doubled scenes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-release"
scenes=${BENCH_DIR:-$(mktemp -d /tmp/kestrel-bench-scenes.XXXXXX)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF -DKESTREL_BENCH=ON >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" >/dev/null
python3 "$root/bench/generate_scenes.py" "$scenes" --scale "${SCALE:-1}" >/dev/null
peer=()
[ -x "$build/bench/coin_read" ] && peer=(--peer "$build/bench/coin_read")
status=0
python3 "$root/bench/run_bench.py" "$build/kestrel" "$scenes" --runs "${RUNS:-5}" "${peer[@]}" || status=1
if [ "${LOOP_FORMS:-1}" != 0 ]; then
  echo
  tenth=$(mktemp -d /tmp/kestrel-bench-tenth.XXXXXX)
  KESTREL_BENCH_SCENES=mesh-1m,mesh-bound python3 "$root/bench/generate_scenes.py" "$tenth" --scale 0.1 >/dev/null
  python3 "$root/bench/loop_bench.py" "$build/kestrel" "$tenth" "$root/tests/gl_support" --runs "${RUNS:-5}" \
    --label "x0.1" || status=1
  rm -rf "$tenth"
  python3 "$root/bench/loop_bench.py" "$build/kestrel" "$scenes" "$root/tests/gl_support" --runs "${RUNS:-5}" |
    tail -n +3 || status=1
fi
if [ "${GROWTH:-1}" != 0 ]; then
  echo
  doubled=$(mktemp -d /tmp/kestrel-bench-doubled.XXXXXX)
  KESTREL_BENCH_SCENES=${KESTREL_BENCH_SCENES:-mesh-1m,mesh-bound,nodes-100k,image-1k} \
    python3 "$root/bench/generate_scenes.py" "$doubled" --scale "$(python3 -c "print(2 * ${SCALE:-1})")" >/dev/null
  python3 "$root/bench/growth_bench.py" "$build/kestrel" "$scenes" "$doubled" --runs "${RUNS:-5}" | tail -n +3 ||
    status=1
  rm -rf "$doubled"
fi
[ -n "${BENCH_DIR:-}" ] || rm -rf "$scenes"
exit $status
