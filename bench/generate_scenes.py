#!/usr/bin/env python3
"""Writes the benchmark scenes, deterministically (fixed seed), into a directory.

usage: generate_scenes.py OUTDIR [--scale N]

Each scene is OUTDIR/<name>/<name>.wrl with its KESTREL.Cfg. --scale multiplies
every scene's size (2 gives the doubled scenes of the linearity check; 0.01 the
small scenes of the loop-form test).
"""
import os
import random
import sys

HEADER = "#VRML V1.0 ascii\n"


def write_scene(outdir, name, config, chunks):
    folder = os.path.join(outdir, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "KESTREL.Cfg"), "w") as f:
        f.write(config)
    path = os.path.join(folder, name.replace("-", "_") + ".wrl")
    with open(path, "w") as f:
        f.write(HEADER)
        for chunk in chunks:
            f.write(chunk)
    return path


def vectors(rng, node, field, count, bound):
    """A list node of `count` random 3-vectors with components in [-bound, bound]."""
    yield "%s { %s [\n" % (node, field)
    line = []
    for i in range(count):
        line.append("%.4f %.4f %.4f," % (rng.uniform(-bound, bound), rng.uniform(-bound, bound),
                                         rng.uniform(-bound, bound)))
        if len(line) == 64:
            yield " ".join(line) + "\n"
            line = []
    if line:
        yield " ".join(line) + "\n"
    yield "] }\n"


def points(rng, count):
    return vectors(rng, "Coordinate3", "point", count, 10)


def normals(rng, count):
    return vectors(rng, "Normal", "vector", count, 1)


def triangles(rng, count, point_count):
    yield "IndexedFaceSet { coordIndex [\n"
    line = []
    for i in range(count):
        a = rng.randrange(point_count)
        b = (a + 1 + rng.randrange(97)) % point_count
        c = (a + 2 + rng.randrange(89)) % point_count
        line.append("%d, %d, %d, -1," % (a, b, c))
        if len(line) == 32:
            yield " ".join(line) + "\n"
            line = []
    if line:
        yield " ".join(line) + "\n"
    yield "] }\n"


def mesh(rng, scale, bound):
    point_count = int(500000 * scale)
    face_count = int(1000000 * scale)
    yield "Separator {\n"
    if bound:
        yield "Material { diffuseColor [ 1 0 0, 0 1 0, 0 0 1, 1 1 0, 1 0 1, 0 1 1, 1 1 1, 0.5 0.5 0.5 ] }\n"
        yield "MaterialBinding { value PER_FACE }\n"
        yield "NormalBinding { value PER_VERTEX_INDEXED }\n"
        yield from normals(rng, point_count)
    yield from points(rng, point_count)
    yield from triangles(rng, face_count, point_count)
    yield "}\n"


def small_nodes(rng, scale):
    # 100,000 nodes: 1,000 outer Separators, each holding a nested Separator
    # with 98 small nodes of every common kind.
    kinds = [
        lambda: "Translation { translation %.3f %.3f %.3f }\n" % (rng.uniform(-5, 5), rng.uniform(-5, 5), rng.uniform(-5, 5)),
        lambda: "Rotation { rotation 0 1 0 %.4f }\n" % rng.uniform(0, 6.28),
        lambda: "Scale { scaleFactor %.2f %.2f %.2f }\n" % (rng.uniform(0.5, 2), rng.uniform(0.5, 2), rng.uniform(0.5, 2)),
        lambda: "Transform { translation 1 0 0 rotation 0 0 1 0.5 scaleFactor 1 2 1 center 0 1 0 }\n",
        lambda: "Material { diffuseColor %.2f %.2f %.2f shininess 0.4 }\n" % (rng.random(), rng.random(), rng.random()),
        lambda: "Cube { width %.2f height 1 depth 1 }\n" % rng.uniform(0.5, 2),
        lambda: "Sphere { radius %.2f }\n" % rng.uniform(0.5, 2),
        lambda: "Cylinder { radius 0.5 height 2 }\n",
        lambda: "Cone { bottomRadius 1 height 2 }\n",
        lambda: "Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n",
        lambda: "IndexedLineSet { coordIndex [ 0, 1, 2, 3, 0, -1 ] }\n",
        lambda: "PointSet { startIndex 0 numPoints 4 }\n",
        lambda: "PointLight { location 0 5 0 intensity 0.5 }\n",
    ]
    for outer in range(int(1000 * scale)):
        yield "Separator {\n Separator {\n"
        # The point and line sets draw from the coordinates in force.
        yield "  Coordinate3 { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] }\n"
        for i in range(97):
            yield "  " + kinds[rng.randrange(len(kinds))]()
        yield " }\n}\n"


def image(rng, scale):
    # Scaling doubles the rows, so the pixel count grows with the scale.
    width, height = 1024, max(1, int(1024 * scale))
    yield "Texture2 { image %d %d 3\n" % (width, height)
    for row in range(height):
        yield " ".join("0x%06x" % rng.getrandbits(24) for _ in range(width)) + "\n"
    yield "}\nCube { }\n"


def deep(rng, scale):
    levels = int(100000 * scale)
    for i in range(levels):
        yield "Separator { Translation { translation 0 0 0.001 } Cube { }\n"
    for i in range(levels):
        yield "}\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    outdir = sys.argv[1]
    scale = float(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[2] == "--scale" else 1
    config = "PRECISION 4\n"
    scenes = {
        "mesh-1m": (config, lambda rng: mesh(rng, scale, False)),
        "mesh-bound": (config, lambda rng: mesh(rng, scale, True)),
        "nodes-100k": (config + "IGNORE_LIGHTS 0\n", lambda rng: small_nodes(rng, scale)),
        "image-1k": (config, lambda rng: image(rng, scale)),
        "deep": (config, lambda rng: deep(rng, scale)),
    }
    only = os.environ.get("KESTREL_BENCH_SCENES")
    for name, (cfg, build) in scenes.items():
        if only and name not in only.split(","):
            continue
        rng = random.Random(20261220)
        print(write_scene(outdir, name, cfg, build(rng)))


if __name__ == "__main__":
    main()
