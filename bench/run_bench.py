#!/usr/bin/env python3
"""Benchmark: converts each generated scene several times, with the work threads
and with one thread (KESTREL_THREADS=1), rewriting the files of the run before
as a rebuild does, and with the work threads into a folder emptied of them
("new files"), and prints per scene the source and
output size, the median wall times, the output rate, the peak resident memory,
the floor (copying the bytes Kestrel wrote) and, when the peer reader is built,
the time it takes merely to read the same source; with the ratios of medians and
the noise (the spread of the threaded runs, (max - min) / median) and the
bytes the source's lists hold (what the peak memory is compared with). Every kind of
run is taken in turn within each round, so that a change of the machine's speed
hits all of them alike.

A run that exits with a failure is never timed: its scene is reported as failed
(Kestrel) or its peer cells say so (the peer), with the exit code or signal.
A peer that fails is run again with an unlimited stack (deep nesting overflows
the default one) and, when that succeeds, timed and labelled so.

usage: run_bench.py KESTREL_BINARY SCENES_DIR [--runs N] [--peer PEER_BINARY]
"""
import os
import platform
import re
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MB = 1e6


def unlimited_stack():
    resource.setrlimit(resource.RLIMIT_STACK, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def timed_run(argv, cwd, env=None, preexec=None):
    """(seconds, peak resident bytes, exit code; negative: killed by that signal)."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, env=env, preexec_fn=preexec, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss * 1024, proc.returncode


def failure_text(code):
    if code < 0:
        try:
            return "failed (%s)" % signal.Signals(-code).name
        except ValueError:
            return "failed (signal %d)" % -code
    return "failed (exit %d)" % code


def output_files(folder, inputs):
    files = [os.path.join(folder, name) for name in os.listdir(folder) if name not in inputs]
    return sum(os.path.getsize(path) for path in files), files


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


def machine_line():
    cpu = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    return "%s, %s, %d processors visible, %.0f GiB, load average %.1f" % (
        platform.platform(terse=True), cpu, os.cpu_count() or 0, memory, os.getloadavg()[0])


NUMBER = re.compile(rb"[-+0-9.eExX]+")
LIST = re.compile(rb"\[([^\]]*)\]")
IMAGE = re.compile(rb"\bimage\s+(\d+)\s+(\d+)\s+\d+")


def lists_held(path):
    """Bytes the source's lists and inline images hold as 4-byte values: the
    memory a conversion cannot do without (its peak is compared with it).
    Counted in a process of its own: a child started later would report this
    process's peak as its own."""
    out = subprocess.run([sys.executable, os.path.abspath(__file__), "--lists-held", path], check=True,
                         stdout=subprocess.PIPE, text=True).stdout
    return int(out)


def count_lists_held(path):
    with open(path, "rb") as f:
        data = f.read()
    values = sum(len(NUMBER.findall(m.group(1))) for m in LIST.finditer(data))
    values += sum(int(m.group(1)) * int(m.group(2)) for m in IMAGE.finditer(data))
    return 4 * values


def spread(times):
    return (max(times) - min(times)) / statistics.median(times)


class SceneRuns:
    """The runs of one scene, taken in rounds."""

    def __init__(self, kestrel, peer, source, work):
        self.kestrel, self.peer, self.source, self.work = kestrel, peer, source, work
        self.threads, self.single, self.peaks, self.floors = [], [], [], []
        self.fresh = []  # threaded runs into a folder emptied of the earlier output
        self.peer_times, self.peer_peaks = [], []
        self.kestrel_failure = None
        self.peer_failure = None
        self.peer_stack = "default"

    def remove_output(self, inputs):
        for name in os.listdir(self.work):
            if name not in inputs:
                os.remove(os.path.join(self.work, name))

    def kestrel_round(self, inputs):
        # Kestrel rewrites the files of the run before (as a rebuild does);
        # the first run of a round writes new files, the floor always does.
        self.remove_output(inputs)
        one = dict(os.environ, KESTREL_THREADS="1")
        for env, times in ((None, self.fresh), (None, self.threads), (one, self.single)):
            elapsed, peak, code = timed_run([self.kestrel, self.source], self.work, env)
            if code != 0:
                self.kestrel_failure = failure_text(code)
                return
            times.append(elapsed)
            self.peaks.append(peak)

    def peer_round(self):
        preexec = unlimited_stack if self.peer_stack == "unlimited" else None
        elapsed, peak, code = timed_run([self.peer, self.source], self.work, None, preexec)
        if code != 0:
            if self.peer_stack == "default":
                self.peer_failure = failure_text(code)
                self.peer_stack = "unlimited"
                self.peer_times, self.peer_peaks = [], []
                return self.peer_round()
            self.peer_failure += "; %s with an unlimited stack too" % failure_text(code)
            self.peer = None
            return
        self.peer_times.append(elapsed)
        self.peer_peaks.append(peak)

    def run(self, runs, inputs):
        for _ in range(runs):
            self.kestrel_round(inputs)
            if self.kestrel_failure:
                return
            _, files = output_files(self.work, inputs)
            self.floors.append(floor_time(files, self.work))
            if self.peer:
                self.peer_round()


def peer_cells(scene):
    if not scene.peer_times:
        return [scene.peer_failure or "-", "-", "-", "-"]
    pt = statistics.median(scene.peer_times)
    label = "%.3f" % pt
    if scene.peer_failure:
        label = "%s; %.3f with an unlimited stack" % (scene.peer_failure, pt)
    return [label, "%.2f" % (statistics.median(scene.threads) / pt), "%.2f" % (statistics.median(scene.single) / pt),
            "%.0f" % (max(scene.peer_peaks) / MB)]


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    kestrel, scenes = os.path.abspath(args[0]), args[1]
    runs = int(args[args.index("--runs") + 1]) if "--runs" in args else 5
    peer = os.path.abspath(args[args.index("--peer") + 1]) if "--peer" in args else None
    print("Machine: " + machine_line())
    print("Runs: %d of each kind per scene, in rounds; medians; noise = (max - min) / median of the threaded runs" % runs)
    print()
    header = ("scene", "src MB", "out MB", "s threads", "s 1 thread", "s threads new files", "out MB/s", "peak MB", "lists MB",
              "floor s", "x floor", "x floor 1 thread", "x floor new files", "noise", "peer s", "x peer", "x peer 1 thread",
              "peer MB")
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    failed = False
    for name in sorted(os.listdir(scenes)):
        folder = os.path.join(scenes, name)
        sources = [f for f in os.listdir(folder) if f.endswith(".wrl")]
        if not sources:
            continue
        source = sources[0]
        inputs = {source, "KESTREL.Cfg"}
        src_size = os.path.getsize(os.path.join(folder, source))
        with tempfile.TemporaryDirectory(prefix="kestrel-bench-") as work:
            for f in inputs:
                shutil.copy(os.path.join(folder, f), work)
            scene = SceneRuns(kestrel, peer, source, work)
            scene.run(runs, inputs)
            out_size, _ = output_files(work, inputs)
        if scene.kestrel_failure:
            failed = True
            print("| %s | %.1f | kestrel %s |" % (name, src_size / MB, scene.kestrel_failure), flush=True)
            continue
        median = statistics.median(scene.threads)
        single = statistics.median(scene.single)
        fresh = statistics.median(scene.fresh)
        floor = statistics.median(scene.floors)

        def ratio(t):
            return "%.2f" % (t / floor) if floor > 0 else "-"

        cells = [name, "%.1f" % (src_size / MB), "%.1f" % (out_size / MB), "%.3f" % median, "%.3f" % single,
                 "%.3f" % fresh, "%.0f" % (out_size / MB / median), "%.0f" % (max(scene.peaks) / MB),
                 "%.0f" % (lists_held(os.path.join(folder, source)) / MB), "%.3f" % floor, ratio(median), ratio(single),
                 ratio(fresh), "%.0f%%" % (100 * spread(scene.threads))]
        print("| " + " | ".join(cells + peer_cells(scene)) + " |", flush=True)
    print()
    print("Load average at the end: %.1f" % os.getloadavg()[0])
    return 1 if failed else 0


if __name__ == "__main__":
    if sys.argv[1:2] == ["--lists-held"]:
        print(count_lists_held(sys.argv[2]))
        sys.exit(0)
    sys.exit(main())
