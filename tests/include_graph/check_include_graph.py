#!/usr/bin/env python3
"""Checks the include graph of the converter's sources: no folder under src/
includes a header of src/driver/ (the top, which runs a conversion) but the
driver itself, and neither the folders nor the files include each other in
a circle. Prints each fault; exits 1 when there is one.

Usage: check_include_graph.py SRC_DIR
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_graph(src):
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
                with open(os.path.join(folder, name), encoding='utf-8') as f:
                    files[path] = [i for i in INCLUDE.findall(f.read()) if '/' in i]
    return files


def find_cycle(graph):
    """A list of nodes that form a circle, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 'open'
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 'open':
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 'done'
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    files = read_graph(sys.argv[1])
    faults = []
    folders = {}
    for path, includes in files.items():
        folder = path.split('/')[0]
        for included in includes:
            target = included.split('/')[0]
            if target == 'driver' and folder != 'driver':
                faults.append(f'{path} includes {included}: only the driver may')
            if target != folder:
                folders.setdefault(folder, set()).add(target)
    file_graph = {p: {i for i in inc if i in files} for p, inc in files.items()}
    for name, graph in (('folders', folders), ('files', file_graph)):
        cycle = find_cycle(graph)
        if cycle:
            faults.append(f'circle of {name}: ' + ' -> '.join(cycle))
    for fault in faults:
        print(fault)
    if not files:
        print('no sources under ' + sys.argv[1])
        return 1
    print(f'{len(files)} files in {len(set(p.split("/")[0] for p in files))} folders checked')
    return 1 if faults else 0


sys.exit(main())
