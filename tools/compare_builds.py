#!/usr/bin/env python3
"""Runs the same problems through two builds of the programs and reports
every difference of status, console, report, JSON, CSV and drawing.

compare_builds.py OLD_BIN NEW_BIN [--count N] [--seed S] [--no-drawings]

The problems: the shipped examples, the fuzzing seeds, and N generated
ones of each program (plane trusses under every load type with inclined
supports, space trusses, frames with member loads; some of them
mechanisms, some refused, a few past the default work array). Each runs in
batch mode with --json and --csv, with --dibujo (SVG and PNG), and through
the dialogue from a data file (the source lines that error reports name are
left out of the comparison). A developer's tool: structures whose outputs
must not change are checked old against new with it.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def sections(rng, members, properties):
    lines = [str(1 if members <= 200 else (members + 199) // 200)]
    count = int(lines[0])
    for s in range(count):
        first = 200 * s + 1
        last = min(members, first + 199)
        lines.append(properties(rng))
        lines.append(str(last - first + 1))
        ids = list(range(first, last + 1))
        for k in range(0, len(ids), 20):
            lines.append(" ".join(map(str, ids[k:k + 20])))
    return lines


def girder(rng, panels, space=False, frame=False):
    """A Warren girder (plane truss or frame) of `panels` panels, or a
    tower of `panels` bays (space), numbered along its length."""
    nodes, members = [], []
    if space:
        for b in range(panels + 1):
            z = 3000.0 * b
            for (x, y) in ((0, 0), (2000, 0), (2000, 2000), (0, 2000)):
                nodes.append((x, y, z))
        for b in range(panels):
            base = 4 * b
            for k in range(4):
                members.append((base + k + 1, base + 4 + k + 1))
                members.append((base + 4 + k + 1, base + 4 + (k + 1) % 4 + 1))
                members.append((base + k + 1, base + 4 + (k + 1) % 4 + 1))
        for k in range(4):
            members.append((k + 1, (k + 1) % 4 + 1))
    else:
        for p in range(panels + 1):
            nodes.append((2000.0 * p, 0.0))
        for p in range(panels):
            nodes.append((2000.0 * p + 1000.0, 1500.0))
        bottom = panels + 1
        for p in range(panels):
            members.append((p + 1, p + 2))
            members.append((p + 1, bottom + p + 1))
            members.append((bottom + p + 1, p + 2))
            if p + 1 < panels:
                members.append((bottom + p + 1, bottom + p + 2))
    return nodes, members


def random_plane(rng):
    n = rng.randint(3, 14)
    nodes = [(rng.choice([0, 1000, 2000, 3000, 4000, 5000]) + rng.choice([0, 0, 250]),
              rng.choice([0, 0, 1500, 3000])) for _ in range(n)]
    nodes = list(dict.fromkeys(nodes))
    while len(nodes) < 3:
        nodes.append((len(nodes) * 777.0, 1234.0))
    members = []
    for i in range(len(nodes)):
        for j in range(i + 1, len(nodes)):
            if rng.random() < 3.2 / len(nodes):
                members.append((i + 1, j + 1))
    if not members:
        members = [(1, 2), (2, 3), (1, 3)]
    return nodes, members


def plane_file(rng, nodes, members, title):
    lines = [title, "mm", "kN", str(len(nodes)), str(len(members))]
    order = list(range(len(nodes)))
    if rng.random() < 0.3:
        rng.shuffle(order)
    for k in order:
        x, y = nodes[k]
        lines.append(f"{k + 1} {x} {y}")
    for k, (i, j) in enumerate(members):
        lines.append(f"{k + 1} {i} {j}")
    supported = rng.sample(range(1, len(nodes) + 1), min(len(nodes), rng.choice([1, 2, 2, 3])))
    lines.append(str(len(supported)))
    for s in supported:
        cx, cy = rng.choice([(1, 1), (1, 1), (0, 1), (1, 0)])
        incl = rng.choice([0, 0, 0, 30, -45, 10])
        lines.append(f"{s} {cx} {cy} {incl}")
    lines += sections(rng, len(members),
                      lambda r: f"{r.choice([1000, 2500, 4000, 0.5])} {r.choice([200, 210, 70])}")
    load_type = rng.choice([1, 1, 2, 3, 4])
    lines.append(str(load_type))
    if load_type in (1, 2):
        loaded = rng.sample(range(1, len(nodes) + 1), min(len(nodes), rng.randint(1, 3)))
        lines.append(str(len(loaded)))
        for node in loaded:
            if load_type == 1:
                lines.append(f"{node} {rng.choice([0, 10, -40, 123.456])} {rng.choice([0, -25, 40.5])}")
            else:
                lines.append(f"{node} {rng.choice([0, 0.5, -1.25])} {rng.choice([0, -0.75, 2])}")
    else:
        m = rng.sample(range(1, len(members) + 1), min(len(members), rng.randint(1, 3)))
        lines.append(str(len(m)))
        for e in m:
            if load_type == 3:
                lines.append(f"{e} 1.2E-5 {rng.choice([30, -20, 45.5])}")
            else:
                lines.append(f"{e} {rng.choice([1.5, -2, 0.25])}")
    return lines


def space_file(rng, nodes, members, title, supports=None):
    lines = [title, "mm", "kN", str(len(nodes)), str(len(members))]
    for k, (x, y, z) in enumerate(nodes):
        lines.append(f"{k + 1} {x} {y} {z}")
    for k, (i, j) in enumerate(members):
        lines.append(f"{k + 1} {i} {j}")
    supports = supports or [(k, (1, 1, 1)) for k in range(1, 5)]
    lines.append(str(len(supports)))
    for node, (a, b, c) in supports:
        lines.append(f"{node} {a} {b} {c}")
    lines += sections(rng, len(members), lambda r: f"{r.choice([1000, 2500])} 200")
    loaded = rng.sample(range(5, len(nodes) + 1), min(len(nodes) - 4, rng.randint(1, 3)))
    lines.append(str(len(loaded)))
    for node in loaded:
        lines.append(f"{node} {rng.choice([0, 10, -5])} {rng.choice([0, 7.5])} {rng.choice([0, -40])}")
    return lines


def random_space(rng):
    bays = rng.randint(1, 3)
    nodes, members = girder(rng, bays, space=True)
    if rng.random() < 0.2:
        members = members[:-3]  # missing braces: a mechanism
    supports = [(k, (1, 1, 1)) for k in range(1, 5)]
    if rng.random() < 0.2:
        supports = [(1, (1, 1, 1)), (2, (0, 1, 1)), (3, (0, 0, 1)), (4, (1, 0, 1))]
    return space_file(rng, nodes, members, "Torre generada", supports)


def frame_file(rng, title, big=0):
    if big:
        nodes = [(6.0 * p, 0.0) for p in range(big + 1)]
    else:
        nodes = [(0.0, 0.0), (0.0, 4.0), (6.0, 4.0), (6.0, 0.0)]
        if rng.random() < 0.5:
            nodes += [(12.0, 4.0), (12.0, 0.0)]
    members = [(k + 1, k + 2) for k in range(len(nodes) - 1)]
    if not big and len(nodes) == 6:
        members = [(1, 2), (2, 3), (4, 3), (3, 5), (6, 5)]
    lines = [title, "m", "kN", str(len(nodes)), str(len(members))]
    for k, (x, y) in enumerate(nodes):
        lines.append(f"{k + 1} {x} {y}")
    for k, (i, j) in enumerate(members):
        lines.append(f"{k + 1} {i} {j}")
    if big:
        supports = [(1, "1 1 0 0")] + [(k, "0 1 0 0") for k in range(2, len(nodes) + 1, 3)]
    else:
        feet = [k + 1 for k, (x, y) in enumerate(nodes) if y == 0.0]
        codes = rng.choice(["1 1 1 0", "1 1 0 0", "0 1 0 0", "1 1 1 30"])
        supports = [(feet[0], "1 1 1 0")] + [(f, codes) for f in feet[1:]]
        if rng.random() < 0.15:
            supports = [(feet[0], "1 1 0 0")]  # sways: a mechanism
    lines.append(str(len(supports)))
    for node, codes in supports:
        lines.append(f"{node} {codes}")
    lines += sections(rng, len(members), lambda r: f"{r.choice([0.012, 0.015])} {r.choice([1.6E-4, 3.2E-4])} 2.0E8")
    loaded = rng.sample(range(1, len(nodes) + 1), min(len(nodes), rng.randint(0, 2)))
    lines.append(str(len(loaded)))
    for node in loaded:
        lines.append(f"{node} {rng.choice([0, 15, -7.5])} {rng.choice([0, -20])} {rng.choice([0, 5])}")
    loads = []
    for e in range(1, len(members) + 1):
        if rng.random() < 0.6:
            if rng.random() < 0.5:
                loads.append(f"{e} 1 {rng.choice([-24.0, 10, -3.5])} 0")
            else:
                loads.append(f"{e} 2 {rng.choice([-50, 20])} {rng.choice([1.0, 2.5, 3.0])}")
    lines.append(str(len(loads)))
    lines += loads
    return lines


def problems(rng, count):
    out = []
    examples = os.path.join(ROOT, "examples")
    program_of = {"136.DAT": "DERIZ", "1012.DAT": "DERIZ", "119.DAT": "PLANTR"}
    for line in open(os.path.join(examples, "stored_results.txt")):
        words = line.split()
        if len(words) >= 2:
            program_of[words[1]] = words[0]
    for name in sorted(os.listdir(examples)):
        if name.endswith(".DAT"):
            out.append((program_of[name], "ex-" + name, open(os.path.join(examples, name), "rb").read()))
    for program, folder in (("PLANTR", "plantr"), ("SPACTR", "spactr"), ("DERIZ", "deriz")):
        seeds = os.path.join(ROOT, "fuzz", "corpus", folder)
        for name in sorted(os.listdir(seeds)):
            out.append((program, f"seed-{folder}-{name}", open(os.path.join(seeds, name), "rb").read()))
    for k in range(count):
        nodes, members = random_plane(rng)
        out.append(("PLANTR", f"plane{k}", "\n".join(plane_file(rng, nodes, members, f"Armadura {k}")).encode() + b"\n"))
        out.append(("SPACTR", f"space{k}", "\n".join(random_space(rng)).encode() + b"\n"))
        out.append(("DERIZ", f"frame{k}", "\n".join(frame_file(rng, f"Marco {k}")).encode() + b"\n"))
    for panels in (40, 330, 1200):
        nodes, members = girder(rng, panels)
        out.append(("PLANTR", f"girder{panels}", "\n".join(plane_file(random.Random(panels), nodes, members, "Viga")).encode() + b"\n"))
    for bays in (20, 70):
        nodes, members = girder(rng, bays, space=True)
        out.append(("SPACTR", f"tower{bays}", "\n".join(space_file(random.Random(bays), nodes, members, "Torre")).encode() + b"\n"))
    for spans in (60, 400):
        out.append(("DERIZ", f"beam{spans}", "\n".join(frame_file(random.Random(spans), "Viga continua", spans)).encode() + b"\n"))
    # Refused data: a letter for a number, a short file.
    out.append(("PLANTR", "refused-letter", open(os.path.join(examples, "PLANTR.DAT"), "rb").read().replace(b"4000  200", b"4OOO  200")))
    out.append(("DERIZ", "refused-short", open(os.path.join(examples, "DERIZ.DAT"), "rb").read()[:300]))
    return out


def run(bin_dir, folder, program, args, stdin=b""):
    env = dict(os.environ, LC_ALL="C.UTF-8", TERM="dumb")
    env.pop("ARMADURAS_PALABRAS", None)
    p = subprocess.run([os.path.join(bin_dir, program)] + args, cwd=folder, input=stdin,
                       capture_output=True, env=env, timeout=600)
    # An error report names the statement's source file and line, which move
    # with any edit.
    place = re.compile(rb"([a-z_]+\.cc) line [0-9]+")
    return p.returncode, place.sub(rb"SOURCE line N", p.stdout), place.sub(rb"SOURCE line N", p.stderr)


def outputs(bin_dir, folder, program, name, data, drawings):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    with open(os.path.join(folder, "d.dat"), "wb") as f:
        f.write(data)
    words = ["--palabras", "4000000"] if name.startswith(("girder", "tower", "beam")) else []
    got = {}
    got["batch"] = run(bin_dir, folder, program, words + ["--lote", "--json", "r.json", "--csv", "c", "d.dat", "b.res"])
    if drawings:
        got["svg"] = run(bin_dir, folder, program, words + ["--dibujo", "x.svg", "d.dat", "s.res"])
        got["png"] = run(bin_dir, folder, program, words + ["--dibujo", "x.png", "d.dat", "p.res"])
    got["dialogue"] = run(bin_dir, folder, program, words, b"a\nd.dat\na\nr.res\n")
    files = {}
    for f in sorted(os.listdir(folder)):
        files[f] = open(os.path.join(folder, f), "rb").read()
    return got, files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--count", type=int, default=40)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-drawings", action="store_true")
    parser.add_argument("--keep", help="folder to keep the runs in")
    a = parser.parse_args()
    rng = random.Random(a.seed)
    work = a.keep or tempfile.mkdtemp()
    differences = 0
    cases = problems(rng, a.count)
    statuses = {}
    for program, name, data in cases:
        old, old_files = outputs(a.old, os.path.join(work, "old", name), program, name, data, not a.no_drawings)
        new, new_files = outputs(a.new, os.path.join(work, "new", name), program, name, data, not a.no_drawings)
        statuses[old["batch"][0]] = statuses.get(old["batch"][0], 0) + 1
        for run_name in old:
            if old[run_name] != new.get(run_name):
                differences += 1
                print(f"{name} ({program}): the {run_name} run differs: status {old[run_name][0]} -> {new[run_name][0]}")
        for f in sorted(set(old_files) | set(new_files)):
            if old_files.get(f) != new_files.get(f):
                differences += 1
                print(f"{name} ({program}): {f} differs")
    print(f"{len(cases)} problems, statuses of the batch runs {statuses}: {differences} differences")
    if not a.keep:
        shutil.rmtree(work)
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
