#!/usr/bin/env python3
"""Writes the data file of a Warren girder (PLANTR) or a lattice tower
(SPACTR), as time_runs.sh lays them out, with its node numbers in order or
shuffled: problems.py warren|tower SIZE [SEED]. SIZE is the panels or the
bays; with SEED the nodes are renamed at random, from that seed."""
import random
import sys


def sections(out, members, properties):
    count = (members + 199) // 200
    out.append(str(count))
    for s in range(count):
        first = 200 * s + 1
        last = min(first + 199, members)
        out.append(properties)
        out.append(str(last - first + 1))
        numbers = [str(m) for m in range(first, last + 1)]
        for k in range(0, len(numbers), 20):
            out.append(" ".join(numbers[k:k + 20]))


def warren(panels):
    nodes = []
    for k in range(panels + 1):
        nodes.append((4000 * k, 0))
        if k < panels:
            nodes.append((4000 * k + 2000, 3000))
    n = len(nodes)
    members = [(i, i + 2) for i in range(1, n - 1)] + [(i, i + 1) for i in range(1, n)]
    supports = [(2 * k + 1, "1 1 0") for k in range(0, panels + 1, 8)]
    if panels % 8:
        supports.append((n, "0 1 0"))
    loads = ["1", str(panels)] + [(i, "0.0 -40.0") for i in range(2, n + 1, 2)]
    return "Viaducto Warren de %d paneles" % panels, nodes, members, supports, "4000 200", loads


def tower(bays):
    cx, cy = (2000, -2000, -2000, 2000), (2000, 2000, -2000, -2000)
    nodes = [(cx[m], cy[m], 4000 * l) for l in range(bays + 1) for m in range(4)]
    members = []
    for l in range(bays + 1):
        f = 4 * l + 1
        members += [(f + m, f + (m + 1) % 4) for m in range(4)]
        members += [(f, f + 2), (f + 1, f + 3)]
        if l == bays:
            break
        for m in range(4):
            members += [(f + m, f + 4 + m), (f + m, f + 4 + (m + 1) % 4)]
    supports = [(4 * l + m, "1 1 1") for l in range(0, bays, 4) for m in range(1, 5)]
    loads = ["4"] + [(4 * bays + m, "10.0 0.0 -40.0") for m in range(1, 5)]
    return "Torre de celosia de %d tramos" % bays, nodes, members, supports, "3000 200", loads


def main():
    kind, size = sys.argv[1], int(sys.argv[2])
    title, nodes, members, supports, properties, loads = (warren if kind == "warren" else tower)(size)
    name = list(range(1, len(nodes) + 1))
    if len(sys.argv) > 3:
        random.Random(int(sys.argv[3])).shuffle(name)
        title += " barajado"
    out = [title, "mm", "kN", str(len(nodes)), str(len(members))]
    out += ["%d %s" % (name[i], " ".join(str(c) for c in xyz)) for i, xyz in enumerate(nodes)]
    out += ["%d %d %d" % (l + 1, name[i - 1], name[j - 1]) for l, (i, j) in enumerate(members)]
    out.append(str(len(supports)))
    out += ["%d %s" % (name[n - 1], codes) for n, codes in supports]
    sections(out, len(members), properties)
    out += [x if isinstance(x, str) else "%d %s" % (name[x[0] - 1], x[1]) for x in loads]
    sys.stdout.write("\n".join(out) + "\n")


main()
