#!/usr/bin/env python3
"""Checks the output invariants of Kestrel over a set of sources.

usage: check_invariants.py KESTREL_BINARY GL_SUPPORT_DIR [--configs DIR SOURCE] SOURCE_OR_DIR...

--configs DIR SOURCE: every file of DIR is a KESTREL.Cfg, each checked with SOURCE.

For every source (a .wrl file, or every file of a directory, recursively; a
KESTREL.Cfg next to a source is used with it), each run in an empty scratch
directory:
  1. nothing is created or changed outside the working directory, and no file
     name created holds a path separator;
  2. when the run exits 0, every generated .c file compiles against the OpenGL
     headers and the test support headers;
  3. the output is the same for the source and its CRLF twin;
  4. the run exits 0, or prints its message and exits 1, within a time bound
     linear in the input.
Prints one line per failure and a summary; exits 1 when anything failed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Seconds allowed: a fixed start-up allowance plus a generous rate.
BASE_SECONDS = 10.0
SECONDS_PER_MB = 20.0
CC = os.environ.get("CC", "cc")
CFLAGS = ["-std=c99", "-fsyntax-only", "-Wall", "-Werror", "-Wno-unused-variable",
          "-Wno-unused-but-set-variable"]


def sources_of(paths):
    """Every .wrl file below the paths, and every file of a fuzz corpus or
    regression folder (those have no extension)."""
    for path in paths:
        if os.path.isdir(path):
            for folder, _, names in sorted(os.walk(path)):
                parts = folder.split(os.sep)
                if "expected" in parts:
                    continue
                raw = ("fuzz" in parts and ("corpus" in parts or "regressions" in parts)
                       and "config" not in parts)
                for name in sorted(names):
                    if name == "KESTREL.Cfg":
                        continue
                    if name.endswith(".wrl") or (raw and "." not in name):
                        yield os.path.join(folder, name)
        elif os.path.isfile(path):
            yield path


def snapshot(folder):
    state = {}
    for root, dirs, names in os.walk(folder):
        for name in dirs + names:
            full = os.path.join(root, name)
            st = os.lstat(full)
            state[os.path.relpath(full, folder)] = (st.st_size, st.st_mtime_ns)
    return state


def convert(source_bytes, config, name):
    """Runs kestrel on the bytes in a fresh scratch dir; returns the result."""
    outer = tempfile.mkdtemp(prefix="kestrel-inv-")
    work = os.path.join(outer, "work")
    os.mkdir(work)
    with open(os.path.join(work, name), "wb") as f:
        f.write(source_bytes)
    if config is not None:
        with open(os.path.join(work, "KESTREL.Cfg"), "wb") as f:
            f.write(config)
    before_outer = set(os.listdir(outer))
    limit = BASE_SECONDS + SECONDS_PER_MB * len(source_bytes) / 1e6
    start = time.monotonic()
    try:
        proc = subprocess.run([KESTREL, name], cwd=work, capture_output=True, timeout=limit)
        code, out, err = proc.returncode, proc.stdout, proc.stderr
    except subprocess.TimeoutExpired:
        code, out, err = "timeout", b"", b""
    elapsed = time.monotonic() - start
    files = {}
    for entry in os.listdir(work):
        if entry in (name, "KESTREL.Cfg"):
            continue
        path = os.path.join(work, entry)
        files[entry] = open(path, "rb").read() if os.path.isfile(path) else None
    result = {"code": code, "out": out, "err": err, "files": files, "elapsed": elapsed,
              "outside": set(os.listdir(outer)) != before_outer, "outer": outer, "work": work}
    return result


def compile_errors(result):
    errors = []
    for entry, text in result["files"].items():
        if not entry.endswith(".c"):
            continue
        proc = subprocess.run([CC] + CFLAGS + ["-I", GL_SUPPORT, "-I", result["work"],
                                               os.path.join(result["work"], entry)],
                              capture_output=True)
        if proc.returncode != 0:
            errors.append("%s: %s" % (entry, proc.stderr.decode(errors="replace")[:400]))
    return errors


def check(source, config_file=None):
    failures = []
    data = open(source, "rb").read()
    config_path = config_file or os.path.join(os.path.dirname(source), "KESTREL.Cfg")
    config = open(config_path, "rb").read() if os.path.isfile(config_path) else None
    name = "scene.wrl"
    home_before = snapshot(os.path.dirname(os.path.abspath(source)))
    result = convert(data, config, name)
    try:
        if result["outside"]:
            failures.append("1: something was created beside the working directory")
        for entry in result["files"]:
            if "/" in entry or "\\" in entry:
                failures.append("1: file name with a path separator: %r" % entry)
        if snapshot(os.path.dirname(os.path.abspath(source))) != home_before:
            failures.append("1: the source's own directory changed")
        if result["code"] == "timeout":
            failures.append("4: no result within the time bound")
        elif result["code"] not in (0, 1):
            failures.append("4: exit code %r" % result["code"])
        elif result["code"] == 1 and not result["out"].strip():
            failures.append("4: exit 1 without a message")
        if result["code"] == 0:
            failures += ["2: " + e for e in compile_errors(result)]
        if b"\r" not in data:
            twin = convert(data.replace(b"\n", b"\r\n"), config, name)
            same = all(result[k] == twin[k] for k in ("code", "out", "err", "files"))
            if not same:
                failures.append("3: the CRLF twin gives different output")
            shutil.rmtree(twin["outer"], ignore_errors=True)
    finally:
        shutil.rmtree(result["outer"], ignore_errors=True)
    return failures


def main():
    global KESTREL, GL_SUPPORT
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    KESTREL = os.path.abspath(sys.argv[1])
    GL_SUPPORT = os.path.abspath(sys.argv[2])
    checked = failed = 0
    args = sys.argv[3:]
    runs = []
    while "--configs" in args:
        i = args.index("--configs")
        folder, source = args[i + 1], args[i + 2]
        runs += [(source, os.path.join(folder, name)) for name in sorted(os.listdir(folder))]
        del args[i:i + 3]
    runs += [(source, None) for source in sources_of(args)]
    for source, config_file in runs:
        checked += 1
        failures = check(source, config_file)
        if failures:
            failed += 1
            for f in failures:
                print("%s%s: %s" % (source, " with " + config_file if config_file else "", f))
    print("invariants: %d sources checked, %d failed" % (checked, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
