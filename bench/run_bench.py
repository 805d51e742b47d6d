#!/usr/bin/env python3
"""Benchmark: converts each generated scene several times and prints, per scene,
source MB, output MB, median wall time, output MB/s, peak resident memory, the
time of the floor (copying the bytes Kestrel wrote) and, when the peer reader
is built, the time it takes merely to read the same source; with the ratios.

usage: run_bench.py KESTREL_BINARY SCENES_DIR [--runs N] [--peer PEER_BINARY]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def timed_run(argv, cwd):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss * 1024, proc.returncode


def output_bytes(folder, inputs):
    total = 0
    files = []
    for name in os.listdir(folder):
        if name in inputs:
            continue
        path = os.path.join(folder, name)
        total += os.path.getsize(path)
        files.append(path)
    return total, files


def floor_time(files, scratch):
    # Reads the bytes Kestrel wrote (from the page cache) and writes a new
    # file of the same size.
    start = time.perf_counter()
    with open(os.path.join(scratch, "floor.copy"), "wb") as out:
        for path in files:
            with open(path, "rb") as f:
                shutil.copyfileobj(f, out, 1 << 20)
    elapsed = time.perf_counter() - start
    os.remove(os.path.join(scratch, "floor.copy"))
    return elapsed


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    kestrel, scenes = os.path.abspath(args[0]), args[1]
    runs = 5
    peer = None
    if "--runs" in args:
        runs = int(args[args.index("--runs") + 1])
    if "--peer" in args:
        peer = os.path.abspath(args[args.index("--peer") + 1])
    mb = 1e6
    header = ("scene", "src MB", "out MB", "median s", "out MB/s", "peak MB", "floor s", "x floor", "peer s", "x peer", "peer MB")
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for name in sorted(os.listdir(scenes)):
        folder = os.path.join(scenes, name)
        sources = [f for f in os.listdir(folder) if f.endswith(".wrl")]
        if not sources:
            continue
        source = sources[0]
        inputs = {source, "KESTREL.Cfg"}
        with tempfile.TemporaryDirectory(prefix="kestrel-bench-") as work:
            for f in inputs:
                shutil.copy(os.path.join(folder, f), work)
            times, peaks = [], []
            for _ in range(runs):
                elapsed, peak, code = timed_run([kestrel, source], work)
                if code != 0:
                    print("%s: kestrel exited %d" % (name, code), file=sys.stderr)
                times.append(elapsed)
                peaks.append(peak)
            out_size, files = output_bytes(work, inputs)
            floors = [floor_time(files, work) for _ in range(runs)]
            peer_cells = ["-", "-", "-"]
            if peer:
                peer_times, peer_peaks = [], []
                for _ in range(runs):
                    elapsed, peak, _ = timed_run([peer, source], work)
                    peer_times.append(elapsed)
                    peer_peaks.append(peak)
                pt = statistics.median(peer_times)
                peer_cells = ["%.3f" % pt, "%.2f" % (statistics.median(times) / pt), "%.0f" % (max(peer_peaks) / mb)]
        median = statistics.median(times)
        floor = statistics.median(floors)
        src_size = os.path.getsize(os.path.join(folder, source))
        cells = [name, "%.1f" % (src_size / mb), "%.1f" % (out_size / mb), "%.3f" % median,
                 "%.0f" % (out_size / mb / median), "%.0f" % (max(peaks) / mb), "%.3f" % floor,
                 "%.2f" % (median / floor if floor > 0 else 0)] + peer_cells
        print("| " + " | ".join(cells) + " |", flush=True)


if __name__ == "__main__":
    main()
