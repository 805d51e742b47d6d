#!/usr/bin/env python3
"""Growth: converts each scene of SCENES_DIR and of DOUBLED_DIR (the same scenes
at twice the size, generate_scenes.py --scale 2) in turn within each round,
with the work threads and with one thread, and prints per scene the medians,
the ratio doubled / single (what a doubling costs) and the peak resident
memory of each size beside the bytes its lists hold. A failed run fails the
scene and the script.

usage: growth_bench.py KESTREL_BINARY SCENES_DIR DOUBLED_DIR [--runs N]
"""
import os
import shutil
import statistics
import sys
import tempfile

from run_bench import MB, failure_text, lists_held, machine_line, timed_run


def scene_source(folder):
    sources = [f for f in os.listdir(folder) if f.endswith(".wrl")]
    return sources[0] if sources else None


def prepared(folder, work):
    for name in os.listdir(folder):
        shutil.copy(os.path.join(folder, name), work)


def measure(kestrel, folders, runs):
    """{(size, kind): [seconds]}, {size: peak bytes}; or a failure text."""
    times, peaks = {}, {}
    one = dict(os.environ, KESTREL_THREADS="1")
    with tempfile.TemporaryDirectory(prefix="kestrel-growth-") as scratch:
        works = []
        for size, folder in enumerate(folders):
            work = os.path.join(scratch, str(size))
            os.mkdir(work)
            prepared(folder, work)
            works.append((size, work, scene_source(folder)))
        for _ in range(runs):
            for kind, env in (("threads", None), ("one", one)):
                for size, work, source in works:
                    elapsed, peak, code = timed_run([kestrel, source], work, env)
                    if code != 0:
                        return None, None, failure_text(code)
                    times.setdefault((size, kind), []).append(elapsed)
                    peaks[size] = max(peaks.get(size, 0), peak)
    return times, peaks, None


def main():
    args = sys.argv[1:]
    if len(args) < 3:
        sys.exit(__doc__)
    kestrel, single_dir, doubled_dir = os.path.abspath(args[0]), args[1], args[2]
    runs = int(args[args.index("--runs") + 1]) if "--runs" in args else 5
    print("Machine: " + machine_line())
    print("Runs: %d of each kind per size, in rounds; medians" % runs)
    print()
    header = ("scene", "s threads", "s threads doubled", "x threads", "s 1 thread", "s 1 thread doubled",
              "x 1 thread", "peak MB", "lists MB", "peak MB doubled", "lists MB doubled")
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    failed = False
    for name in sorted(os.listdir(doubled_dir)):
        folders = [os.path.join(single_dir, name), os.path.join(doubled_dir, name)]
        if not all(os.path.isdir(f) and scene_source(f) for f in folders):
            continue
        times, peaks, failure = measure(kestrel, folders, runs)
        if failure:
            failed = True
            print("| %s | kestrel %s |" % (name, failure), flush=True)
            continue
        m = {key: statistics.median(value) for key, value in times.items()}
        held = [lists_held(os.path.join(f, scene_source(f))) for f in folders]
        cells = [name, "%.3f" % m[0, "threads"], "%.3f" % m[1, "threads"], "%.2f" % (m[1, "threads"] / m[0, "threads"]),
                 "%.3f" % m[0, "one"], "%.3f" % m[1, "one"], "%.2f" % (m[1, "one"] / m[0, "one"]),
                 "%.0f" % (peaks[0] / MB), "%.0f" % (held[0] / MB), "%.0f" % (peaks[1] / MB), "%.0f" % (held[1] / MB)]
        print("| " + " | ".join(cells) + " |", flush=True)
    print()
    print("Load average at the end: %.1f" % os.getloadavg()[0])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
