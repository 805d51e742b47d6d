#!/usr/bin/env python3
"""The two forms of a big mesh: converts each mesh scene with BUILD STATIC and
with BUILD LOOP (the scene's own configuration otherwise), several times in
turn, and compiles the main generated file of each with `gcc -O2 -c`, printing
per scene and form the output size, the median conversion time, and the
compiler's wall time and peak resident memory. A compile still running after
the time limit, or past the memory limit, is stopped and reported so, with the
memory it had reached (so that a compile that would take the machine's memory
never does). --label names the scenes' size in the table.

usage: loop_bench.py KESTREL_BINARY SCENES_DIR SUPPORT_INCLUDE_DIR [--runs N]
                     [--limit SECONDS] [--memory-limit MB] [--label TEXT]
"""
import resource
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MB = 1e6
FORMS = (("STATIC", "BUILD STATIC\n"), ("LOOP", "BUILD LOOP\n"))


def group_peak(group):
    """The largest peak resident size (VmHWM) among the live processes of `group`."""
    peak = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[2]) != group:
                continue
            with open("/proc/%s/status" % entry) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = max(peak, int(line.split()[1]) * 1024)
        except (OSError, IndexError, ValueError):
            continue
    return peak


def limited_run(argv, cwd, limit, memory_limit):
    """(seconds, peak bytes, exit code, what stopped it: None, "time" or "memory")."""
    def cap_address_space():
        # A hard stop behind the sampling below: the compiler fails to
        # allocate rather than take the machine's memory.
        cap = int(memory_limit + 2**30)
        resource.setrlimit(resource.RLIMIT_AS, (cap, cap))

    start = time.perf_counter()
    with open(os.path.join(cwd, "compile.err"), "w") as err:
        proc = subprocess.Popen(argv, cwd=cwd, start_new_session=True, preexec_fn=cap_address_space,
                                stdout=subprocess.DEVNULL, stderr=err)
    peak = 0
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        elapsed = time.perf_counter() - start
        if pid:
            code = os.waitstatus_to_exitcode(status)
            with open(os.path.join(cwd, "compile.err")) as err:
                complaint = err.read()
            exhausted = "memory exhausted" in complaint or "out of memory" in complaint
            return elapsed, max(peak, usage.ru_maxrss * 1024), code, "memory" if code and exhausted else None
        peak = max(peak, group_peak(proc.pid))
        stop = "time" if elapsed > limit else "memory" if peak > memory_limit else None
        if stop:
            os.killpg(proc.pid, signal.SIGKILL)
            os.wait4(proc.pid, 0)
            return elapsed, peak, None, stop
        time.sleep(0.1)


def timed_conversion(kestrel, source, work):
    start = time.perf_counter()
    code = subprocess.call([kestrel, source], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start, code


def main():
    args = sys.argv[1:]
    if len(args) < 3:
        sys.exit(__doc__)
    kestrel, scenes, include = os.path.abspath(args[0]), args[1], os.path.abspath(args[2])
    runs = int(args[args.index("--runs") + 1]) if "--runs" in args else 5
    limit = float(args[args.index("--limit") + 1]) if "--limit" in args else 120.0
    memory_limit = MB * float(args[args.index("--memory-limit") + 1]) if "--memory-limit" in args else 3000 * MB
    label = " " + args[args.index("--label") + 1] if "--label" in args else ""
    print("| scene | form | out MB | convert s | gcc -O2 -c s | gcc peak MB |")
    print("|---|---|---|---|---|---|")
    failed = False
    for name in sorted(os.listdir(scenes)):
        folder = os.path.join(scenes, name)
        sources = [f for f in os.listdir(folder) if f.endswith(".wrl")]
        if not name.startswith("mesh") or not sources:
            continue
        source = sources[0]
        with open(os.path.join(folder, "KESTREL.Cfg")) as f:
            config = f.read()
        with tempfile.TemporaryDirectory(prefix="kestrel-loop-bench-") as root:
            works = {}
            for form, line in FORMS:
                works[form] = os.path.join(root, form)
                os.makedirs(works[form])
                shutil.copy(os.path.join(folder, source), works[form])
                with open(os.path.join(works[form], "KESTREL.Cfg"), "w") as f:
                    f.write(config + line)
            times = {form: [] for form, _ in FORMS}
            failure = {}
            for _ in range(runs):
                for form, _ in FORMS:
                    elapsed, code = timed_conversion(kestrel, source, works[form])
                    if code != 0:
                        failure[form] = "kestrel exited %d" % code
                    times[form].append(elapsed)
            for form, _ in FORMS:
                if form in failure:
                    failed = True
                    print("| %s | %s | %s |" % (name + label, form, failure[form]), flush=True)
                    continue
                work = works[form]
                main_c = [f for f in os.listdir(work) if f.endswith(".c")]
                size = sum(os.path.getsize(os.path.join(work, f)) for f in os.listdir(work) if f.endswith((".c", ".h")))
                seconds, peak, code, stopped = limited_run(
                    ["gcc", "-O2", "-I", include, "-c"] + main_c, work, limit, memory_limit)
                if stopped == "time":
                    compile_cells = ["> %.0f (stopped)" % limit, ">= %.0f" % (peak / MB)]
                elif stopped == "memory":
                    compile_cells = ["stopped at %.0f s" % seconds, "> %.0f (stopped)" % (memory_limit / MB)]
                elif code != 0:
                    failed = True
                    compile_cells = ["failed (exit %d)" % code, "%.0f" % (peak / MB)]
                else:
                    compile_cells = ["%.2f" % seconds, "%.0f" % (peak / MB)]
                cells = [name + label, form, "%.1f" % (size / MB), "%.3f" % statistics.median(times[form])] + compile_cells
                print("| " + " | ".join(cells) + " |", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
